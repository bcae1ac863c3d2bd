// An edit box bound to a knob: it shows the knob's value, shows typed text in
// red until Enter or leaving the box hands the number to the knob, and keeps
// its text right-aligned. The rules are the knob edit model's.
#pragma once
#include "ui/controls/Knob.h"
#include "ui/controls/KnobEditModel.h"
#include "ui/toolkit/StdCtrls.h"

class TKnobEdit : public TEdit, private TKnobEditView {
public:
    explicit TKnobEdit(TComponent* owner);

    // nullptr when none is bound (or the bound knob is gone).
    TKnob* Knob() const;
    // Gives up the knob bound so far and binds this one (nullptr: none); the
    // edit shows it at once.
    void SetKnob(TKnob* knob);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void FontChanged() override;
    void KeyPress(char& key) override;
    void DoExit() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RemoveMargins();
    std::string EditText() const override;
    void ShowEditText(const std::string& text) override;
    std::uint32_t FontColor() const override;
    void SetFontColor(std::uint32_t color) override;
    int ColorTag() const override;
    void SetColorTag(int tag) override;
    TKnobEditModel FModel;
};
