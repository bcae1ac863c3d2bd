// The list boxes of the standard controls: TCustomListBox and the owner-drawn
// TCheckListBox.
#include "ui/toolkit/StdCtrls.h"

#include "rtl/Platform.h"

#include <utility>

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
