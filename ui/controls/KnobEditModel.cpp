/*
 * Carries values both ways between an edit view and a knob. The update hook writes the knob's
 * formatted value into the view, while Enter and Exit parse the view's text and set the knob. The
 * view's tag holds the normal colour from the first typed key on.
 */
#include "ui/controls/KnobEditModel.h"

#include "ui/controls/KnobText.h"

namespace {
constexpr char EnterKey = 13;
}

TKnobEditModel::TKnobEditModel(TKnobEditView& view, char decimalSeparator)
    : FView(view), FDecimalSeparator(decimalSeparator)
{
    FBinding.SetUpdateHook([this] { ShowKnobValue(); });
}

void TKnobEditModel::ShowKnobValue()
{
    if (TKnobModel* knob = Knob())
        FView.ShowEditText(FormatKnobValue(knob->Value(), FDecimalSeparator));
}

void TKnobEditModel::RestoreColor()
{
    FView.SetFontColor(static_cast<std::uint32_t>(FView.ColorTag()));
}

bool TKnobEditModel::KeyPress(char key)
{
    if (key != EnterKey) {
        // Only the first key saves the colour; saving again at the second would store red as the
        // colour to restore.
        if (FView.FontColor() != UnacceptedTextColor) {
            FView.SetColorTag(static_cast<int>(FView.FontColor()));
            FView.SetFontColor(UnacceptedTextColor);
        }
        return false;
    }
    RestoreColor();
    const std::optional<float> value = ParseKnobValue(FView.EditText(), FDecimalSeparator);
    if (value && Knob())
        Knob()->SetValue(*value);
    return true;
}

void TKnobEditModel::Exit()
{
    TKnobModel* knob = Knob();
    if (!knob)
        return;
    const std::optional<float> value = ParseKnobValue(FView.EditText(), FDecimalSeparator);
    if (!value)
        return;
    knob->SetValue(*value);
    RestoreColor();
}
