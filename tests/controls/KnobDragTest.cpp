/*
 * Drags a knob by mouse coordinates, steps it with arrow keys and checks where the position and
 * the drag anchor end up. The drag tests start from a fixture that is already dragging, then call
 * DragTo, which returns a cursor if the knob moved and nullopt if it did not. The anchor follows
 * the mouse on a successful step only, so the next distance is measured from the last point that
 * counted.
 */
#include "ui/controls/KnobModel.h"

#include <gtest/gtest.h>

namespace {

// A knob in the middle of a wide range, dragged from (100, 100).
struct TDragFixture {
    explicit TDragFixture(int granularity)
    {
        // The range is widened first, because the default maximum of 20 would clamp the 500.
        Knob.SetMax(1000);
        Knob.SetPosition(500);
        Knob.Granularity = granularity;
        Knob.StartDrag(100, 100);
    }
    TKnobModel Knob;
};

TEST(KnobDrag, MovesTooSmallForAStepAddUpUntilTheyMakeOne)
{
    // With 3 pixels to a step, 2 pixels give 2 / 3 = 0 steps and leave the anchor at 100, so one
    // more pixel completes the step.
    TDragFixture f(3);
    EXPECT_EQ(std::nullopt, f.Knob.DragTo(102, 100, true));
    EXPECT_EQ(500, f.Knob.Position());
    EXPECT_EQ((TPixelPoint{100, 100}), f.Knob.DragAnchor());
    EXPECT_EQ(kcHorizontalResize, f.Knob.DragTo(103, 100, true));
    EXPECT_EQ(501, f.Knob.Position());
    EXPECT_EQ((TPixelPoint{103, 100}), f.Knob.DragAnchor());
}

TEST(KnobDrag, NegativeGranularityTakesStepsPerPixelAndTheLargerMovementWins)
{
    // Screen y grows downward, so up is subtracted from 100. In the first row 10 up wins over 5
    // right, and 10 pixels at 5 steps each give 50.
    struct Case {
        int granularity, right, up;
        int moved;
        TKnobCursor cursor;
    } cases[] = {
        {-5, 5, 10, 50, kcVerticalResize},     // up exceeds right by 5
        {-5, 5, 6, 25, kcHorizontalResize},    // by only 1: horizontal wins
        {-5, 5, 9, 45, kcVerticalResize},      // by 4, just enough
        {-5, 5, 8, 25, kcHorizontalResize},    // by 3, not enough
        {-5, 5, -10, -50, kcVerticalResize},   // down
        {-5, -7, 2, -35, kcHorizontalResize},  // left
        {1, 3, 0, 3, kcHorizontalResize},
        {0, 4, 0, 4, kcHorizontalResize},      // 0 counts as one pixel a step
        {3, -7, 0, -2, kcHorizontalResize},    // divided toward zero
    };
    for (const Case& c : cases) {
        TDragFixture f(c.granularity);
        EXPECT_EQ(c.cursor, f.Knob.DragTo(100 + c.right, 100 - c.up, true)) << c.right << " " << c.up;
        EXPECT_EQ(500 + c.moved, f.Knob.Position()) << c.right << " " << c.up;
        EXPECT_EQ((TPixelPoint{100 + c.right, 100 - c.up}), f.Knob.DragAnchor());
    }
}

TEST(KnobDrag, VerticalMovementWithinTheSlackDoesNothing)
{
    TDragFixture f(-5);
    EXPECT_EQ(std::nullopt, f.Knob.DragTo(100, 97, true));  // 3 up: still horizontal, and no dx
    EXPECT_EQ(500, f.Knob.Position());
    EXPECT_EQ(kcVerticalResize, f.Knob.DragTo(100, 96, true));
    EXPECT_EQ(520, f.Knob.Position());
}

TEST(KnobDrag, AtTheEndOfTheRangeTheAnchorStays)
{
    TDragFixture f(1);
    // 600 pixels from 500 ask for 1100, which is clamped to 1000, and the anchor still moves to
    // 700. Measured from there, 690 is 10 steps down.
    EXPECT_EQ(kcHorizontalResize, f.Knob.DragTo(700, 100, true));
    EXPECT_EQ(1000, f.Knob.Position());
    EXPECT_EQ(std::nullopt, f.Knob.DragTo(800, 100, true));
    EXPECT_EQ((TPixelPoint{700, 100}), f.Knob.DragAnchor());
    // Back left of the anchor before the knob turns down again.
    EXPECT_EQ(std::nullopt, f.Knob.DragTo(750, 100, true));
    EXPECT_EQ(kcHorizontalResize, f.Knob.DragTo(690, 100, true));
    EXPECT_EQ(990, f.Knob.Position());
}

TEST(KnobDrag, NothingMovesWhenDisabledOrNotDragging)
{
    TDragFixture f(1);
    EXPECT_EQ(std::nullopt, f.Knob.DragTo(150, 100, false));
    EXPECT_EQ(500, f.Knob.Position());
    f.Knob.EndDrag();
    EXPECT_EQ(std::nullopt, f.Knob.DragTo(150, 100, true));
    EXPECT_EQ(500, f.Knob.Position());
}

TEST(KnobDrag, AStepNotifiesThroughThePositionSetter)
{
    TDragFixture f(1);
    int changes = 0;
    f.Knob.OnChange = [&](TObject*) { ++changes; };
    f.Knob.DragTo(101, 100, true);
    EXPECT_EQ(1, changes);
}

TEST(KnobKeys, ArrowsStepOneAndStayInRange)
{
    TKnobModel knob;
    knob.SetMax(2);
    int changes = 0;
    // Set after SetMax, which notifies as well. The third press in each direction is clamped but
    // still counts, hence 6.
    knob.OnChange = [&](TObject*) { ++changes; };
    knob.ArrowKey(kaUp);
    knob.ArrowKey(kaUp);
    knob.ArrowKey(kaUp);
    EXPECT_EQ(2, knob.Position());
    knob.ArrowKey(kaDown);
    EXPECT_EQ(1, knob.Position());
    knob.ArrowKey(kaDown);
    knob.ArrowKey(kaDown);
    EXPECT_EQ(0, knob.Position());
    EXPECT_EQ(6, changes);
}

}  // namespace
