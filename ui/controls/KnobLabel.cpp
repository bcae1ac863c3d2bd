#include "ui/controls/KnobLabel.h"

#include "ui/controls/KnobText.h"
#include "ui/controls/UserLocale.h"

TKnobLabel::TKnobLabel(TComponent* owner) : TLabel(owner), FDecimalSeparator(UserDecimalSeparator())
{
    FBinding.SetUpdateHook([this] { UpdateText(); });
}

// Only knobs are ever bound, so the bound model is a knob.
TKnob* TKnobLabel::Knob() const
{
    return static_cast<TKnob*>(FBinding.Knob());
}

void TKnobLabel::SetKnob(TKnob* knob)
{
    FBinding.SetKnob(knob);
}

void TKnobLabel::KnobLinkChanged(TObject* sender)
{
    FBinding.KnobLinkChanged(sender);
}

void TKnobLabel::UpdateText()
{
    if (TKnob* knob = Knob()) {
        SetCaption(FormatKnobValue(knob->Value(), FDecimalSeparator));
        Repaint();
    }
}

void TKnobLabel::SetUpdateHook(std::function<void()> hook)
{
    FBinding.SetUpdateHook(std::move(hook));
}
