#include "ui/main/MatGridLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(MatGridLayout, RowsFollowTheMaterialCount)
{
    struct Case {
        int width, materials, cols, rows, height;
    } cases[] = {
        {256, 0, 4, 2, 14 + 64},         // empty library: one row of cells
        {256, 4, 4, 2, 14 + 64},         // exactly one full row: no empty row added
        {256, 5, 4, 3, 14 + 128},        // one more starts a row
        {30, 3, 1, 4, 14 + 3 * 64},      // narrower than a cell: still one column
        {256, -1, 4, 2, 14 + 64},        // no library
    };
    for (const Case& c : cases) {
        TMatGridLayout l = ComputeMatGridLayout(c.width, 56, 56, c.materials);
        EXPECT_EQ(64, l.ColWidth);
        EXPECT_EQ(c.cols, l.ColCount) << c.width << " " << c.materials;
        EXPECT_EQ(c.rows, l.RowCount) << c.width << " " << c.materials;
        EXPECT_EQ(c.height, l.ClientHeight) << c.width << " " << c.materials;
    }
}

TEST(MatGridLayout, CellsShowMaterialsAlongTheRows)
{
    EXPECT_EQ(ckTitle, ClassifyCell(2, 0, 4, 10));
    EXPECT_EQ(ckMaterial, ClassifyCell(1, 2, 4, 10));  // index 5
    EXPECT_EQ(5, CellMaterialIndex(1, 2, 4));
    EXPECT_EQ(ckEmpty, ClassifyCell(2, 3, 4, 10));     // index 10
    EXPECT_EQ(ckStripes, ClassifyCell(0, 1, 4, 0));
    EXPECT_EQ(ckEmpty, ClassifyCell(1, 1, 4, 0));
}

TEST(MatGridLayout, PicturesStretchBelowTheirOwnSize)
{
    struct Case {
        TCellKind kind;
        int thumb;
        bool stretched;
        TBox box;
    } cases[] = {
        {ckMaterial, 14, true, {104, 204, 118, 218}},
        {ckMaterial, 42, true, {104, 204, 146, 246}},
        {ckMaterial, 56, false, {104, 204, 160, 260}},
        {ckMaterial, 68, false, {104, 204, 160, 260}},
        {ckStripes, 42, true, {104, 204, 146, 246}},
        {ckStripes, 56, false, {104, 204, 160, 260}},
    };
    for (const Case& c : cases) {
        int cellH = (c.thumb == 68 ? 68 : c.thumb) + 8;
        int cellW = (c.thumb == 68 ? 56 : c.thumb) + 8;
        TPicturePlacement p = PlacePicture(c.kind, 100, 200, cellW, cellH);
        EXPECT_EQ(c.stretched, p.Stretched) << c.thumb;
        EXPECT_EQ(c.box, p.Box) << c.thumb;
    }
}

TEST(MatGridLayout, NamesShowOnlyUnderTallThumbnails)
{
    EXPECT_FALSE(HasNameBox(64));
    EXPECT_TRUE(HasNameBox(76));
    EXPECT_EQ((TBox{4, 60, 60, 72}), NameBox(TBox{0, 0, 64, 76}));
    EXPECT_EQ("Wood *", TitleText("Wood", true, false));
    EXPECT_EQ("Wood", TitleText("Wood", false, false));
    EXPECT_EQ("Wood (damaged)", TitleText("Wood", false, true));
    EXPECT_EQ("Wood (damaged) *", TitleText("Wood", true, true));
}

TEST(MatGridLayout, ReleasesReportTheSelectedCell)
{
    TGridRect none{-1, -1, -1, -1}, single{1, 2, 1, 2}, block{1, 1, 2, 2};
    struct Case {
        TGridRect selection;
        bool right;
        int col, row;
        TGridRect after;
        int index;
    } cases[] = {
        {single, false, 3, 1, single, 5},     // left: the selection decides, not the pointer
        {block, false, 1, 1, block, -1},      // left after a drag over several cells
        {single, true, 3, 1, {3, 1, 3, 1}, 3},  // right: the clicked cell becomes the selection
        {none, true, 0, 1, {0, 1, 0, 1}, 0},
        {block, true, 0, 2, block, 1},        // right inside a block: kept, top-left reported
        {single, true, 3, 0, single, 5},      // right on the title row
        {single, true, -1, -1, single, 5},    // right outside every cell
    };
    for (const Case& c : cases) {
        TGridClick click = ResolveGridClick(c.selection, c.right, c.col, c.row, 4);
        EXPECT_EQ(c.after, click.Selection);
        EXPECT_EQ(c.index, click.Index);
    }
}

TEST(MatGridLayout, ZoomStepsStopAtBothEnds)
{
    TThumbSize size{14, 14};
    std::vector<TThumbSize> steps;
    for (int i = 0; i < 5; ++i)
        steps.push_back(size = ZoomIn(size));
    EXPECT_EQ((std::vector<TThumbSize>{{28, 28}, {42, 42}, {56, 56}, {56, 68}, {56, 68}}), steps);
    EXPECT_EQ((TThumbSize{56, 56}), ZoomOut({56, 68}));
    EXPECT_EQ((TThumbSize{42, 42}), ZoomOut({56, 56}));
    EXPECT_EQ((TThumbSize{14, 14}), ZoomOut({14, 14}));
}

}  // namespace
