// The grids' area: its scroll bar, the grids' pictures of their cells and
// the thumbnails read to draw them.
#include "tests/ui_main/MainFormFixture.h"

#include "host/TsxApi.h"
#include "hostsim/HostControl.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "matlib/ThumbnailCache.h"
#include "rtl/FolderTools.h"
#include "tests/common/UserInput.h"
#include "ui/main/SavedState.h"

#include <psapi.h>

namespace {

bool HasScrollBar(TWinControl* c)
{
    return (GetWindowLongA(c->Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
}

TEST_F(MainFormTest, TheGridsAreaShowsAScrollBarOnlyWhenTheGridsDoNotFit)
{
    WriteLibraries({{"Small", 2}, {"Large", 80}});
    TMainForm* form = Open();
    EXPECT_FALSE(HasScrollBar(form->Scroller));
    TypeChar(form->Scroller->Handle(), '-');
    TypeChar(form->Scroller->Handle(), '-');  // 28 x 28: cells of 36, so the bar costs a column
    ClickLibraryCheck("Small");
    EXPECT_FALSE(HasScrollBar(form->Scroller));
    int full = form->Scroller->Width();
    EXPECT_EQ(full, form->Scroller->ClientWidth());
    EXPECT_EQ(full / 36, Grids[0]->ColCount());

    ClickLibraryCheck("Large");
    EXPECT_TRUE(HasScrollBar(form->Scroller));
    int narrower = form->Scroller->ClientWidth();
    ASSERT_LT(narrower / 36, full / 36);
    for (TMatGrid* grid : Grids)
        EXPECT_EQ(narrower / 36, grid->ColCount());

    ClickLibraryCheck("Large");
    EXPECT_FALSE(HasScrollBar(form->Scroller));
    EXPECT_EQ(full / 36, Grids[0]->ColCount());
}

// A button pressed and released on a cell of a grid, as the mouse produces it.
void PressOnCell(TMatGrid* grid, int col, int row, const TMouseButtonInput& button)
{
    RECT cell = grid->CellRect(col, row);
    ClickAt(ScreenPoint(grid->Handle(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), button);
    Pump();
}

float ActiveIor()
{
    HsimMaterial m{};
    EXPECT_EQ(1, hsim_ReadMaterial(tsxMaterialGetActive(), &m));
    return m.Ior;
}

// The host's active material replaced by one of its own, as the host does.
void HostMakesItsOwnActive()
{
    HsimMaterial own{};
    hsim_DefaultMaterial(&own);
    own.Ior = 1.0f;
    hsim_MakeActive(&own);
}

TEST_F(MainFormTest, TheMiddleButtonAppliesTheSelectedMaterialAndTheRightButtonAppliesNothing)
{
    WriteLibrary("Colours", {{"Red", 250, 10, 10, 1.25f}, {"Green", 10, 240, 20, 1.5f}, {"Blue", 0, 0, 255, 1.75f}});
    Open();
    ClickLibraryCheck("Colours");
    ASSERT_EQ(1u, Grids.size());
    TMatGrid* grid = Grids[0];
    PressOnCell(grid, 0, 1, LeftButton);
    EXPECT_FLOAT_EQ(1.25f, ActiveIor());

    // Only the left button selects; the middle one's release reports the selected cell.
    HostMakesItsOwnActive();
    PressOnCell(grid, 2, 1, MiddleButton);
    EXPECT_EQ("Red", ActiveMaterial ? ActiveMaterial->FName : "");
    EXPECT_FLOAT_EQ(1.25f, ActiveIor());

    HostMakesItsOwnActive();
    PressOnCell(grid, 1, 1, RightButton);
    EXPECT_EQ("Green", ActiveMaterial ? ActiveMaterial->FName : "");  // the cell the menu acts on
    EXPECT_FLOAT_EQ(1.0f, ActiveIor());
}

// A page of these libraries of the host folder, for the next start.
void WritePage(const std::string& folder, const std::vector<std::string>& libraries)
{
    TSavedState state;
    state.Pages.push_back(std::make_unique<TLibPage>());
    state.Pages[0]->FName = "Page 1";
    for (const std::string& name : libraries)
        state.Pages[0]->Add(JoinPath(folder, name) + ".mlb");
    SaveStateFile(JoinPath(folder, "Quillmere.bin"), state);
}

// The memory the process has committed (Wine reports no private bytes).
size_t CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

TEST_F(MainFormTest, AVeryLargeThumbHeightFromTheSettingsStillPaints)
{
    WriteLibrary("Blue", {{"Blue", 0, 0, 255, 1.5f}});
    WritePage(Folder, {"Blue"});
    WritePrivateProfileStringA("Quillmere", "ThumbHeight", "3000000", HostPath("Wendlecroft.ini").c_str());
    TMainForm* form = Open();
    ASSERT_EQ(1u, Grids.size());
    ASSERT_EQ(3000008, Grids[0]->DefaultRowHeight());
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(Questions.empty()) << Questions[0];  // no "Unable to create bitmap" at every paint
    // What the grid paints of its top: the title bar, then the thumbnail at its own size.
    TBitmap shot(120, 120, pf24bit);
    {
        TBitmapCanvas canvas(shot);
        SendMessageA(Grids[0]->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }
    auto* row = static_cast<const uint8_t*>(shot.ScanLine(14 + 30));
    EXPECT_GE(row[40 * 3], 240);  // blue, as the file stores it (off its white diagonal)
    EXPECT_LT(row[40 * 3 + 2], 16);
}

TEST_F(MainFormTest, ThePicturesAndThumbnailsOfALargePageStayWithinTheirBudgetsWhileItIsScrolledThrough)
{
    std::vector<std::pair<std::string, int>> libraries;
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("Lib" + std::to_string(10 + i));
        libraries.push_back({names.back(), 100});
    }
    WriteLibraries(libraries);
    WritePage(Folder, names);
    TMainForm* form = Open();
    form->SetWindowState(wsMaximized);
    Pump();
    ASSERT_EQ(20u, Grids.size());
    size_t before = CommittedBytes();  // the libraries loaded and the first view painted
    HWND scroller = form->Scroller->Handle();
    int content = form->Scroller->ContentHeight(), view = form->Scroller->ClientHeight();
    size_t most = 0, mostThumbnails = 0;
    for (int step = 0; form->Scroller->Position() < content - view && step < 2000; ++step) {
        SendMouseMove(ScreenPoint(scroller, 50, 50));
        SendWheel(-1);
        Pump();
        UpdateWindow(scroller);
        most = std::max(most, GridPictureBytes());
        mostThumbnails = std::max(mostThumbnails, ThumbnailCache().Used());
    }
    EXPECT_EQ(content - view, form->Scroller->Position());
    // The page's cells would take 16 KB a material; the pictures keep within their budget.
    const size_t page = 2000u * 64 * 64 * 4;
    ASSERT_GT(page, GridPictureLimit());
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, GridPictureLimit());
    EXPECT_LT(CommittedBytes() - before, GridPictureLimit() + ThumbnailCache().Limit());
    // The thumbnails read to be drawn, more than twice what their cache
    // holds, stay within it, and the libraries hold none of their pixels.
    ASSERT_GT(2000u * ThumbBytes, 2 * ThumbnailCache().Limit());
    EXPECT_GT(mostThumbnails, 0u);
    EXPECT_LE(mostThumbnails, ThumbnailCache().Limit());
    for (TMatGrid* grid : Grids) {
        for (int i = 0; i < grid->FLibrary->Count(); ++i)
            ASSERT_TRUE(grid->FLibrary->Items(i)->FImage.Located()) << grid->FLibrary->FName << " " << i;
    }
}

}  // namespace
