#include "ui/toolkit/Menus.h"

#include "ui/toolkit/Controls.h"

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
    HWND owner = MenuOwnerWindow(Owner());
    int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    DestroyMenu(menu);
    if (command <= 0 || command > static_cast<int>(FItems.size()))
        return nullptr;
    return FItems[command - 1];
}
