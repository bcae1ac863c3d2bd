// Popup menus: items with captions, visibility, enabled and checked states and
// shortcut texts; opening goes through a replaceable hook.
#pragma once
#include "ui/toolkit/Classes.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}

    std::string Caption;      // "-" is a separator
    std::string ShortCutText;  // shown beside the caption only
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    TNotifyEvent OnClick;

    bool IsSeparator() const { return Caption == "-"; }
    void Click();
};

class TPopupMenu;
// Replaces the menu's own loop: gets the menu (already prepared by OnPopup) and
// the screen point, returns the item to run or nullptr.
using TPopupHook = std::function<TMenuItem*(TPopupMenu& menu, POINT at)>;

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}

    TMenuItem* Add(const std::string& name, const std::string& caption, TNotifyEvent onClick = nullptr);
    const std::vector<TMenuItem*>& Items() const { return FItems; }
    TMenuItem* Find(const std::string& name) const;

    // Runs OnPopup, shows the menu at a screen point and runs the chosen item.
    void Popup(int x, int y);
    TNotifyEvent OnPopup;

    static void SetPopupHook(TPopupHook hook);
    // The last point a menu was opened at (tests check where it appeared).
    static POINT LastPopupPoint();

private:
    TMenuItem* Track(POINT at);
    std::vector<TMenuItem*> FItems;
};
