// The view-options menu opened the ways a user opens it: the right button
// released on the tab row, the side panel's button or either toolbar, and
// Shift+F10 or the menu key.
#include "tests/ui_main/MainFormFixture.h"

#include "ui/toolkit/Menus.h"

namespace {

// Sends right clicks and menu keys to the form and checks which popup menu opens and where. The
// popup hook records each menu in Opened and its screen point in Points, and answers with the item
// named by Choice, or with none while Choice is null. ExpectViewMenuAt empties both records after
// a successful check, so every gesture is judged by itself; a test that skips it must clear them
// before the next check.
class ViewMenuTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        TPopupMenu::SetPopupHook([this](TPopupMenu& menu, POINT at) -> TMenuItem* {
            Opened.push_back(&menu);
            Points.push_back(at);
            return Choice ? menu.Find(Choice) : nullptr;
        });
    }
    // A right click at a client point of a window, as the mouse produces it.
    void RightClick(HWND window, POINT at)
    {
        ClickAt(window, at.x, at.y, true);
    }
    // The hook receives screen coordinates while clicks are given in client ones. The point is
    // passed by value, so the caller's copy stays usable for the click.
    POINT Screen(HWND window, POINT at)
    {
        ClientToScreen(window, &at);
        return at;
    }
    // Left and Top count from the parent's client area, so the result must be used with the
    // parent's window. A control at Left 10 with Width 20 gives x = 20.
    POINT CenterIn(TControl* c)
    {
        return POINT{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2};
    }
    // Expects exactly one opening of the view menu, at `at`, and forgets it.
    void ExpectViewMenuAt(POINT at)
    {
        // Must stop here when nothing opened, because the lines below index the first entry.
        ASSERT_EQ(1u, Opened.size());
        EXPECT_EQ(Form()->ActionMenu, Opened[0]);
        EXPECT_EQ(at.x, Points[0].x);
        EXPECT_EQ(at.y, Points[0].y);
        Opened.clear();
        Points.clear();
    }

    std::vector<TPopupMenu*> Opened;
    std::vector<POINT> Points;
    const char* Choice = nullptr;
};

TEST_F(ViewMenuTest, RightClickOnTheTabRowOpensTheViewMenuWhereItWasReleased)
{
    TMainForm* form = Open();
    HWND tabs = form->LibraryTabs->Handle();
    RECT tab = form->LibraryTabs->TabRect(0);
    POINT onTab{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    RightClick(tabs, onTab);
    ExpectViewMenuAt(Screen(tabs, onTab));
    POINT pastTabs{tab.right + 20, (tab.top + tab.bottom) / 2};
    RightClick(tabs, pastTabs);
    ExpectViewMenuAt(Screen(tabs, pastTabs));
}

TEST_F(ViewMenuTest, RightClickOnTheSidePanelButtonOpensTheViewMenu)
{
    TMainForm* form = Open();
    HWND panel = form->PanelTabs->Handle();
    POINT more = CenterIn(form->MoreButton);
    RightClick(panel, more);
    ExpectViewMenuAt(Screen(panel, more));
    EXPECT_TRUE(form->PanelPageProps->Visible());  // the right button is no click
}

TEST_F(ViewMenuTest, RightClickOnEitherToolbarOpensTheViewMenu)
{
    TMainForm* form = Open();
    HWND top = form->PanelTopToolbar->Handle();
    POINT button = CenterIn(form->TopButtons.ZoomIn);
    RightClick(top, button);
    ExpectViewMenuAt(Screen(top, button));
    // The thumbnail width is unchanged: the right button on Zoom In opens the menu without
    // zooming.
    EXPECT_EQ(56, ThumbWidth);
    POINT empty{form->PanelTopToolbar->Width() - 5, 8};
    RightClick(top, empty);
    ExpectViewMenuAt(Screen(top, empty));

    // With Choice set, the right click also picks the item, which shows the left toolbar. That
    // opening is dropped unchecked, and Choice is reset so that later clicks do not pick the item
    // again.
    Choice = "ToolbarItem";  // "Vertical Toolbar"
    RightClick(top, empty);
    Opened.clear();
    Points.clear();
    Choice = nullptr;
    ASSERT_TRUE(form->PanelLeftToolbar->Visible());
    HWND left = form->PanelLeftToolbar->Handle();
    POINT below{10, form->PanelLeftToolbar->Height() - 5};
    RightClick(left, below);
    ExpectViewMenuAt(Screen(left, below));
    POINT audition = CenterIn(form->LeftButtons.Audition);
    RightClick(left, audition);
    ExpectViewMenuAt(Screen(left, audition));
}

TEST_F(ViewMenuTest, ARightClickOnAThumbnailOpensNoViewMenu)
{
    WriteLibraries({{"Wood", 3}});
    TMainForm* form = Open();
    ClickLibraryCheck("Wood");
    ASSERT_EQ(1u, Grids.size());
    RECT cell = Grids[0]->CellRect(1, 1);
    RightClick(Grids[0]->Handle(), POINT{cell.left + 10, cell.top + 10});
    RightClick(form->Scroller->Handle(), POINT{5, form->Scroller->ClientHeight() - 5});
    RightClick(form->CheckListBox->Handle(), POINT{30, 5});
    // A grid or list may open a menu of its own, or none; only the view menu is ruled out.
    for (TPopupMenu* menu : Opened)
        EXPECT_NE(form->ActionMenu, menu);
}

TEST_F(ViewMenuTest, ShiftF10AndTheMenuKeyOpenTheViewMenuAtTheTabRow)
{
    WriteLibraries({{"Wood", 3}});
    TMainForm* form = Open();
    ClickLibraryCheck("Wood");
    // The expected point is the same for all three focused controls: the top left corner of
    // PanelTabs, not of the control with the focus.
    POINT corner = Screen(form->PanelTabs->Handle(), POINT{0, 0});
    for (TWinControl* focus : {static_cast<TWinControl*>(form), static_cast<TWinControl*>(Grids[0]),
                               static_cast<TWinControl*>(form->CheckListBox)}) {
        focus->SetFocus();
        Pump();
        PressKeys({VK_SHIFT, VK_F10});
        ExpectViewMenuAt(corner);
        PressKeys({VK_APPS});
        ExpectViewMenuAt(corner);
    }
}

TEST_F(ViewMenuTest, TheMenuKeyOnTheTabRowOpensItsMenuAtTheTabRow)
{
    TMainForm* form = Open();
    form->LibraryTabs->SetFocus();
    Pump();
    PressKeys({VK_APPS});
    // With the focus on the tab row itself, the menu opens at the corner of LibraryTabs instead of
    // PanelTabs.
    ExpectViewMenuAt(Screen(form->LibraryTabs->Handle(), POINT{0, 0}));
}

}  // namespace
