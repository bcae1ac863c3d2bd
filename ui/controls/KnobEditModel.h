// The rules of an edit box bound to a knob, without the edit window: it shows
// the knob's value, turns red while typed text waits to be accepted, and
// hands an accepted number to the knob on Enter or on leaving the box.
#pragma once
#include "ui/controls/KnobBinding.h"

#include <cstdint>
#include <string>

// Red, with red in the lowest byte: the colour of typed text not yet accepted.
constexpr std::uint32_t UnacceptedTextColor = 0x0000FF;

// The edit window as the rules see it; the windowed knob edit implements it.
class TKnobEditView {
public:
    virtual std::string EditText() const = 0;
    // Shows the text at once.
    virtual void ShowEditText(const std::string& text) = 0;
    virtual std::uint32_t FontColor() const = 0;
    virtual void SetFontColor(std::uint32_t color) = 0;
    // The edit's Tag, which keeps the font colour while the text shows red.
    virtual int ColorTag() const = 0;
    virtual void SetColorTag(int tag) = 0;

protected:
    ~TKnobEditView() = default;
};

class TKnobEditModel {
public:
    TKnobEditModel(TKnobEditView& view, char decimalSeparator);

    TKnobModel* Knob() const { return FBinding.Knob(); }
    // Binds as every knob control does; the edit then shows the knob's value.
    void SetKnob(TKnobModel* knob) { FBinding.SetKnob(knob); }

    // A typed character. Enter restores the colour and hands the number to the
    // knob (text that is no number leaves the knob alone) and is consumed
    // (true); any other character marks the text red and goes on (false).
    bool KeyPress(char key);
    // Leaving the edit: a number goes to the knob and the colour comes back;
    // text that is no number stays red and changes nothing.
    void Exit();

private:
    void ShowKnobValue();
    void RestoreColor();
    TKnobEditView& FView;
    char FDecimalSeparator;
    TKnobBinding FBinding;
};
