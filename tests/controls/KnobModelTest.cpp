/*
 * Pins down how the knob model keeps its position in range, derives a value, an angle and a dot
 * rectangle from it, and reports changes. Tests set the range, then the position, and read the
 * derived results without drawing anything. Where the order of events matters, a logging subclass
 * collects both callbacks and both repaint hooks in one list, so a single comparison covers what
 * happened and in which sequence.
 */
#include "ui/controls/KnobModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A knob that writes down its notifications and repaint requests in order.
class TLoggedKnob : public TKnobModel {
public:
    explicit TLoggedKnob(TObject* sender = nullptr) : TKnobModel(sender)
    {
        // Both handlers capture this, so the knob has to stay at the address where it was built.
        OnChange = [this](TObject*) { Log.push_back("change"); };
        SetLink([this](TObject*) { Log.push_back("link"); });
    }
    std::vector<std::string> Log;

protected:
    void RepaintKnob() override { Log.push_back("repaint"); }
    void InvalidateKnob() override { Log.push_back("invalidate"); }
};

using TLog = std::vector<std::string>;

TEST(KnobModel, StartsWithTheDesignedDefaults)
{
    TKnobModel knob;
    EXPECT_EQ(0, knob.Min());
    EXPECT_EQ(20, knob.Max());
    EXPECT_EQ(0, knob.Position());
    EXPECT_EQ(1, knob.Divider);
    EXPECT_EQ(1, knob.Multiplier);
    EXPECT_EQ(0, knob.Revolutions());
    EXPECT_EQ(270, knob.Sweep());
    EXPECT_EQ(1, knob.Granularity);
    EXPECT_EQ(26, knob.CenterX());
    EXPECT_EQ(21, knob.CenterY());
    EXPECT_EQ(13, knob.Radius());
    EXPECT_EQ(5, knob.DotSize());
    EXPECT_FALSE(knob.Dragging());
}

TEST(KnobModel, MinAboveMaxOrMaxBelowMinIsIgnoredSilently)
{
    TLoggedKnob knob;
    // Limits that would cross are dropped whole, with no callback and no repaint. Equal limits are
    // allowed, and SetMin(20) below lifts the position from 0 to 20.
    knob.SetMin(21);
    knob.SetMax(-1);
    EXPECT_EQ(0, knob.Min());
    EXPECT_EQ(20, knob.Max());
    EXPECT_EQ(TLog{}, knob.Log);
    knob.SetMin(20);
    EXPECT_EQ(20, knob.Position());
    knob.SetMax(20);
    EXPECT_EQ(20, knob.Max());
}

TEST(KnobModel, PositionOutsideTheRangeIsClampedAndStillNotifies)
{
    // A fresh knob already stands at 0, so the row {0, 0} shows that assigning the current
    // position notifies too.
    struct Case {
        int assigned, expected;
    } cases[] = {{-5, 0}, {25, 20}, {7, 7}, {0, 0}, {20, 20}};
    for (const Case& c : cases) {
        TLoggedKnob knob;
        knob.SetPosition(c.assigned);
        EXPECT_EQ(c.expected, knob.Position()) << c.assigned;
        EXPECT_EQ((TLog{"change", "link", "repaint"}), knob.Log) << c.assigned;
    }
}

TEST(KnobModel, NarrowingTheRangePullsThePositionIn)
{
    TKnobModel knob;
    knob.SetPosition(15);
    knob.SetMax(10);
    EXPECT_EQ(10, knob.Position());
    knob.SetMin(-5);
    knob.SetPosition(-5);
    knob.SetMin(3);
    EXPECT_EQ(3, knob.Position());
}

TEST(KnobModel, MinEqualToMaxPinsThePosition)
{
    TKnobModel knob;
    knob.SetMin(20);
    knob.SetPosition(3);
    EXPECT_EQ(20, knob.Position());
    // The angle is a share of Max - Min, which is 0 here; the result is then fixed at 0.
    EXPECT_EQ(0.0f, knob.GetAngle());
}

TEST(KnobModel, EveryAssignmentNotifiesOnChangeBeforeTheLink)
{
    TLoggedKnob knob;
    knob.SetPosition(0);
    knob.SetMin(0);
    knob.SetMax(20);
    // None of the three assignments changes anything, yet all of them notify. A position asks for
    // a repaint and a limit for an invalidate, in both cases after the callbacks have run.
    EXPECT_EQ((TLog{"change", "link", "repaint", "change", "link", "invalidate", "change", "link", "invalidate"}),
              knob.Log);
}

TEST(KnobModel, LooksRepaintWithoutNotifying)
{
    TLoggedKnob knob;
    knob.SetCenterX(8);
    knob.SetCenterY(9);
    knob.SetRadius(4);
    knob.SetDotSize(2);
    EXPECT_EQ((TLog{"invalidate", "invalidate", "invalidate", "invalidate"}), knob.Log);
    EXPECT_EQ(8, knob.CenterX());
    EXPECT_EQ(9, knob.CenterY());
    EXPECT_EQ(4, knob.Radius());
    EXPECT_EQ(2, knob.DotSize());
}

TEST(KnobModel, NotificationsNameTheSender)
{
    TObject owner;
    TKnobModel knob(&owner);
    TObject* changeSender = nullptr;
    TObject* linkSender = nullptr;
    knob.OnChange = [&](TObject* sender) { changeSender = sender; };
    knob.SetLink([&](TObject* sender) { linkSender = sender; });
    knob.SetPosition(1);
    EXPECT_EQ(&owner, changeSender);
    EXPECT_EQ(&owner, linkSender);
}

TEST(KnobModel, ValueIsScaledAndRoundedToTheNearestStepHalvesToEven)
{
    // The position is value * Divider / Multiplier, rounded, and Value() is worked out from the
    // position again: 0.125 * 100 = 12.5 goes to the even 12, which reads as 0.12. The assigned
    // number itself does not come back.
    struct Case {
        int divider, multiplier;
        float assigned;
        int position;
        float value;
    } cases[] = {
        {100, 1, 0.125f, 12, 0.12f},
        {100, 1, 0.375f, 38, 0.38f},
        {100, 1, 0.333f, 33, 0.33f},
        {100, 1, 0.335f, 34, 0.34f},   // a little above 0.335 as a float: no half
        {1, 2, 5.0f, 2, 4.0f},         // 2.5 goes down to 2
        {1, 2, 7.0f, 4, 8.0f},         // 3.5 goes up to 4
        {100, 1, 2.5f, 100, 1.0f},     // clamped to Max
        {100, 1, -0.5f, 0, 0.0f},      // clamped to Min
    };
    for (const Case& c : cases) {
        TKnobModel knob;
        knob.SetMax(100);
        knob.Divider = c.divider;
        knob.Multiplier = c.multiplier;
        int changes = 0;
        // Counting starts after SetMax, so the single change belongs to SetValue, even where it
        // clamps.
        knob.OnChange = [&](TObject*) { ++changes; };
        knob.SetValue(c.assigned);
        EXPECT_EQ(c.position, knob.Position()) << c.assigned;
        EXPECT_EQ(c.value, knob.Value()) << c.assigned;
        EXPECT_EQ(1, changes);
    }
}

TEST(KnobModel, ValuesBeyondEveryPositionGoToTheEnds)
{
    TKnobModel knob;
    knob.SetMax(200);
    knob.Divider = 100;
    knob.SetValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(200, knob.Position());
    knob.SetValue(-1e30f);
    EXPECT_EQ(0, knob.Position());
    knob.SetValue(1e30f);
    EXPECT_EQ(200, knob.Position());
    // 50 lies between the two ends, so a NaN that was clamped to either of them would be noticed.
    knob.SetPosition(50);
    knob.SetValue(std::nanf(""));
    EXPECT_EQ(50, knob.Position());
}

TEST(KnobModel, RevolutionsAddFullTurnsOfTravel)
{
    TKnobModel knob;
    // One revolution adds 360 to the sweep of 270. At Max the angle is the whole sweep less the 45
    // degrees of the start: 630 - 45 = 585.
    knob.SetRevolutions(1);
    EXPECT_EQ(630, knob.Sweep());
    EXPECT_EQ(1, knob.Revolutions());
    knob.SetPosition(20);
    EXPECT_EQ(585.0f, knob.GetAngle());
}

TEST(KnobModel, AngleRunsFromLowerLeftOverTheTopToLowerRight)
{
    // The angle is (position - Min) / (Max - Min) * 270 - 45, so the middle of 0 to 100 gives 135
    // - 45 = 90.
    struct Case {
        int min, max, position;
        float angle;
    } cases[] = {
        {0, 100, 0, -45.0f},
        {0, 100, 50, 90.0f},
        {0, 100, 100, 225.0f},
        {1, 200, 30, 29.0f / 199 * 270 - 45},
        {7, 7, 7, 0.0f},
    };
    for (const Case& c : cases) {
        TKnobModel knob;
        knob.SetMax(c.max);
        knob.SetMin(c.min);
        // The position comes after the range, since 30 would be clamped to the default maximum of
        // 20.
        knob.SetPosition(c.position);
        EXPECT_FLOAT_EQ(c.angle, knob.GetAngle()) << c.position;
    }
}

// Offsets are rounded to four decimals, shifted by half a pixel and cut toward
// zero: -2.83 becomes -2 and -4 becomes -3, one pixel nearer the centre.
TEST(KnobModel, DotLiesWhereTheRoundedOffsetsPutIt)
{
    // Offsets count left and up from the centre, so they are subtracted to get screen coordinates,
    // and dotSize extends the rectangle to both sides. In the first row 4 * cos(-45) = 2.83 gives
    // 3, and the dot runs from 8 - 3 - 2 = 3 to 8 - 3 + 2 = 7.
    struct Case {
        int min, max, position, centerX, centerY, radius, dotSize;
        TPixelPoint offset;
        TPixelRect dot;
    } cases[] = {
        {0, 100, 0, 8, 8, 4, 2, {3, -2}, {3, 8, 7, 12}},      // lower left
        {0, 100, 50, 8, 8, 4, 2, {0, 4}, {6, 2, 10, 6}},      // top
        {0, 100, 100, 8, 8, 4, 2, {-2, -2}, {8, 8, 12, 12}},  // lower right
        {5, 5, 5, 8, 8, 4, 2, {4, 0}, {2, 6, 6, 10}},         // no range: left of the centre
        {0, 6, 5, 8, 8, 4, 2, {-3, 0}, {9, 6, 13, 10}},       // 180 degrees: -4 gives -3
        {1, 200, 30, 17, 15, 9, 4, {9, 0}, {4, 11, 12, 19}},  // the speed knob as designed
        {1, 200, 200, 17, 15, 9, 4, {-5, -5}, {18, 16, 26, 24}},
    };
    for (const Case& c : cases) {
        TKnobModel knob;
        knob.SetMax(c.max);
        knob.SetMin(c.min);
        knob.SetPosition(c.position);
        knob.SetCenterX(c.centerX);
        knob.SetCenterY(c.centerY);
        knob.SetRadius(c.radius);
        knob.SetDotSize(c.dotSize);
        EXPECT_EQ(c.offset, knob.DotOffset()) << c.position;
        EXPECT_EQ(c.dot, knob.DotRect()) << c.position;
    }
}

TEST(KnobModel, DotIsGreyWhenDisabledGreenWhileDraggedRedOtherwise)
{
    // Red is the low byte, as in a Windows COLORREF, so 0x0000FF is red and not blue.
    constexpr std::uint32_t black = 0x000000, gray = 0x808080, silver = 0xC0C0C0, lime = 0x00FF00, red = 0x0000FF;
    TLoggedKnob knob;
    EXPECT_EQ((TKnobDotColors{black, red}), knob.DotColors(true));
    EXPECT_EQ((TKnobDotColors{gray, silver}), knob.DotColors(false));
    knob.StartDrag(3, 4);
    EXPECT_TRUE(knob.Dragging());
    EXPECT_EQ((TKnobDotColors{black, lime}), knob.DotColors(true));
    EXPECT_EQ((TKnobDotColors{gray, silver}), knob.DotColors(false));
    knob.EndDrag();
    EXPECT_FALSE(knob.Dragging());
    EXPECT_EQ((TKnobDotColors{black, red}), knob.DotColors(true));
    // StartDrag and EndDrag repaint once each. Neither calls the change handlers, and asking for
    // the colours logs nothing.
    EXPECT_EQ((TLog{"repaint", "repaint"}), knob.Log);
}

}  // namespace
