// The module's message box: a small form with the standard icon, the module's
// caption, the text wrapped to a readable width and exactly the buttons asked
// for, centred under it.
#pragma once
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Forms.h"

class TMessageForm : public TForm {
public:
    // Buttons from the flags: MB_OK gives OK, MB_YESNO gives Yes and No.
    explicit TMessageForm(const TMessageRequest& request);
    // Shows the box until it is answered: the button's result, or mrCancel
    // when a question is closed from its title bar or with Escape.
    int Execute();

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint(TCanvas& canvas) override;

private:
    HWND FOwner;
    std::string FText;
    HICON FIcon = nullptr;
    RECT FTextRect{};
};
