// What the help images of the module's windows open: the WinHelp file when
// the user has one, otherwise the manual beside the module, in the web
// browser at the window's section; without either, a box that says where the
// manual belongs.
#pragma once
#include "plugin/HelpTopics.h"

#include <windows.h>

void ShowHelp(HWND owner, const THelpTopic& topic);
