/*
 * Puts the model's text on the label, and the update hook passes each knob change to the model.
 */
#include "ui/controls/FuzzyLabel.h"

TFuzzyLabel::TFuzzyLabel(TComponent* owner) : TKnobLabel(owner)
{
    SetUpdateHook([this] {
        if (TKnob* knob = Knob())
            KnobChanged(*knob);
    });
}

void TFuzzyLabel::ShowPosition(const std::string& caption, const std::string& hint)
{
    SetHint(hint);
    SetCaption(caption);
    Repaint();
}
