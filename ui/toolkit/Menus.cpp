#include "ui/toolkit/Menus.h"

#include "ui/toolkit/Controls.h"

#include <commctrl.h>

namespace {
TPopupHook& PopupHook()
{
    static TPopupHook hook;
    return hook;
}

POINT LastPoint{};

// The window that owns a menu: the window of its owner, or the active one.
HWND MenuOwnerWindow(TComponent* owner)
{
    for (TComponent* c = owner; c; c = c->Owner())
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->HandleAllocated())
            return win->Handle();
    return GetActiveWindow();
}

// While a menu is open, another program that takes the foreground takes the
// keyboard with it, and under Wine the menu stays on the screen, deaf to
// keys. It closes instead, as it does when the user clicks elsewhere. (The
// news can come late, from before the menu took the foreground back.)
LRESULT CALLBACK EndMenuOnDeactivation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR)
{
    if (message == WM_ACTIVATEAPP && !wParam &&
        GetWindowThreadProcessId(GetForegroundWindow(), nullptr) != GetCurrentThreadId())
        EndMenu();
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, EndMenuOnDeactivation, id);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

const UINT_PTR MenuSubclassId = 0x514D4D;

// Runs the menu's own loop for the owner's window. A menu takes the keyboard
// only while that window is the foreground one, and a right click does not
// always leave it so (another program may have taken the foreground between
// the press and the release): it is made the foreground window first, as
// the system's documentation asks.
int TrackFromForeground(HMENU menu, POINT at, HWND owner)
{
    HWND top = GetAncestor(owner, GA_ROOT);
    if (top)
        SetForegroundWindow(top);
    bool watched = top && SetWindowSubclass(top, EndMenuOnDeactivation, MenuSubclassId, 0);
    int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    if (watched)
        RemoveWindowSubclass(top, EndMenuOnDeactivation, MenuSubclassId);
    // The documentation's companion: a benign message, so that the next menu
    // of this window opens and stays open.
    PostMessageA(owner, WM_NULL, 0, 0);
    return command;
}
}  // namespace

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

TMenuItem* TPopupMenu::Add(const std::string& name, const std::string& caption, TNotifyEvent onClick)
{
    auto* item = new TMenuItem(this);
    item->Name = name;
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    FItems.push_back(item);
    return item;
}

TMenuItem* TPopupMenu::Find(const std::string& name) const
{
    for (TMenuItem* item : FItems)
        if (item->Name == name)
            return item;
    return nullptr;
}

void TPopupMenu::SetPopupHook(TPopupHook hook)
{
    PopupHook() = std::move(hook);
}

POINT TPopupMenu::LastPopupPoint()
{
    return LastPoint;
}

void TPopupMenu::Popup(int x, int y)
{
    LastPoint = POINT{x, y};
    if (OnPopup)
        OnPopup(this);
    TAliveToken alive = AliveToken();
    TMenuItem* chosen = PopupHook() ? PopupHook()(*this, LastPoint) : Track(LastPoint);
    if (alive.Alive() && chosen && chosen->Visible && chosen->Enabled && !chosen->IsSeparator())
        chosen->Click();
}

TMenuItem* TPopupMenu::Track(POINT at)
{
    HMENU menu = CreatePopupMenu();
    for (size_t i = 0; i < FItems.size(); ++i) {
        TMenuItem* item = FItems[i];
        if (!item->Visible)
            continue;
        if (item->IsSeparator()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::string text = item->Caption;
        if (!item->ShortCutText.empty())
            text += "\t" + item->ShortCutText;
        UINT flags = MF_STRING | (item->Enabled ? 0 : MF_GRAYED) | (item->Checked ? MF_CHECKED : 0);
        AppendMenuA(menu, flags, i + 1, text.c_str());
    }
    int command = TrackFromForeground(menu, at, MenuOwnerWindow(Owner()));
    DestroyMenu(menu);
    if (command <= 0 || command > static_cast<int>(FItems.size()))
        return nullptr;
    return FItems[command - 1];
}
