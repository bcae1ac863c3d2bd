// The grids' area: its scroll bar, and the grids' pictures of their cells.
#include "tests/ui_main/MainFormFixture.h"

#include "host/TsxApi.h"
#include "hostsim/HostControl.h"
#include "matlib/LibMaterial.h"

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
void PressOnCell(TMatGrid* grid, int col, int row, UINT down, UINT up, WPARAM held)
{
    RECT cell = grid->CellRect(col, row);
    LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    PostMessageA(grid->Handle(), down, held, at);
    PostMessageA(grid->Handle(), up, 0, at);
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
    PressOnCell(grid, 0, 1, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    EXPECT_FLOAT_EQ(1.25f, ActiveIor());

    // Only the left button selects; the middle one's release reports the selected cell.
    HostMakesItsOwnActive();
    PressOnCell(grid, 2, 1, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON);
    EXPECT_EQ("Red", ActiveMaterial ? ActiveMaterial->FName : "");
    EXPECT_FLOAT_EQ(1.25f, ActiveIor());

    HostMakesItsOwnActive();
    PressOnCell(grid, 1, 1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    EXPECT_EQ("Green", ActiveMaterial ? ActiveMaterial->FName : "");  // the cell the menu acts on
    EXPECT_FLOAT_EQ(1.0f, ActiveIor());
}

}  // namespace
