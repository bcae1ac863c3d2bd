#include "ui/toolkit/StdCtrls.h"

#include "library/Platform.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Forms.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace {
std::string WindowText(HWND hwnd)
{
    int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}
}  // namespace

// TLabel

void TLabel::Paint(TCanvas& canvas)
{
    canvas.Brush.Style = bsClear;
    canvas.Font = Font();
    int x = Alignment == taCenter ? (Width() - canvas.TextWidth(Caption())) / 2 : 0;
    if (Enabled()) {
        canvas.TextOut(x, 0, Caption());
        return;
    }
    // Engraved, as disabled text is drawn.
    canvas.Font.Color = clBtnHighlight;
    canvas.TextOut(x + 1, 1, Caption());
    canvas.Font.Color = clBtnShadow;
    canvas.TextOut(x, 0, Caption());
}

// TControlColors

LRESULT TControlColors::Apply(TWinControl& control, HDC dc)
{
    TColor color = ColorToRGB(control.Color());
    if (!FBrush || color != FBrushColor) {
        FBrush = MakeSolidBrush(color);
        FBrushColor = color;
    }
    SetTextColor(dc, ColorToRGB(control.Enabled() ? control.Font().Color : clGrayText));
    SetBkColor(dc, color);
    return reinterpret_cast<LRESULT>(FBrush.Handle());
}

// TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner)
{
    TabStop = true;
    ParentColor = false;
    FColor = clWindow;
}

TEdit::~TEdit() = default;

void TEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "EDIT";
    params.Style |= ES_AUTOHSCROLL;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

std::string TEdit::Text()
{
    return HandleAllocated() ? WindowText(Handle()) : Caption();
}

void TEdit::SetText(const std::string& text)
{
    FCaption = text;
    if (HandleAllocated()) {
        FSettingText = true;
        SetWindowTextA(Handle(), text.c_str());
        FSettingText = false;
    }
    if (OnChange)
        OnChange(this);
}

void TEdit::SelectAll()
{
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

bool TEdit::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    // A read-only or disabled edit asks as a static control does.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        result = FColors.Apply(*this, reinterpret_cast<HDC>(wParam));
        return true;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE || FSettingText)
        return false;
    if (OnChange)
        OnChange(this);
    return true;
}

// TComboBox

void TComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "COMBOBOX";
    params.Style |= WS_VSCROLL | (Style == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
    params.Height = FHeight + DropDownHeight;
}

// The edit part of an editable drop-down box: Enter confirms its text.
LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data)
{
    auto* combo = reinterpret_cast<TComboBox*>(data);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, ComboEditProc, id);
    if (message == WM_CHAR && wParam == '\r')
        return 0;  // no beep: the key was the confirmation
    if (message == WM_KEYDOWN && wParam == VK_RETURN && !SendMessageA(combo->Handle(), CB_GETDROPPEDSTATE, 0, 0)) {
        try {
            if (combo->OnChange)
                combo->OnChange(combo);
        } catch (...) {
            HandleException(std::current_exception());
        }
        return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void TComboBox::HandleCreated()
{
    if (Style == csDropDown) {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(Handle(), &info) && info.hwndItem)
            SetWindowSubclass(info.hwndItem, ComboEditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    if (ItemHeight > 0)
        SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, ItemHeight);
    for (const std::string& item : FItems)
        SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(Handle(), CB_SETCURSEL, FItemIndex, 0);
    if (Style == csDropDown) {
        FSettingText = true;
        SetWindowTextA(Handle(), FText.c_str());
        FSettingText = false;
    }
}

void TComboBox::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    if (!HandleAllocated())
        return;
    // The window's height includes the dropped-down list.
    FSettingBounds = true;
    SetWindowPos(Handle(), nullptr, 0, 0, width, height + DropDownHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FSettingBounds = false;
}

int TComboBox::Add(const std::string& text)
{
    FItems.push_back(text);
    if (HandleAllocated())
        SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return Count() - 1;
}

void TComboBox::SetString(int index, const std::string& text)
{
    FItems.at(index) = text;
    if (!HandleAllocated())
        return;
    int selected = ItemIndex();
    SendMessageA(Handle(), CB_DELETESTRING, index, 0);
    SendMessageA(Handle(), CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageA(Handle(), CB_SETCURSEL, selected, 0);
}

void TComboBox::Delete(int index)
{
    int selected = ItemIndex();
    FItems.erase(FItems.begin() + index);
    if (HandleAllocated())
        SendMessageA(Handle(), CB_DELETESTRING, index, 0);
    SetItemIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
}

void TComboBox::Exchange(int a, int b)
{
    int selected = ItemIndex();
    std::string first = FItems.at(a), second = FItems.at(b);
    SetString(a, second);
    SetString(b, first);
    SetItemIndex(selected);
}

void TComboBox::Clear()
{
    FItems.clear();
    FItemIndex = -1;
    if (HandleAllocated())
        SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::ItemIndex()
{
    if (HandleAllocated())
        FItemIndex = static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
    return FItemIndex;
}

void TComboBox::SetItemIndex(int index)
{
    FItemIndex = index >= 0 && index < Count() ? index : -1;
    if (HandleAllocated())
        SendMessageA(Handle(), CB_SETCURSEL, FItemIndex, 0);
    if (FItemIndex >= 0)
        FText = FItems[FItemIndex];
}

std::string TComboBox::Text()
{
    if (Style == csDropDownList) {
        int index = ItemIndex();
        return index >= 0 ? FItems[index] : std::string();
    }
    return HandleAllocated() ? WindowText(Handle()) : FText;
}

void TComboBox::SetText(const std::string& text)
{
    FText = text;
    if (HandleAllocated() && Style == csDropDown) {
        FSettingText = true;
        SetWindowTextA(Handle(), text.c_str());
        FSettingText = false;
    }
    if (Style == csDropDownList) {
        auto it = std::find(FItems.begin(), FItems.end(), text);
        SetItemIndex(it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin()));
    }
}

bool TComboBox::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    if (message != WM_COMMAND)
        return false;
    int code = HIWORD(wParam);
    if (code == CBN_SETFOCUS) {
        // The edit part of the box took the focus itself.
        FocusArrived();
        return true;
    }
    if (code == CBN_SELCHANGE) {
        int index = ItemIndex();
        if (Style == csDropDown && index >= 0) {
            // The edit part shows the chosen item only after this notification.
            FSettingText = true;
            SetWindowTextA(Handle(), FItems[index].c_str());
            FSettingText = false;
        }
    } else if (code != CBN_EDITCHANGE || FSettingText) {
        return false;
    }
    if (OnChange)
        OnChange(this);
    return true;
}

// TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {}

RECT TGroupBox::AlignArea()
{
    return RECT{2, Font().Height + 4, ClientWidth() - 2, ClientHeight() - 2};
}

void TGroupBox::Paint(TCanvas& canvas)
{
    int middle = Font().Height / 2 + 1;
    RECT frame{0, middle, Width(), Height()};
    DrawEdge(canvas.Handle(), &frame, EDGE_ETCHED, BF_RECT);
    canvas.Font = Font();
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.TextOut(8, 0, " " + Caption() + " ");
}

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

// TCustomListBox

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner)
{
    TabStop = true;
    ParentColor = false;
    FColor = clWindow;
}

void TCustomListBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "LISTBOX";
    params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::HandleCreated()
{
    SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, ItemHeight);
}

bool TCustomListBox::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_CTLCOLORLISTBOX)
        return false;
    result = FColors.Apply(*this, reinterpret_cast<HDC>(wParam));
    return true;
}

void TCustomListBox::ShowLines(const std::vector<std::string>& lines, int selected)
{
    if (!HandleAllocated())
        return;
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(Handle(), LB_SETCURSEL, selected, 0);
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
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

// TCheckListBox

void TCheckListBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "LISTBOX";
    params.Style |= WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCheckListBox::HandleCreated()
{
    SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, ItemHeight);
    for (const TItem& item : FItems)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.Text.c_str()));
    SendMessageA(Handle(), LB_SETCURSEL, FItemIndex, 0);
}

int TCheckListBox::Add(const std::string& text)
{
    auto at = std::upper_bound(FItems.begin(), FItems.end(), text, [](const std::string& t, const TItem& item) {
        return Platform::CompareText(t, item.Text) < 0;
    });
    int index = static_cast<int>(at - FItems.begin());
    FItems.insert(at, TItem{text, false});
    if (HandleAllocated())
        SendMessageA(Handle(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
    return index;
}

void TCheckListBox::Clear()
{
    FItems.clear();
    FItemIndex = -1;
    if (HandleAllocated())
        SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
}

void TCheckListBox::SetChecked(int index, bool checked)
{
    FItems.at(index).Checked = checked;
    if (HandleAllocated()) {
        RECT r = ItemRect(index);
        InvalidateRect(Handle(), &r, FALSE);
    }
}

int TCheckListBox::ItemIndex()
{
    if (HandleAllocated())
        FItemIndex = static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
    return FItemIndex;
}

void TCheckListBox::SetItemIndex(int index)
{
    FItemIndex = index >= 0 && index < Count() ? index : -1;
    if (HandleAllocated())
        SendMessageA(Handle(), LB_SETCURSEL, FItemIndex, 0);
}

int TCheckListBox::ItemAtPos(int x, int y)
{
    LRESULT hit = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    if (HIWORD(hit) != 0)
        return -1;
    int index = LOWORD(hit);
    return index < Count() ? index : -1;
}

RECT TCheckListBox::ItemRect(int index)
{
    RECT r{};
    SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return r;
}

void TCheckListBox::ToggleCheck(int index)
{
    if (index < 0 || index >= Count())
        return;
    SetChecked(index, !Checked(index));
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckListBox::MouseDown(TMouseButton button, int shift, int x, int y)
{
    TWinControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && x < ItemHeight + 2)
        ToggleCheck(ItemAtPos(x, y));
}

void TCheckListBox::KeyDown(WORD& key, int shift)
{
    TWinControl::KeyDown(key, shift);
    if (key == VK_SPACE)
        ToggleCheck(ItemIndex());
}

bool TCheckListBox::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
        ItemIndex();
        if (FMouseClick)
            FSelectionChanged = true;
        else
            Click();
        return true;
    }
    if (message != WM_DRAWITEM)
        return false;
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    result = TRUE;
    return true;
}

LRESULT TCheckListBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        FMouseClick = true;
        FSelectionChanged = false;
    }
    if (message != WM_LBUTTONUP)
        return TWinControl::WndProc(message, wParam, lParam);
    TAliveToken alive = AliveToken();
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    if (!alive.Alive() || !FMouseClick)
        return result;
    FMouseClick = false;
    if (std::exchange(FSelectionChanged, false))
        Click();
    return result;
}

void TCheckListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    RECT r = item.rcItem;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &r, GetSysColorBrush(COLOR_WINDOW));
    if (item.itemID >= FItems.size())
        return;
    const TItem& entry = FItems[item.itemID];
    RECT box{r.left + 1, r.top + 1, r.left + ItemHeight - 1, r.bottom - 1};
    DrawFrameControl(item.hDC, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (entry.Checked ? DFCS_CHECKED : 0));
    RECT text{r.left + ItemHeight + 1, r.top, r.right, r.bottom};
    if (selected)
        FillRect(item.hDC, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    TCanvas canvas(item.hDC);
    canvas.Font = Font();
    canvas.Font.Color = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    canvas.TextRect(text, text.left + 1, text.top, entry.Text);
}
