// The main window's Audition command as a user gives it from the images of
// both toolbars: the Audition window is made on first use and shown again
// while it exists (the material menu's item is in MaterialMenuTest).
#include "tests/ui_main/MenuFixture.h"

#include "ui/audition/AuditionForm.h"

namespace {

class AuditionCommandTest : public MenuTest {
protected:
    void ClickImage(TImage* image)
    {
        PumpMessages(GetDoubleClickTime() + 50);  // a press of its own, not the end of a double click
        SendClickIn(image->Parent()->Handle(), image->Left() + image->Width() / 2, image->Top() + image->Height() / 2);
        PumpMessages(100);
    }
};

TEST_F(AuditionCommandTest, TheToolbarsOpenTheAuditionWindowOnceAndShowItAgain)
{
    TMainForm* form = Open();
    ASSERT_EQ(nullptr, AuditionForm);
    ClickImage(form->TopButtons.Audition);
    TAuditionForm* audition = AuditionForm;
    ASSERT_NE(nullptr, audition);
    EXPECT_TRUE(IsWindowVisible(audition->Handle()));
    EXPECT_EQ(MainView, GetWindow(audition->Handle(), GW_OWNER));
    EXPECT_EQ(Application, audition->Owner());

    audition->HideForm();
    Pick = "ToolbarItem";  // the vertical toolbar instead, from the view menu
    RightClickIn(form->PanelTopToolbar, POINT{form->PanelTopToolbar->Width() - 5, 8});
    Pick.clear();
    ASSERT_TRUE(form->PanelLeftToolbar->Visible());
    ClickImage(form->LeftButtons.Audition);
    EXPECT_EQ(audition, AuditionForm);
    EXPECT_TRUE(IsWindowVisible(audition->Handle()));

    // Closed, it is made anew by the next command.
    SendClick(CloseButton(audition->Handle()));
    PumpMessages(100);
    EXPECT_EQ(nullptr, AuditionForm);
    ClickImage(form->LeftButtons.Audition);
    EXPECT_NE(nullptr, AuditionForm);
}

}  // namespace
