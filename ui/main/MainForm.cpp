#include "ui/main/MainForm.h"

#include "plugin/TsxPlug.h"

TMainForm::TMainForm(TComponent* owner) : TTsxForm(owner)
{
    SetCaption("Quillmere 2.0");
    SetBounds(217, 151, 422, 431);
    SetClientSize(414, 403);
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    DoCreate();
}

TMainForm::~TMainForm()
{
    if (TsxPlug && TsxPlug->FUnloading)
        return;
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::FormClose(TObject*, TCloseAction& action)
{
    action = caFree;
}

void TMainForm::Cleanup() {}
