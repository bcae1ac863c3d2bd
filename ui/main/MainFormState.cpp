// Mapping between the window and its state file.
#include "ui/main/MainForm.h"

void TMainForm::LoadState() {}

void TMainForm::SaveState() {}
