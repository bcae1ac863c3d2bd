// The material grid on a form of its own: what each cell shows and what each
// button release reports, through real mouse messages.
#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "tests/common/UserInput.h"
#include "ui/main/Glyphs.h"
#include "ui/main/MatGrid.h"
#include "ui/toolkit/Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A thumbnail pixel of pure 5:6:5 blue, whatever the widening to 8 bits.
bool IsBlue(TColor c)
{
    return GetRValue(c) < 8 && GetGValue(c) < 8 && GetBValue(c) >= 248;
}

struct TClick {
    int Index;
    TMouseButton Button;
};

class MatGridTest : public testing::Test {
protected:
    void SetUp() override
    {
        ThumbWidth = ThumbHeight = 56;
        Thumb = std::make_unique<TBitmap>(56, 56, pf16bit);
        ThumbBitmap = Thumb.get();
        DrawStripes(Bars);
        BarsBitmap = &Bars;
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(10, 10, 300, 400);
        Form->SetClientSize(256, 300);
        Form->SetColor(clGray);
        Grid = new TMatGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->FLibrary = &Library;
        Grid->OnMaterialClick = [this](TMatGrid*, int index, TMouseButton button) {
            Clicks.push_back({index, button});
        };
        Library.SetFileName("C:\\Libs\\Wood.mlb");
        Form->ShowForm();
    }
    void TearDown() override
    {
        Form.reset();
        ThumbBitmap = BarsBitmap = nullptr;
    }

    void AddMaterials(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto m = std::make_unique<TTfLibMaterial>();
            m->FName = "M" + std::to_string(i);
            for (uint16_t& p : m->FImage)
                p = Pack565(0, 0, 255);  // blue
            Library.Add(std::move(m));
        }
    }
    void Layout() { Grid->UpdateLayout(256); }

    // The grid's pixels as it paints them.
    TColor PixelAt(int x, int y)
    {
        TBitmap shot(Grid->Width(), Grid->Height(), pf24bit);
        {
            TBitmapCanvas canvas(shot);
            SendMessageA(Grid->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        }
        auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
        return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    // A user's click at a point of the grid, Shift held if asked.
    void Press(int x, int y, const TMouseButtonInput& button, bool shift = false)
    {
        if (shift)
            SendKey(VK_SHIFT, false);
        ClickAt(ScreenPoint(Grid->Handle(), x, y), button);
        if (shift)
            SendKey(VK_SHIFT, true);
        PumpMessages();
    }
    POINT Center(int col, int row)
    {
        RECT r = Grid->CellRect(col, row);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    std::unique_ptr<TBitmap> Thumb;
    TBitmap Bars;
    std::unique_ptr<TForm> Form;
    TMatGrid* Grid = nullptr;
    TLibrary Library;
    std::vector<TClick> Clicks;
};

TEST_F(MatGridTest, LayoutGivesFullRowsAndItsOwnHeight)
{
    AddMaterials(4);
    Layout();
    EXPECT_EQ(4, Grid->ColCount());
    EXPECT_EQ(2, Grid->RowCount());
    EXPECT_EQ(14 + 64, Grid->Height());
    EXPECT_EQ(256, Grid->Width());  // aligned to the top of its parent
    AddMaterials(1);
    Layout();
    EXPECT_EQ(3, Grid->RowCount());
}

TEST_F(MatGridTest, TitleBarTakesTheFocusedColoursAndMarksAModifiedLibrary)
{
    AddMaterials(2);
    Library.FModified = true;
    Layout();
    EXPECT_EQ(clBlack, PixelAt(200, 1));
    Grid->SetFocus();
    EXPECT_EQ(clYellow, PixelAt(200, 1));
    EXPECT_EQ(clGray, PixelAt(64 * 2 + 2, 14 + 2));  // an empty cell
}

TEST_F(MatGridTest, TheTitleBarReadsTheNameAndAStarWhileTheLibraryIsModified)
{
    AddMaterials(4);
    Layout();
    // Where " *" goes: just after the name, in the title bar's bold font.
    TBitmap probe(8, 8, pf24bit);
    TBitmapCanvas measure(probe);
    measure.Font = Grid->Font();
    measure.Font.Style = fsBold;
    int nameEnd = 4 + measure.TextWidth("Wood"), starEnd = 4 + measure.TextWidth("Wood *");
    auto yellowAfterTheName = [&] {
        int count = 0;
        for (int x = nameEnd; x < starEnd; ++x)
            for (int y = 1; y < 13; ++y)
                count += PixelAt(x, y) == clYellow;
        return count;
    };
    int yellowInTheName = 0;
    for (int x = 4; x < nameEnd; ++x)
        for (int y = 1; y < 13; ++y)
            yellowInTheName += PixelAt(x, y) == clYellow;
    EXPECT_GT(yellowInTheName, 10);
    EXPECT_EQ(0, yellowAfterTheName());
    Library.FModified = true;
    Grid->Invalidate();
    EXPECT_GT(yellowAfterTheName(), 3);
}

TEST_F(MatGridTest, ThumbnailsFrameAndNameBoxFollowTheZoom)
{
    AddMaterials(1);
    Layout();
    EXPECT_PRED1(IsBlue, PixelAt(30, 14 + 30));
    EXPECT_EQ(clWhite, PixelAt(3, 14 + 20));       // the frame's light edge
    EXPECT_EQ(clBlack, PixelAt(20, 14 + 64 - 3));  // and its dark edge
    ThumbHeight = 68;
    Layout();
    EXPECT_PRED1(IsBlue, PixelAt(30, 14 + 30));
    EXPECT_EQ(clSilver, PixelAt(56, 14 + 70));     // the name box under the thumbnail
    ThumbWidth = ThumbHeight = 14;
    Layout();
    EXPECT_PRED1(IsBlue, PixelAt(8, 14 + 8));         // stretched into the small cell
    EXPECT_EQ(256 / 22, Grid->ColCount());
}

TEST_F(MatGridTest, ChangedMaterialsShowAfterTheNextLayout)
{
    AddMaterials(1);
    Layout();
    EXPECT_PRED1(IsBlue, PixelAt(30, 14 + 30));
    for (uint16_t& p : Library.Items(0)->FImage)
        p = Pack565(255, 0, 0);
    AddMaterials(1);
    Layout();
    EXPECT_EQ(RGB(248, 0, 0), PixelAt(30, 14 + 30) & 0xF8F8F8);
    EXPECT_PRED1(IsBlue, PixelAt(64 + 30, 14 + 30));
}

TEST_F(MatGridTest, EmptyLibraryShowsTheStripesInItsFirstCell)
{
    Layout();
    EXPECT_EQ(2, Grid->RowCount());
    TColor stripe = PixelAt(4 + 3, 14 + 4 + 3);
    EXPECT_TRUE(stripe == RGB(96, 96, 96) || stripe == RGB(176, 176, 176));
    EXPECT_EQ(clGray, PixelAt(64 + 10, 14 + 10));
}

TEST_F(MatGridTest, LeftClickReportsTheCellAndMarksItWhileFocused)
{
    AddMaterials(6);
    Layout();
    POINT p = Center(1, 1);
    Press(p.x, p.y, LeftButton);
    ASSERT_EQ(1u, Clicks.size());
    EXPECT_EQ(1, Clicks[0].Index);
    EXPECT_EQ(mbLeft, Clicks[0].Button);
    EXPECT_EQ(clRed, PixelAt(64 + 20, 14 + 64 - 5));
    // A block that reaches past the last material marks only the cells that hold one.
    POINT corner = Center(3, 2);
    Press(corner.x, corner.y, LeftButton, true);
    ASSERT_EQ((TGridRect{1, 1, 3, 2}), Grid->Selection());
    EXPECT_EQ(clRed, PixelAt(64 + 20, 14 + 64 - 5));
    EXPECT_EQ(clRed, PixelAt(64 + 20, 14 + 128 - 5));      // (1, 2): the sixth material
    EXPECT_EQ(clGray, PixelAt(2 * 64 + 20, 14 + 128 - 5));  // (2, 2) and (3, 2): empty
    EXPECT_EQ(clGray, PixelAt(3 * 64 + 20, 14 + 128 - 5));
    SetFocus(Form->Handle());
    EXPECT_NE(clRed, PixelAt(64 + 20, 14 + 64 - 5));
}

TEST_F(MatGridTest, LeftDragOverSeveralCellsReportsMinusOne)
{
    AddMaterials(8);
    Layout();
    POINT a = Center(0, 1), b = Center(2, 2);
    SendMessageA(Grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    SendMessageA(Grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
    SendMessageA(Grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    ASSERT_EQ(1u, Clicks.size());
    EXPECT_EQ(-1, Clicks[0].Index);
    EXPECT_EQ((TGridRect{0, 1, 2, 2}), Grid->Selection());
}

TEST_F(MatGridTest, RightClickMovesASingleSelectionButKeepsABlock)
{
    AddMaterials(8);
    Layout();
    POINT first = Center(0, 1), other = Center(3, 1);
    Press(first.x, first.y, LeftButton);
    Press(other.x, other.y, RightButton);
    ASSERT_EQ(2u, Clicks.size());
    EXPECT_EQ(3, Clicks[1].Index);
    EXPECT_EQ(mbRight, Clicks[1].Button);
    EXPECT_EQ((TGridRect{3, 1, 3, 1}), Grid->Selection());
    POINT corner = Center(1, 2);
    Press(corner.x, corner.y, LeftButton, true);  // a block from (3, 1) to (1, 2)
    POINT inside = Center(2, 2);
    Press(inside.x, inside.y, RightButton);
    EXPECT_EQ((TGridRect{1, 1, 3, 2}), Grid->Selection());
    EXPECT_EQ(1, Clicks.back().Index);
}

TEST_F(MatGridTest, FocusStartsEveryVisitWithoutSelection)
{
    AddMaterials(3);
    Layout();
    Grid->SetSelection(TGridRect{1, 1, 1, 1});
    Grid->SetFocus();
    EXPECT_EQ((TGridRect{-1, -1, -1, -1}), Grid->Selection());
}

TEST_F(MatGridTest, APressOnTheTitleRowStartsNoSelectionDrag)
{
    AddMaterials(8);
    Layout();
    POINT first = Center(1, 1), last = Center(3, 2);
    Press(first.x, first.y, LeftButton);
    SendMessageA(Grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    SendMessageA(Grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(last.x, last.y));
    SendMessageA(Grid->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
    EXPECT_EQ((TGridRect{1, 1, 1, 1}), Grid->Selection());
    SendMessageA(Grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(20, 5));
    SendMessageA(Grid->Handle(), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(20, 5));
    EXPECT_EQ((TGridRect{1, 1, 1, 1}), Grid->Selection());
}

TEST_F(MatGridTest, LosingTheMouseEndsASelectionDrag)
{
    AddMaterials(8);
    Layout();
    POINT first = Center(0, 1), last = Center(3, 2);
    SendMessageA(Grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    SetCapture(Form->Handle());  // another window takes the mouse, as a message box would
    SendMessageA(Grid->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(last.x, last.y));
    ReleaseCapture();
    EXPECT_EQ((TGridRect{0, 1, 0, 1}), Grid->Selection());
}

TEST_F(MatGridTest, GridWithoutLibraryDrawsAndReportsNothing)
{
    Grid->FLibrary = nullptr;
    Layout();
    EXPECT_EQ(2, Grid->RowCount());
    POINT p = Center(0, 1);
    Press(p.x, p.y, LeftButton);
    EXPECT_TRUE(Clicks.empty());
}

}  // namespace
