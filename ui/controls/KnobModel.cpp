#include "ui/controls/KnobModel.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr std::uint32_t Black = 0x000000, Gray = 0x808080, Silver = 0xC0C0C0, Lime = 0x00FF00, Red = 0x0000FF;

int SaturateToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Halves go to the even neighbour (the default rounding mode); a result that
// is not a number keeps the position it would have replaced.
int RoundToPosition(long double value, int current)
{
    if (std::isnan(value))
        return current;
    const long double rounded = std::nearbyint(value);
    if (rounded >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

// Rounded to four decimals first, then shifted by half a pixel and cut
// toward zero, so a negative offset can end one pixel nearer zero than plain
// rounding would put it.
int WholePixels(long double offset)
{
    const long long tenThousandths = std::llrint(offset * 10000);
    return static_cast<int>((tenThousandths + 5000) / 10000);
}

}  // namespace

TKnobModel::TKnobModel(TObject* sender) : FSender(sender) {}

void TKnobModel::SetMin(int value)
{
    if (value > FMax)
        return;
    FMin = value;
    ClampPosition();
    Change();
    InvalidateKnob();
}

void TKnobModel::SetMax(int value)
{
    if (value < FMin)
        return;
    FMax = value;
    ClampPosition();
    Change();
    InvalidateKnob();
}

void TKnobModel::SetPosition(int value)
{
    FPosition = value;
    ClampPosition();
    Change();
    RepaintKnob();
}

float TKnobModel::Value() const
{
    const long double product = static_cast<long double>(static_cast<long long>(FPosition) * Multiplier);
    return static_cast<float>(product / Divider);
}

void TKnobModel::SetValue(float value)
{
    const long double scaled = static_cast<long double>(Divider) * value / Multiplier;
    SetPosition(RoundToPosition(scaled, FPosition));
}

void TKnobModel::SetCenterX(int value)
{
    FCenterX = value;
    InvalidateKnob();
}

void TKnobModel::SetCenterY(int value)
{
    FCenterY = value;
    InvalidateKnob();
}

void TKnobModel::SetRadius(int value)
{
    FRadius = value;
    InvalidateKnob();
}

void TKnobModel::SetDotSize(int value)
{
    FDotSize = value;
    InvalidateKnob();
}

// The handlers are copied before the call, so that one may rebind the knob.
void TKnobModel::Change()
{
    if (OnChange) {
        const TNotifyEvent handler = OnChange;
        handler(FSender);
    }
    if (FLink) {
        const TNotifyEvent link = FLink;
        link(FSender);
    }
}

void TKnobModel::ClampPosition()
{
    FPosition = ClampedPosition(FPosition, FMin, FMax);
}

float TKnobModel::GetAngle() const
{
    if (FMin == FMax)
        return 0;
    const long double share = static_cast<long double>(static_cast<long long>(FPosition) - FMin) /
                              static_cast<long double>(static_cast<long long>(FMax) - FMin);
    return static_cast<float>(share * FSweep - 45);
}

TPixelPoint TKnobModel::DotOffset() const
{
    const long double angle = static_cast<long double>(GetAngle()) * std::numbers::pi_v<long double> / 180;
    return {WholePixels(std::cos(angle) * FRadius), WholePixels(std::sin(angle) * FRadius)};
}

TPixelRect TKnobModel::DotRect() const
{
    const TPixelPoint offset = DotOffset();
    const int x = FCenterX - offset.X, y = FCenterY - offset.Y;
    return {x - FDotSize, y - FDotSize, x + FDotSize, y + FDotSize};
}

TKnobDotColors TKnobModel::DotColors(bool enabled) const
{
    if (!enabled)
        return {Gray, Silver};
    if (FDragging)
        return {Black, Lime};
    return {Black, Red};
}

void TKnobModel::StartDrag(int x, int y)
{
    FDragging = true;
    FLastX = x;
    FLastY = y;
    RepaintKnob();
}

// The anchor moves only when a step was taken, so movements too small for a
// step add up until they make one.
std::optional<TKnobCursor> TKnobModel::DragTo(int x, int y, bool enabled)
{
    if (!FDragging || !enabled)
        return std::nullopt;
    const int oldPosition = FPosition;
    const long long dx = static_cast<long long>(x) - FLastX;
    const long long up = static_cast<long long>(FLastY) - y;
    long long distance = dx;
    TKnobCursor cursor = kcHorizontalResize;
    if (std::llabs(up) - std::llabs(dx) > 3) {
        distance = up;
        cursor = kcVerticalResize;
    }
    const long long divisor = Granularity > 0 ? Granularity : 1;
    const long long factor = Granularity < 0 ? -static_cast<long long>(Granularity) : 1;
    if (distance != 0)
        SetPosition(SaturateToInt(distance * factor / divisor + FPosition));
    if (FPosition == oldPosition)
        return std::nullopt;
    FLastX = x;
    FLastY = y;
    return cursor;
}

void TKnobModel::EndDrag()
{
    FDragging = false;
    RepaintKnob();
}

void TKnobModel::ArrowKey(TKnobArrow arrow)
{
    SetPosition(SaturateToInt(static_cast<long long>(FPosition) + (arrow == kaUp ? 1 : -1)));
}
