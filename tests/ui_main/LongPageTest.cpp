// A page far taller than any window can be, reached as a user reaches it:
// the wheel, the scroll bar and the keys through the system's input queue,
// the thumbnails of the last row on the screen, a click there applying the
// last material, and the view brought to what a paste adds.
#include "tests/ui_main/MenuFixture.h"

#include "hostsim/HostControl.h"
#include "library/Repository.h"
#include "ui/main/MatGridLayout.h"

namespace {

// The largest coordinate a window keeps.
constexpr int WindowLimit = 32767;

struct TPageCase {
    const char* Title;
    int Libraries, Materials;
};

class LongPageTest : public MenuTest {
protected:
    // Libraries of these many materials checked onto the page with "All";
    // the page's last grid.
    TMatGrid* OpenPage(int libraries, int materials)
    {
        std::vector<std::pair<std::string, int>> list;
        for (int i = 0; i < libraries; ++i)
            list.push_back({"Lib" + std::to_string(100 + i), materials});
        WriteLibraries(list);
        Open();
        SendClick(Form()->CheckAllButton->ClientToScreen(POINT{5, 5}));
        PumpMessages(60);
        return GridOf(list.back().first);
    }
    TScrollBox* Scroller() const { return Form()->Scroller; }
    static int Count(TMatGrid* grid) { return grid->FLibrary->Count(); }
    // The materials of the grid's last row.
    static std::vector<int> LastRow(TMatGrid* grid)
    {
        std::vector<int> row;
        for (int i = (Count(grid) - 1) / grid->ColCount() * grid->ColCount(); i < Count(grid); ++i)
            row.push_back(i);
        return row;
    }
    void ExpectScrollBarAtItsEnd()
    {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Scroller()->Handle(), SB_VERT, &info);
        EXPECT_EQ(Scroller()->ContentHeight() - 1, info.nMax);
        EXPECT_EQ(info.nMax + 1, info.nPos + static_cast<int>(info.nPage));
        EXPECT_EQ(EndOfPage(), Scroller()->Position());
    }
    void ExpectLastRowOnScreen(TMatGrid* grid)
    {
        for (int index : LastRow(grid))
            EXPECT_TRUE(ThumbnailOnScreen(grid, index)) << "material " << index;
    }
    // Every grid's window lies inside the view, however far down its grid is.
    void ExpectWindowsInsideTheView()
    {
        RECT view;
        GetWindowRect(Scroller()->Handle(), &view);
        for (TMatGrid* grid : Grids) {
            RECT r;
            GetWindowRect(grid->Handle(), &r);
            EXPECT_GE(r.top, view.top) << grid->FLibrary->FName;
            EXPECT_LE(r.bottom, view.bottom) << grid->FLibrary->FName;
        }
    }
    // The content row at the top of the view of a cell, and below its bottom.
    int ContentTop(TMatGrid* grid, int index) { return grid->Top() + grid->MaterialCellRect(index).top; }
    int ContentBottom(TMatGrid* grid, int index) { return grid->Top() + grid->MaterialCellRect(index).bottom; }
    bool CellInView(TMatGrid* grid, int index)
    {
        int top = Scroller()->Position();
        return ContentTop(grid, index) >= top && ContentBottom(grid, index) <= top + Scroller()->ClientHeight();
    }
    void Key(WORD key)
    {
        SendKeyPress(key);
        PumpMessages(60);
    }
};

class LongPageCases : public LongPageTest, public testing::WithParamInterface<TPageCase> {};

TEST_P(LongPageCases, TheWheelReachesTheLastMaterialAndAClickThereAppliesIt)
{
    const TPageCase& c = GetParam();
    TMatGrid* last = OpenPage(c.Libraries, c.Materials);
    ASSERT_NE(nullptr, last);
    ASSERT_EQ(static_cast<size_t>(c.Libraries), Grids.size());
    ASSERT_GT(Scroller()->ContentHeight(), WindowLimit + WindowLimit / 2);
    ClickMaterial(GridOf("Lib100"), 0);  // the wheel turns what has the focus
    size_t most = 0;
    WheelToTheEnd(-3, [&] { most = std::max(most, GridPictureBytes()); });

    ExpectScrollBarAtItsEnd();
    ExpectLastRowOnScreen(last);
    ExpectWindowsInsideTheView();
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, GridPictureLimit());

    const TTfLibMaterial* material = last->FLibrary->Items(Count(last) - 1);
    ClickMaterial(last, Count(last) - 1);
    EXPECT_EQ(material, ActiveMaterial);
    HsimMaterial active{};
    ASSERT_EQ(1, hsim_ReadMaterial(hsim_GetActive(), &active));
    EXPECT_FLOAT_EQ(material->FData.Ior, active.Ior);

    WheelToTheEnd(+3);
    EXPECT_EQ(0, Scroller()->Position());
    EXPECT_TRUE(ThumbnailOnScreen(GridOf("Lib100"), 0));
}

INSTANTIATE_TEST_SUITE_P(Pages, LongPageCases,
                         testing::Values(TPageCase{"ThirtyLibrariesOfAHundred", 30, 100},
                                         TPageCase{"OneLibraryOfThreeThousand", 1, 3000}),
                         [](const testing::TestParamInfo<TPageCase>& info) { return std::string(info.param.Title); });

TEST_F(LongPageTest, GridsThatAWiderWindowBringsIntoViewShowTheirThumbnailsAtOnce)
{
    OpenPage(8, 60);  // three columns: the first grid is taller than the view
    ASSERT_GT(GridOf("Lib100")->Height(), Scroller()->ClientHeight());
    Form()->SetWindowState(wsMaximized);
    PumpMessages(100);
    int shown = 0;
    for (TMatGrid* grid : Grids) {
        if (grid->Top() + grid->MaterialCellRect(0).bottom > Scroller()->ClientHeight())
            continue;
        // Asking for the window would make it: the screen shows it already.
        ASSERT_TRUE(grid->HandleAllocated()) << grid->FLibrary->FName;
        EXPECT_TRUE(ThumbnailOnScreen(grid, 0)) << grid->FLibrary->FName;
        ++shown;
    }
    EXPECT_GE(shown, 3);
}

// The point of the scroll bar's arrow or thumb, on the screen.
POINT ScrollBarPoint(HWND window, bool thumb, bool top)
{
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(window, OBJID_VSCROLL, &bar);
    int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
    if (thumb)
        return POINT{x, bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};
    int arrow = bar.dxyLineButton / 2;
    return POINT{x, top ? bar.rcScrollBar.top + arrow : bar.rcScrollBar.bottom - arrow};
}

TEST_F(LongPageTest, TheScrollBarsThumbDraggedToTheBottomShowsTheLastRowAndItsArrowsStepFromThere)
{
    TMatGrid* last = OpenPage(30, 100);
    HWND bar = Scroller()->Handle();
    // The whole drag is queued before the bar's own loop runs it; the
    // button goes up over the bar, where the queue sends it to the bar's window.
    POINT thumb = ScrollBarPoint(bar, true, false);
    const POINT bottom = ScrollBarPoint(bar, false, false);
    SendMouse(thumb, MOUSEEVENTF_LEFTDOWN);
    for (int y = thumb.y; y < bottom.y; y += 10)
        SendMouseMove(POINT{thumb.x, y});
    SendMouse(bottom, MOUSEEVENTF_LEFTUP);
    for (DWORD start = GetTickCount(); Scroller()->Position() != EndOfPage() && GetTickCount() - start < 5000;)
        PumpMessages(10);
    ExpectScrollBarAtItsEnd();
    ExpectLastRowOnScreen(last);

    SendClick(ScrollBarPoint(bar, false, true));
    PumpMessages(60);
    EXPECT_EQ(EndOfPage() - Scroller()->ScrollStep, Scroller()->Position());
    SendClick(ScrollBarPoint(bar, false, false));
    PumpMessages(60);
    ExpectScrollBarAtItsEnd();
    // The trough above the thumb pages up by the view.
    POINT above = ScrollBarPoint(bar, true, false);
    above.y -= 20;
    SendClick(above);
    PumpMessages(60);
    EXPECT_EQ(EndOfPage() - Scroller()->ClientHeight(), Scroller()->Position());
}

TEST_F(LongPageTest, TheArrowKeysKeepTheSelectionInViewAndThePageKeysPageThroughAnyPosition)
{
    TMatGrid* grid = OpenPage(1, 3000);
    ClickMaterial(grid, 0);
    for (int i = 0; i < 10; ++i)
        Key(VK_DOWN);
    const int below = 10 * grid->ColCount();
    EXPECT_EQ(MaterialRow(below, grid->ColCount()), grid->Selection().Top);
    EXPECT_GT(Scroller()->Position(), 0);
    EXPECT_TRUE(CellInView(grid, below));
    EXPECT_TRUE(ThumbnailOnScreen(grid, below));

    Key(VK_END);
    ExpectScrollBarAtItsEnd();
    ExpectLastRowOnScreen(grid);
    ExpectWindowsInsideTheView();
    Key(VK_PRIOR);
    EXPECT_EQ(EndOfPage() - Scroller()->ClientHeight(), Scroller()->Position());
    Key(VK_NEXT);
    ExpectScrollBarAtItsEnd();

    // From the last row up: the view follows the selection.
    ClickMaterial(grid, Count(grid) - 1);
    for (int i = 0; i < 10; ++i)
        Key(VK_UP);
    const int above = Count(grid) - 1 - 10 * grid->ColCount();
    EXPECT_EQ(MaterialRow(above, grid->ColCount()), grid->Selection().Top);
    EXPECT_TRUE(CellInView(grid, above));
    EXPECT_TRUE(ThumbnailOnScreen(grid, above));
    EXPECT_LT(Scroller()->Position(), EndOfPage());

    Key(VK_HOME);
    EXPECT_EQ(0, Scroller()->Position());
    EXPECT_TRUE(ThumbnailOnScreen(grid, 0));
}

TEST_F(LongPageTest, APasteFarDownThePageIsScrolledIntoViewFromWhereverTheViewIs)
{
    TMatGrid* last = OpenPage(30, 100);
    ClickMaterial(GridOf("Lib100"), 0);
    WheelToTheEnd();
    const int count = Count(last);
    ClickMaterial(last, count - 1);
    SendKeyPress('C', {VK_CONTROL});
    // The user turns the wheel away to the top before pasting.
    WheelToTheEnd(+3);
    ASSERT_FALSE(CellInView(last, count - 1));
    SendKeyPress('V', {VK_CONTROL});
    PumpMessages(60);
    ASSERT_EQ(count + 1, Count(last));
    EXPECT_EQ(last->FLibrary->Items(count - 1)->FName, last->FLibrary->Items(count)->FName);
    EXPECT_TRUE(CellInView(last, count));
    EXPECT_TRUE(ThumbnailOnScreen(last, count));
    ExpectScrollBarAtItsEnd();
    ExpectWindowsInsideTheView();
}

}  // namespace
