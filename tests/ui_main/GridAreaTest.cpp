// The grids' area: its scroll bar, and the grids' pictures of their cells.
#include "tests/ui_main/MainFormFixture.h"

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

}  // namespace
