// A label bound to a knob: it shows the knob's value ("%.4g", the user's
// decimal separator) after every change of the knob. Labels that show the
// knob otherwise replace the update hook.
#pragma once
#include "ui/controls/Knob.h"
#include "ui/controls/KnobBinding.h"
#include "ui/toolkit/StdCtrls.h"

#include <functional>

class TKnobLabel : public TLabel {
public:
    explicit TKnobLabel(TComponent* owner);

    // nullptr when none is bound (or the bound knob is gone).
    TKnob* Knob() const;
    // Gives up the knob bound so far and binds this one (nullptr: none); the
    // label shows it at once.
    void SetKnob(TKnob* knob);
    // Runs the links bound to the knob earlier, then the update hook.
    void KnobLinkChanged(TObject* sender);
    // Shows the knob's value and repaints at once.
    void UpdateText();

protected:
    // What the label does on every change of its knob (UpdateText until replaced).
    void SetUpdateHook(std::function<void()> hook);

private:
    TKnobBinding FBinding;
    char FDecimalSeparator;
};
