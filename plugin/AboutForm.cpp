#include "plugin/AboutForm.h"

#include "plugin/ProductPicture.h"
#include "ui/toolkit/Dialogs.h"

#include <cstring>

namespace {
TFont ArialFont(int height, int style, TColor color = clWindowText)
{
    TFont font;
    font.Name = "Arial";
    font.Height = height;
    font.Style = style;
    font.Color = color;
    return font;
}
}  // namespace

TMyAboutForm::TMyAboutForm(TComponent* owner) : TTsxForm(owner)
{
    SetCaption("About Quillmere...");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientSize(306, 127);
    SetFont(ArialFont(12, 0));
    Position = poScreenCenter;
    ShowHint = true;

    Image1 = PlaceControl<TImage>(this, this, 2, 2, 120, 123);
    DrawPicture();
    Image1->SetAutoSize(true);

    Shape1 = PlaceControl<TShape>(this, this, 2, 2, 120, 123);
    Shape1->Brush.Style = bsClear;
    Shape1->Cursor = crHandPoint;
    Shape1->OnMouseUp = [this](TObject* sender, TMouseButton button, int shift, int x, int y) {
        Shape1MouseUp(sender, button, shift, x, y);
    };

    Label1 = PlaceControl<TLabel>(this, this, 128, 31, 173, 24);
    Label1->SetCaption("Quillmere 2.0");
    Label1->SetFont(ArialFont(21, fsBold | fsItalic));
    Label1->Alignment = taCenter;

    UrlLabel = PlaceControl<TLabel>(this, this, 132, 65, 165, 14);
    UrlLabel->SetCaption(MakerHomePage);
    UrlLabel->SetFont(ArialFont(11, fsUnderline, clPurple));
    UrlLabel->Alignment = taCenter;
    UrlLabel->Cursor = crHandPoint;
    UrlLabel->Hint = "Go to Wendlecroft home page";
    UrlLabel->OnClick = [this](TObject* sender) { UrlLabelClick(sender); };
    OnKeyDown = [this](TObject* sender, WORD& key, int shift) { FormKeyDown(sender, key, shift); };
    DoCreate();
}

void TMyAboutForm::DrawPicture()
{
    std::vector<uint32_t> pixels = RenderProductPicture();
    // A 0x00RRGGBB word is the blue, green, red and spare byte of a 32-bit DIB.
    Image1->Picture.SetSize(ProductPictureWidth, ProductPictureHeight, pf32bit);
    for (int y = 0; y < ProductPictureHeight; ++y)
        std::memcpy(Image1->Picture.ScanLine(y), &pixels[static_cast<size_t>(y) * ProductPictureWidth],
                    ProductPictureWidth * sizeof(uint32_t));
    Image1->PictureChanged();
}

void TMyAboutForm::FormKeyDown(TObject*, WORD& key, int)
{
    if (key != VK_ESCAPE)
        return;
    key = 0;
    Close();
}

void TMyAboutForm::UrlLabelClick(TObject*)
{
    ShellExecuteRequest(TShellRequest{Handle(), "open", MakerHomePage, "", "", SW_SHOWNORMAL});
}

void TMyAboutForm::Shape1MouseUp(TObject* sender, TMouseButton, int, int x, int y)
{
    // The shape holds the mouse from the press on: a release dragged off the
    // picture opens nothing.
    if (x >= 0 && y >= 0 && x < Shape1->Width() && y < Shape1->Height())
        UrlLabelClick(sender);
}
