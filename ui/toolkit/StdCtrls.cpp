// The labels, edits, drop-down boxes and group boxes of the standard controls
// (their buttons: Buttons.cpp; their list boxes: ListBoxes.cpp).
#include "ui/toolkit/StdCtrls.h"

#include "ui/toolkit/Dialogs.h"

#include <commctrl.h>

#include <algorithm>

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
