#include "ui/toolkit/ViewSlice.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ViewSlice, AWindowCoversThePartOfItsControlThatMeetsTheView)
{
    struct Case {
        const char* Title;
        int Top, Height, ViewTop, ViewHeight;
        TViewSlice Expected;
    } cases[] = {
        {"inside the view", 110, 20, 100, 50, {10, 20, 0}},
        {"begins above the view", 0, 1000, 300, 100, {0, 100, 300}},
        {"ends in the view", 0, 330, 300, 100, {0, 30, 300}},
        {"begins in the view and goes on below", 380, 500, 300, 100, {80, 20, 0}},
        {"ends at the view's top", 0, 300, 300, 100, {0, 0, 0}},
        {"begins at the view's bottom", 400, 10, 300, 100, {0, 0, 0}},
        {"far below", 90000, 10, 300, 100, {0, 0, 0}},
        {"no height", 320, 0, 300, 100, {0, 0, 0}},
        {"ends past the largest number", INT_MAX - 50, 1000, INT_MAX - 100, 100, {50, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        TViewSlice slice = SliceInView(c.Top, c.Height, c.ViewTop, c.ViewHeight);
        EXPECT_EQ(c.Expected.WindowTop, slice.WindowTop);
        EXPECT_EQ(c.Expected.Height, slice.Height);
        EXPECT_EQ(c.Expected.Top, slice.Top);
    }
}

TEST(ViewSlice, ThePositionShowingRowsMovesAsLittleAsItCan)
{
    struct Case {
        const char* Title;
        int Position, View, Top, Bottom, Expected;
    } cases[] = {
        {"already in view", 100, 50, 110, 140, 100},
        {"filling the view exactly", 100, 50, 100, 150, 100},
        {"above the view", 100, 50, 60, 80, 60},
        {"partly above", 100, 50, 90, 110, 90},
        {"below the view", 100, 50, 200, 230, 180},
        {"partly below", 100, 50, 130, 170, 120},
        {"taller than the view, below it", 100, 50, 300, 400, 300},
        {"taller than the view, around it", 100, 50, 0, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        EXPECT_EQ(c.Expected, PositionShowing(c.Position, c.View, c.Top, c.Bottom));
    }
}

}  // namespace
