// The buttons of the standard controls: the picture button TBitBtn and the
// check box.
#include "ui/toolkit/StdCtrls.h"

#include "ui/toolkit/Forms.h"

// TBitBtn

namespace {
struct TKindInfo {
    const char* Caption;
    int ModalResult;
    bool Default, Cancel;
};

const TKindInfo KindInfo[] = {
    {"", mrNone, false, false},
    {"OK", mrOk, true, false},
    {"Cancel", mrCancel, false, true},
    {"&Yes", mrYes, true, false},
};

// The standard pictures: a green tick for the kinds that accept, a red cross
// for the one that cancels, on the button face.
void DrawKindGlyph(TBitmap& glyph, TBitBtnKind kind)
{
    glyph.SetSize(14, 14, pf24bit);
    TBitmapCanvas canvas(glyph);
    canvas.Brush = TBrush{clBtnFace, bsSolid};
    canvas.FillRect(RECT{0, 0, 14, 14});
    if (kind == bkCancel) {
        canvas.Pen = TPen{clRed, 2};
        canvas.MoveTo(3, 3);
        canvas.LineTo(11, 11);
        canvas.MoveTo(11, 3);
        canvas.LineTo(3, 11);
        return;
    }
    canvas.Pen = TPen{RGB(0, 128, 0), 2};
    canvas.MoveTo(2, 7);
    canvas.LineTo(5, 11);
    canvas.LineTo(12, 2);
}

// A caption with its "&" mnemonic underlined; disabled, engraved.
void DrawCaption(HDC dc, const TFont& font, const std::string& text, int x, int y, bool enabled)
{
    TSelectObject selected(dc, font.Handle());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = GetTextColor(dc);
    auto draw = [&](int dx, TColor color) {
        RECT r{x + dx, y + dx, x + dx + 1000, y + dx + 1000};
        SetTextColor(dc, ColorToRGB(color));
        DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    };
    if (enabled) {
        draw(0, font.Color);
    } else {
        draw(1, clBtnHighlight);
        draw(0, clBtnShadow);
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

int CaptionWidth(HDC dc, const TFont& font, const std::string& text)
{
    TSelectObject selected(dc, font.Handle());
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right;
}
}  // namespace

void TBitBtn::SetKind(TBitBtnKind kind)
{
    FKind = kind;
    if (kind == bkCustom)
        return;
    const TKindInfo& info = KindInfo[kind];
    SetCaption(info.Caption);
    ModalResult = info.ModalResult;
    Default = info.Default;
    Cancel = info.Cancel;
    DrawKindGlyph(Glyph, kind);
    Invalidate();
}

void TBitBtn::Click()
{
    if (ModalResult != mrNone)
        if (TForm* form = ParentForm())
            form->ModalResult = ModalResult;
    TWinControl::Click();
}

void TBitBtn::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "BUTTON";
    params.Style |= BS_OWNERDRAW;
}

bool TBitBtn::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Click();
        return true;
    }
    if (message != WM_DRAWITEM)
        return false;
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
}

void TBitBtn::Draw(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    bool pushed = (item.itemState & ODS_SELECTED) != 0;
    bool focused = (item.itemState & ODS_FOCUS) != 0;
    if (Default || focused) {
        // The button that Enter clicks has a dark frame.
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    int shift = pushed ? 1 : 0;
    int textWidth = CaptionWidth(dc, Font(), Caption());
    int gap = Glyph.Empty() ? 0 : Glyph.Width() + 3;
    int x = (item.rcItem.right - textWidth - gap) / 2 + shift;
    int y = (item.rcItem.bottom - Font().Height) / 2 - 1 + shift;
    if (!Glyph.Empty()) {
        int glyphY = (item.rcItem.bottom - Glyph.Height()) / 2 + shift;
        if (Enabled()) {
            TCanvas canvas(dc);
            canvas.Draw(x, glyphY, Glyph);
        } else {
            DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(Glyph.Handle()), 0, x, glyphY, Glyph.Width(),
                       Glyph.Height(), DST_BITMAP | DSS_DISABLED);
        }
    }
    DrawCaption(dc, Font(), Caption(), x + gap, y, Enabled());
    if (focused) {
        RECT inner = r;
        InflateRect(&inner, -3, -3);
        DrawFocusRect(dc, &inner);
    }
}

// TCheckBox

void TCheckBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "BUTTON";
    params.Style |= BS_AUTOCHECKBOX;
}

void TCheckBox::HandleCreated()
{
    SendMessageA(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Checked()
{
    if (HandleAllocated())
        FChecked = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    return FChecked;
}

void TCheckBox::SetChecked(bool checked)
{
    if (checked == Checked())
        return;
    FChecked = checked;
    if (HandleAllocated())
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

bool TCheckBox::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return false;
    Checked();  // the button has toggled itself
    Click();
    return true;
}
