#include "plugin/TsxForm.h"

#include "plugin/TsxPlug.h"

void TTsxForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    if (TsxPlug)
        params.WndParent = TsxPlug->FMainViewWnd;
}
