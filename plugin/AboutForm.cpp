#include "plugin/AboutForm.h"

TMyAboutForm::TMyAboutForm(TComponent* owner) : TTsxForm(owner)
{
    SetCaption("About Quillmere...");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(306, 127);
    Position = poScreenCenter;
    DoCreate();
}
