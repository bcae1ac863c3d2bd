/*
 * Turns a position within a range into a word. Every setter ends in SetPosition, which clamps the
 * position and hands the new caption and number to ShowPosition, so one KnobChanged call may show
 * the text several times before the final position is set.
 */
#include "ui/controls/FuzzyLabelModel.h"

namespace {

constexpr size_t ShortStringLength = 255;

std::string ShortString(const std::string& text)
{
    return text.substr(0, ShortStringLength);
}

}  // namespace

void TFuzzyLabelModel::SetMin(int value)
{
    FMin = value;
    if (FMin > FMax)
        FMin = FMax;
    SetPosition(FPosition);
}

void TFuzzyLabelModel::SetMax(int value)
{
    FMax = value;
    if (FMax < FMin)
        FMin = FMax;
    SetPosition(FPosition);
}

void TFuzzyLabelModel::SetPosition(int value)
{
    FPosition = ClampedPosition(value, FMin, FMax);
    ShowPosition(PositionText(), std::to_string(FPosition));
}

void TFuzzyLabelModel::SetStrings(std::vector<std::string> strings)
{
    FStrings = std::move(strings);
    SetPosition(FPosition);
}

void TFuzzyLabelModel::SetMaxString(const std::string& text)
{
    FMaxString = ShortString(text);
    SetPosition(FPosition);
}

void TFuzzyLabelModel::SetMinString(const std::string& text)
{
    FMinString = ShortString(text);
    SetPosition(FPosition);
}

// A knob range wholly above the label's is reached by raising Max first:
// lowering nothing on the way, the label ends with exactly the knob's range.
void TFuzzyLabelModel::KnobChanged(const TKnobModel& knob)
{
    // With the label at 0..100 and a knob at 200..300, calling SetMin(200) first would stop at 100
    // and leave 100..300.
    if (knob.Min() > FMax)
        SetMax(knob.Max());
    if (knob.Min() != FMin)
        SetMin(knob.Min());
    if (knob.Max() != FMax)
        SetMax(knob.Max());
    SetPosition(knob.Position());
}

// The offset q shortens the first word's stretch and lengthens the last one's.
std::string TFuzzyLabelModel::PositionText() const
{
    const long long p = static_cast<long long>(FPosition) - FMin;
    const long long range = static_cast<long long>(FMax) - FMin;
    const long long count = static_cast<long long>(FStrings.size());
    const long long n = count - 1;
    long long index = 0;
    if (range > 0 && n > 0) {
        long long q = range / count;
        if (q != 0)
            q -= 1;
        // With range 100 and 5 words, q is 19 and n is 4: position 5 gives 96 / 100 = 0, position
        // 6 gives 1, and 81 to 100 give 4, the last word.
        index = (q + p) * n / range;
        if (index < 0)
            index = 0;
    }
    std::string text;
    if (index < count)
        text = FStrings[static_cast<size_t>(index)];
    if (FPosition == FMin && !FMinString.empty())
        text = FMinString;
    // Tested last, so the maximum's text wins when Min equals Max.
    if (FPosition == FMax && !FMaxString.empty())
        text = FMaxString;
    return text;
}
