// TRadioGroup: a group box of radio buttons that keeps one choice.
#include "ui/toolkit/ExtCtrls.h"

#include <algorithm>

// One radio button of a radio group; the group keeps the choice, so the
// button is not an automatic one.
class TGroupButton : public TWinControl {
public:
    TGroupButton(TRadioGroup* group, int index) : TWinControl(group), FGroup(group), FIndex(index) {}

protected:
    void CreateParams(TCreateParams& params) override
    {
        TWinControl::CreateParams(params);
        params.WinClassName = "BUTTON";
        params.Style |= BS_RADIOBUTTON | (FIndex == 0 ? WS_GROUP : 0);
    }
    void HandleCreated() override { FGroup->UpdateChecks(); }
    bool Notification(UINT message, WPARAM wParam, LPARAM, LRESULT&) override
    {
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return false;
        FGroup->SetItemIndex(FIndex);
        return true;
    }

private:
    TRadioGroup* FGroup;
    int FIndex;
};

void TRadioGroup::SetItems(const std::vector<std::string>& items)
{
    for (TWinControl* button : FButtons)
        delete button;
    FButtons.clear();
    FItems = items;
    for (size_t i = 0; i < FItems.size(); ++i) {
        auto* button = new TGroupButton(this, static_cast<int>(i));
        button->SetCaption(FItems[i]);
        button->SetParent(this);
        FButtons.push_back(button);
    }
    if (FItemIndex >= static_cast<int>(FItems.size()))
        FItemIndex = -1;
    ArrangeButtons();
    UpdateChecks();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= static_cast<int>(FItems.size()))
        index = -1;
    if (index == FItemIndex)
        return;
    FItemIndex = index;
    UpdateChecks();
    Click();
}

void TRadioGroup::UpdateChecks()
{
    for (size_t i = 0; i < FButtons.size(); ++i) {
        bool chosen = static_cast<int>(i) == FItemIndex;
        // Tab reaches the group at its chosen button (the first while none is).
        FButtons[i]->TabStop = chosen || (FItemIndex < 0 && i == 0);
        if (FButtons[i]->HandleAllocated())
            SendMessageA(FButtons[i]->Handle(), BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void TRadioGroup::ArrangeButtons()
{
    // The buttons share the height below the caption evenly, the remainder
    // split above and below them, as the class library lays them out.
    int count = static_cast<int>(FButtons.size());
    if (count == 0)
        return;
    int fontHeight = Font().Height + 2;
    int free = std::max(0, Height() - fontHeight - 5);
    int buttonHeight = free / count;
    int topMargin = fontHeight + 1 + (free % count) / 2;
    for (int i = 0; i < count; ++i)
        FButtons[i]->SetBounds(8, topMargin + i * buttonHeight, std::max(0, Width() - 10), buttonHeight);
}

void TRadioGroup::BoundsChanged()
{
    TGroupBox::BoundsChanged();
    ArrangeButtons();
}

void TRadioGroup::FontChanged()
{
    TGroupBox::FontChanged();
    ArrangeButtons();
}
