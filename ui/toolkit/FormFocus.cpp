// The focus of a form: its active control, given the focus back when the form
// is activated again, OnEnter and OnExit as the active control changes, and
// the dialog keys and mnemonics that move the focus or click a button.
#include "ui/toolkit/Forms.h"

#include "ui/toolkit/StdCtrls.h"

#include <algorithm>
#include <cctype>

TWinControl* TForm::ActiveControl() const
{
    return FActiveAlive.Alive() ? FActiveControl : nullptr;
}

void TForm::SetActiveControl(TWinControl* control)
{
    FActiveControl = control;
    FActiveAlive = control ? control->AliveToken() : TAliveToken();
    if (control && HandleAllocated() && GetActiveWindow() == Handle() && control->CanFocus())
        ::SetFocus(control->Handle());
}

void TForm::FocusChanged(TWinControl* control)
{
    TWinControl* next = control == this ? nullptr : control;
    FActiveControl = next;
    FActiveAlive = next ? next->AliveToken() : TAliveToken();
    TWinControl* entered = FEnteredAlive.Alive() ? FEntered : nullptr;
    if (entered == next)
        return;
    FEntered = next;
    FEnteredAlive = FActiveAlive;
    TAliveToken self = AliveToken();
    if (entered)
        entered->DoExit();
    if (next && self.Alive() && FEntered == next && FEnteredAlive.Alive())
        next->DoEnter();
}

// The window is activated: the focus goes back to the active control.
bool TForm::Activated()
{
    TWinControl* control = ActiveControl();
    if (!control && FModal) {
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        for (TWinControl* c : list)
            if (c->TabStop && c->CanFocus()) {
                control = c;
                break;
            }
    }
    if (!control || !control->CanFocus() || control->ParentForm() != this)
        return false;
    ::SetFocus(control->Handle());
    return true;
}

void TForm::SelectNext(TWinControl* current, bool forward)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    int count = static_cast<int>(list.size());
    if (count == 0)
        return;
    int at = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    if (at == count)
        at = forward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        TWinControl* c = list[(at + (forward ? step : count - step)) % count];
        if (c == current || !c->TabStop || !c->CanFocus())
            continue;
        c->SetFocus();
        // As in a dialog, an edit reached by Tab has its text selected.
        if (c->DialogCode(WM_KEYDOWN, VK_TAB, 0) & DLGC_HASSETSEL)
            SendMessageA(c->Handle(), EM_SETSEL, 0, -1);
        return;
    }
}

TBitBtn* TForm::FindButton(const std::function<bool(TBitBtn*)>& wanted)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    for (TWinControl* c : list)
        if (auto* button = dynamic_cast<TBitBtn*>(c); button && button->EnabledAndShowing() && wanted(button))
            return button;
    return nullptr;
}

bool TForm::DialogKey(WORD key, TWinControl* focused)
{
    if (key == VK_TAB) {
        SelectNext(focused, GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    TBitBtn* button = nullptr;
    if (key == VK_RETURN) {
        button = dynamic_cast<TBitBtn*>(focused);
        if (!button)
            button = FindButton([](TBitBtn* b) { return b->Default; });
    } else if (key == VK_ESCAPE) {
        button = FindButton([](TBitBtn* b) { return b->Cancel; });
        // Without a cancel button, Escape closes a modal form as its title bar does.
        if (!button && FModal) {
            Close();
            return true;
        }
    }
    if (!button)
        return false;
    button->Click();
    return true;
}

namespace {
// The character after the single "&" of a caption, or 0.
char Mnemonic(const std::string& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return caption[i + 1];
        ++i;
    }
    return 0;
}
}  // namespace

bool TForm::DialogChar(char key)
{
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    TBitBtn* button = FindButton([&](TBitBtn* b) {
        char m = Mnemonic(b->Caption());
        return m && upper(m) == upper(key);
    });
    if (!button)
        return false;
    button->Click();
    return true;
}
