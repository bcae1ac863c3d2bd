#include "ui/toolkit/ComCtrls.h"

#include <commctrl.h>

void TTabControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = WC_TABCONTROLA;
    params.Style |= WS_TABSTOP | TCS_FOCUSNEVER;
}

void TTabControl::InsertIntoWindow(int index)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(FTabs[index].c_str());
    SendMessageA(Handle(), TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
}

void TTabControl::HandleCreated()
{
    for (int i = 0; i < TabCount(); ++i)
        InsertIntoWindow(i);
    SendMessageA(Handle(), TCM_SETCURSEL, FTabIndex, 0);
}

// The control makes its scroll arrows once the tabs no longer fit. Under Wine
// they reach the screen only when they are painted again (until then a piece
// of the old tabs stays in their place), so a change of the tabs repaints them.
void TTabControl::RepaintScrollArrows()
{
    if (HandleAllocated())
        if (HWND arrows = FindWindowExA(Handle(), nullptr, UPDOWN_CLASSA, nullptr))
            InvalidateRect(arrows, nullptr, TRUE);
}

void TTabControl::AddTab(const std::string& caption)
{
    FTabs.push_back(caption);
    if (HandleAllocated())
        InsertIntoWindow(TabCount() - 1);
    if (FTabIndex < 0 && TabCount() == 1)
        SetTabIndex(0);
    RepaintScrollArrows();
}

void TTabControl::DeleteTab(int index)
{
    int selected = TabIndex();
    FTabs.erase(FTabs.begin() + index);
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_DELETEITEM, index, 0);
    SetTabIndex(selected == index ? -1 : selected > index ? selected - 1 : selected);
    RepaintScrollArrows();
}

void TTabControl::SetTab(int index, const std::string& caption)
{
    FTabs.at(index) = caption;
    if (!HandleAllocated())
        return;
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(caption.c_str());
    SendMessageA(Handle(), TCM_SETITEMA, index, reinterpret_cast<LPARAM>(&item));
    RepaintScrollArrows();
}

void TTabControl::ExchangeTabs(int a, int b)
{
    std::string first = FTabs.at(a), second = FTabs.at(b);
    SetTab(a, second);
    SetTab(b, first);
}

int TTabControl::TabIndex()
{
    if (HandleAllocated())
        FTabIndex = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
    return FTabIndex;
}

void TTabControl::SetTabIndex(int index)
{
    FTabIndex = index >= 0 && index < TabCount() ? index : -1;
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_SETCURSEL, FTabIndex, 0);
}

int TTabControl::TabAtPos(int x, int y)
{
    TCHITTESTINFO hit = {{x, y}, 0};
    return static_cast<int>(SendMessageA(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

RECT TTabControl::TabRect(int index)
{
    RECT r{};
    SendMessageA(Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return r;
}

bool TTabControl::Notification(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != static_cast<UINT>(TCN_SELCHANGE))
        return false;
    TabIndex();
    if (OnChange)
        OnChange(this);
    result = 0;
    return true;
}
