#include "ui/main/FoundGridLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FoundGridLayout, CellsOfTheZoomInColumnsWideEnoughForTheirText)
{
    struct Case {
        int thumbWidth, thumbHeight, colWidth, cellLeft, lines, rowHeight;
    } cases[] = {
        {56, 56, 64, 0, 2, 64 + 26},   // the default: name and library under the cell
        {56, 68, 64, 0, 1, 76 + 14},   // the cell shows the name itself
        {14, 14, 64, 21, 2, 22 + 26},  // small cells sit in the middle of a column of the default's width
        {42, 42, 64, 7, 2, 50 + 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumbHeight);
        TFoundGridLayout l = ComputeFoundGridLayout(200, c.thumbWidth, c.thumbHeight, 7);
        EXPECT_EQ(c.colWidth, l.ColWidth);
        EXPECT_EQ(3, l.ColCount);
        EXPECT_EQ(3, l.RowCount);
        EXPECT_EQ(c.lines, l.TextLines);
        EXPECT_EQ(c.rowHeight, l.RowHeight);
        // The fifth material: second column of the second row.
        int left = 64 + c.cellLeft;
        EXPECT_EQ((TBox{left, c.rowHeight, left + c.thumbWidth + 8, c.rowHeight + c.thumbHeight + 8}), l.Cell(4));
        EXPECT_EQ((TBox{68, c.rowHeight + c.thumbHeight + 6, 124, 2 * c.rowHeight}), l.Band(4));
    }
    EXPECT_EQ(1, ComputeFoundGridLayout(20, 56, 56, 3).ColCount);  // narrower than a column
    EXPECT_EQ(0, ComputeFoundGridLayout(200, 56, 56, 0).ContentHeight());
}

TEST(FoundGridLayout, PointsAndViewsMapToMaterials)
{
    TFoundGridLayout l = ComputeFoundGridLayout(200, 56, 56, 7);  // 3 columns of 64, rows of 90
    EXPECT_EQ(0, l.IndexAt(0, 0));
    EXPECT_EQ(4, l.IndexAt(64 + 63, 90 + 89));  // the band belongs to its cell
    EXPECT_EQ(6, l.IndexAt(10, 180));
    EXPECT_EQ(-1, l.IndexAt(70, 180));   // past the last material
    EXPECT_EQ(-1, l.IndexAt(192, 10));   // right of the columns
    EXPECT_EQ(-1, l.IndexAt(10, 270));   // below the rows
    EXPECT_EQ(-1, l.IndexAt(-1, 10));

    int first = 0, last = 0;
    l.Visible(0, 90, first, last);
    EXPECT_EQ(0, first);
    EXPECT_EQ(2, last);
    l.Visible(89, 2, first, last);  // one pixel of each of two rows
    EXPECT_EQ(0, first);
    EXPECT_EQ(5, last);
    l.Visible(100, 500, first, last);
    EXPECT_EQ(3, first);
    EXPECT_EQ(6, last);
    l.Visible(0, 0, first, last);
    EXPECT_GT(first, last);
}

TEST(FoundGridLayout, ShowingAMaterialScrollsAsLittleAsItCan)
{
    TFoundGridLayout l = ComputeFoundGridLayout(200, 56, 56, 30);  // 10 rows of 90: 900 high
    const int view = 200;
    EXPECT_EQ(0, l.PositionShowing(4, 0, view));      // in view already
    EXPECT_EQ(270 - view, l.PositionShowing(7, 0, view));  // below the view: its bottom at the view's
    EXPECT_EQ(90, l.PositionShowing(4, 300, view));   // above the view: its top at the view's
    EXPECT_EQ(900 - view, l.PositionShowing(29, 0, view));
    EXPECT_EQ(360, l.PositionShowing(12, 0, 50));  // a view lower than a row shows the row's top
    EXPECT_EQ(700, l.PositionShowing(-1, 5000, view));  // none: the position is only kept in range
    EXPECT_EQ(0, l.ClampPosition(-10, view));
    EXPECT_EQ(0, ComputeFoundGridLayout(200, 56, 56, 3).ClampPosition(50, view));
}
}  // namespace
