/*
 * Drives a TGridSelection by presses, drags, arrow moves and resizes, and compares the rectangle
 * it then reports. The tests take their selection from Grid(), which fixes one title row, so
 * selectable rows begin at 1. Rectangles read left, top, right, bottom in cell numbers with both
 * ends included, and -1 in the four fields stands for no cell.
 */
#include "ui/toolkit/GridSelection.h"

#include <gtest/gtest.h>

namespace {

TGridSelection Grid(int cols, int rows)
{
    TGridSelection s;
    s.SetSize(cols, rows, 1);
    return s;
}

TEST(GridSelection, StartsWithNoCell)
{
    EXPECT_EQ((TGridRect{-1, -1, -1, -1}), Grid(4, 3).Rect());
}

TEST(GridSelection, FixedRowCannotBeSelected)
{
    auto s = Grid(4, 3);
    EXPECT_FALSE(s.Press(1, 0, false));
    EXPECT_EQ((TGridRect{-1, -1, -1, -1}), s.Rect());
    EXPECT_FALSE(s.Press(4, 1, false));
}

TEST(GridSelection, DragSpansFromTheAnchorInEveryDirection)
{
    struct Case {
        int col, row;
        TGridRect expected;
    } cases[] = {
        {3, 2, {2, 1, 3, 2}},
        {0, 1, {0, 1, 2, 1}},
        {0, 0, {0, 1, 2, 1}},   // dragged over the title row: clamped to row 1
        {9, 9, {2, 1, 3, 3}},   // beyond the grid: clamped to its last cell
    };
    for (const Case& c : cases) {
        auto s = Grid(4, 4);
        ASSERT_TRUE(s.Press(2, 1, false));
        s.Drag(c.col, c.row);
        EXPECT_EQ(c.expected, s.Rect()) << c.col << "," << c.row;
    }
}

TEST(GridSelection, ShiftPressExtendsAndPlainPressStartsAgain)
{
    auto s = Grid(5, 4);
    s.Press(1, 1, false);
    s.Press(3, 3, true);
    EXPECT_EQ((TGridRect{1, 1, 3, 3}), s.Rect());
    s.Press(0, 2, true);
    // The anchor is still column 1, row 1: extending to 0,2 turns the columns to 0..1 and drops
    // the corner at 3,3.
    EXPECT_EQ((TGridRect{0, 1, 1, 2}), s.Rect());
    s.Press(4, 3, false);
    EXPECT_EQ((TGridRect{4, 3, 4, 3}), s.Rect());
}

TEST(GridSelection, ArrowsMoveAndShiftArrowsExtendWithinTheCells)
{
    auto s = Grid(3, 3);
    s.Press(1, 1, false);
    EXPECT_TRUE(s.Move(gmRight, false));
    EXPECT_EQ((TGridRect{2, 1, 2, 1}), s.Rect());
    EXPECT_FALSE(s.Move(gmRight, false));
    EXPECT_FALSE(s.Move(gmUp, false));  // the title row
    EXPECT_TRUE(s.Move(gmDown, true));
    EXPECT_TRUE(s.Move(gmLeft, true));
    // Down then Left moved the free corner from 2,1 to 1,2 while the anchor stayed at 2,1.
    EXPECT_EQ((TGridRect{1, 1, 2, 2}), s.Rect());
}

TEST(GridSelection, ShrinkingTheGridCutsTheSelectionBack)
{
    auto s = Grid(4, 4);
    s.Press(0, 1, false);
    s.Drag(3, 3);
    s.SetSize(2, 4, 1);
    EXPECT_EQ((TGridRect{0, 1, 1, 3}), s.Rect());
    s.Set(TGridRect{3, 3, 3, 3});
    s.SetSize(2, 2, 1);
    // A selection wholly outside goes to the last cell left, not to no cell.
    EXPECT_EQ((TGridRect{1, 1, 1, 1}), s.Rect());
    s.Set(TGridRect{-1, -1, -1, -1});
    s.SetSize(5, 5, 1);
    EXPECT_EQ((TGridRect{-1, -1, -1, -1}), s.Rect());
}

}  // namespace
