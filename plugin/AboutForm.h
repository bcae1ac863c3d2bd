// The about box: the module's name and version and a link to the maker.
#pragma once
#include "plugin/TsxForm.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/StdCtrls.h"

// The maker's home page, which the about box shows and opens.
constexpr char MakerHomePage[] = "http://www.wendlecroft.com/";

class TMyAboutForm : public TTsxForm {
public:
    explicit TMyAboutForm(TComponent* owner);

    TImage* Image1;
    TShape* Shape1;
    TLabel* Label1;
    TLabel* UrlLabel;

    // Asks the shell to open the maker's home page; a failure goes unreported.
    void UrlLabelClick(TObject* sender);
    // A release of any button over the picture opens the home page too.
    void Shape1MouseUp(TObject* sender, TMouseButton button, int shift, int x, int y);

private:
    void DrawPicture();
    // Escape closes the box as its title bar's close button does.
    void FormKeyDown(TObject* sender, WORD& key, int shift);
};
