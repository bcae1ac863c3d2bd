#include "ui/toolkit/MessageForm.h"

#include "ui/toolkit/StdCtrls.h"

#include <algorithm>
#include <vector>

namespace {
const int Margin = 11;
const int IconSize = 32;
const int MaxTextWidth = 360;
const int ButtonWidth = 75, ButtonHeight = 25, ButtonGap = 8;
const UINT TextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

struct TButtonInfo {
    const char* Caption;
    int ModalResult;
    bool Default, Cancel;
};

std::vector<TButtonInfo> ButtonsFor(UINT flags)
{
    if ((flags & MB_TYPEMASK) == MB_YESNO)
        return {{"&Yes", mrYes, true, false}, {"&No", mrNo, false, false}};
    return {{"OK", mrOk, true, true}};
}

HICON IconFor(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONQUESTION: return LoadIconA(nullptr, IDI_QUESTION);
    case MB_ICONINFORMATION: return LoadIconA(nullptr, IDI_ASTERISK);
    case MB_ICONERROR: return LoadIconA(nullptr, IDI_HAND);
    case MB_ICONWARNING: return LoadIconA(nullptr, IDI_EXCLAMATION);
    default: return nullptr;
    }
}

// The font the system uses for message boxes.
TFont MessageFont()
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    TFont font{"MS Sans Serif", 11, 0, clWindowText};
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font.Name = metrics.lfMessageFont.lfFaceName;
        font.Height = std::max(8, static_cast<int>(std::abs(metrics.lfMessageFont.lfHeight)));
    }
    return font;
}

SIZE TextExtent(const TFont& font, const std::string& text)
{
    // Measured on a memory context like the screen's: nothing to borrow.
    TMemoryDC dc = MakeMemoryDC(nullptr);
    TSelectObject selected(dc.Handle(), font.Handle());
    RECT r{0, 0, MaxTextWidth, 0};
    DrawTextA(dc.Handle(), text.c_str(), -1, &r, TextFormat | DT_CALCRECT);
    return SIZE{r.right, r.bottom};
}
}  // namespace

TMessageForm::TMessageForm(const TMessageRequest& request)
    : TForm(nullptr), FOwner(request.Owner), FText(request.Text), FIcon(IconFor(request.Flags))
{
    SetCaption(request.Caption);
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    Position = poScreenCenter;
    SetFont(MessageFont());
    SetColor(clBtnFace);

    SIZE text = TextExtent(Font(), FText);
    int textLeft = Margin + (FIcon ? IconSize + Margin : 0);
    int contentHeight = std::max<int>(FIcon ? IconSize : 0, text.cy);
    int textTop = Margin + (contentHeight - text.cy) / 2;
    FTextRect = RECT{textLeft, textTop, textLeft + text.cx, textTop + text.cy};

    std::vector<TButtonInfo> buttons = ButtonsFor(request.Flags);
    int count = static_cast<int>(buttons.size());
    int buttonsWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    int width = std::max<int>(textLeft + text.cx, Margin + buttonsWidth) + Margin;
    int buttonTop = Margin + contentHeight + Margin;
    SetClientSize(width, buttonTop + ButtonHeight + Margin);
    int x = (width - buttonsWidth) / 2;
    for (const TButtonInfo& info : buttons) {
        auto* button = new TBitBtn(this);
        button->SetParent(this);
        button->SetBounds(x, buttonTop, ButtonWidth, ButtonHeight);
        button->SetCaption(info.Caption);
        button->ModalResult = info.ModalResult;
        button->Default = info.Default;
        button->Cancel = info.Cancel;
        if (info.Default)
            SetActiveControl(button);
        x += ButtonWidth + ButtonGap;
    }
}

int TMessageForm::Execute()
{
    return RunModal();
}

void TMessageForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    if (FOwner && IsWindow(FOwner))
        params.WndParent = FOwner;
}

void TMessageForm::Paint(TCanvas& canvas)
{
    if (FIcon)
        DrawIconEx(canvas.Handle(), Margin, Margin, FIcon, IconSize, IconSize, 0, nullptr, DI_NORMAL);
    HDC dc = canvas.Handle();
    TSelectObject selected(dc, Font().Handle());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, ColorToRGB(clWindowText));
    RECT r = FTextRect;
    DrawTextA(dc, FText.c_str(), -1, &r, TextFormat);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}
