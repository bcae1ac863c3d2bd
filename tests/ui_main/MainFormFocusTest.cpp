// The main window's focus and its real message boxes, driven by the user's
// keys and clicks: the focus survives switching windows and a box, and every
// box shows exactly the buttons it asks with.
#include "tests/common/UserInput.h"
#include "tests/ui_main/MainFormFixture.h"

#include "library/LibPage.h"
#include "library/Repository.h"
#include "ui/main/MatGridLayout.h"
#include "ui/toolkit/Dialogs.h"

#include <functional>

namespace {

// Press hides the fixture's function of the same name, so the tests of this class click through
// SendClickIn and not with posted messages.
class FocusBoxTest : public MainFormTest {
protected:
    // A user's click on a windowless button.
    void Press(TControl* button)
    {
        SendClickIn(button->Parent()->Handle(), button->Left() + button->Width() / 2,
                           button->Top() + button->Height() / 2);
        PumpMessages(100);
    }
    // The control draws itself into a bitmap, so windows lying over it on the screen do not change
    // the result. The point is in the control's own coordinates and must lie inside it.
    TColor PixelOf(TWinControl* control, int x, int y)
    {
        TBitmap shot(control->Width(), control->Height(), pf24bit);
        {
            TBitmapCanvas canvas(shot);
            SendMessageA(control->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
        }
        auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
        // A 24-bit row stores blue, green, red, three bytes a pixel, hence the reversed offsets.
        return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
};

// The numeric plus zooms when the thumbnails have the focus, so the unchanged width shows that the
// key went to the edit.
TEST_F(FocusBoxTest, PlusTypedIntoThePageNameAfterSwitchingWindowsGoesIntoTheName)
{
    TMainForm* form = Open();
    HWND other = CreatePlainWindow("other", 700, 620, 200, 120);
    PumpMessages(100);
    SendClickIn(form->PageNameEdit->Handle(), 5, 5);
    PumpMessages(30);
    SendTitleBarClick(other);
    PumpMessages(100);
    // Without a real switch the rest would pass and prove nothing.
    ASSERT_EQ(other, GetActiveWindow());
    SendTitleBarClick(form->Handle());
    PumpMessages(100);
    // Moves the caret behind "Page 1", wherever the click had put it.
    SendKeyPress(VK_END);
    SendKeyPress(VK_ADD);
    PumpMessages(30);
    EXPECT_EQ("Page 1+", form->PageNameEdit->Text());
    EXPECT_EQ(56, ThumbWidth);  // no zoom
    DestroyWindow(other);
}

TEST_F(FocusBoxTest, AGridKeepsTheFocusAndItsTitleBarAfterAMessageBox)
{
    WriteLibraries({{"Wood", 3}});
    TMainForm* form = Open();
    ClickLibraryCheck("Wood");
    ASSERT_EQ(1u, Grids.size());
    TMatGrid* grid = Grids[0];
    // Below the title row, so the click lands among the materials.
    SendClickIn(grid->Handle(), 20, TitleRowHeight + 20);
    PumpMessages(100);
    ASSERT_TRUE(grid->Focused());
    // A yellow title bar is the mark of the grid with the focus; checking it here makes the same
    // check after the box meaningful.
    ASSERT_EQ(clYellow, PixelOf(grid, 150, 2));
    // Without the hook a real box appears, which can take the focus away.
    SetMessageHook(nullptr);
    // Has to be arranged before the click, because the box runs its own message loop inside Press
    // until it is answered.
    DuringTheWait([] { SendKeyPress(VK_RETURN); });
    Press(form->DeletePageButton);  // "Cannot delete last page."
    PumpMessages(100);
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(clYellow, PixelOf(grid, 150, 2));
}

TEST_F(FocusBoxTest, EveryBoxShowsExactlyItsButtonsAndAQuestionsTitleBarCancels)
{
    WriteLibraries({{"Wood", 1}});
    TMainForm* form = Open();
    ClickLibraryCheck("Wood");
    SetMessageHook(nullptr);
    struct TBox {
        std::string Text;
        std::vector<std::string> Buttons;
    };
    // Answers the next box: the close button of a question, Enter for an information.
    auto answerNextBox = [](TBox& seen) {
        // Runs while the box is open and fills the caller's object by reference, so that object
        // must live until the box has closed.
        DuringTheWait([&seen] {
            HWND box = GetActiveWindow();
            // Collects every child window, not just buttons, so an extra control of any kind would
            // fail the comparison too.
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                seen.Buttons.push_back(WindowCaption(c));
            seen.Text = WindowCaption(box);
            // Two children mean a Yes/No question.
            if (seen.Buttons.size() == 2)
                SendClick(CloseButton(box));
            else
                SendKeyPress(VK_RETURN);
        });
    };
    const std::vector<std::string> yesNo{"&Yes", "&No"}, ok{"OK"};

    TBox lastPage;
    answerNextBox(lastPage);
    Press(form->DeletePageButton);
    EXPECT_EQ(ok, lastPage.Buttons);

    // A second page is needed, since the last one brings up the information instead of the
    // question.
    Press(form->NewPageButton);
    TBox deletePage;
    answerNextBox(deletePage);
    Press(form->DeletePageButton);
    EXPECT_EQ(yesNo, deletePage.Buttons);
    EXPECT_EQ(2u, Pages.size());  // cancelled

    // Marks the library as changed, so that closing asks whether to save.
    Repository->Items(0)->FModified = true;
    TBox saveChanges;
    answerNextBox(saveChanges);
    Close();
    PumpMessages(100);
    EXPECT_EQ(yesNo, saveChanges.Buttons);
    EXPECT_EQ(form, Form());  // the window stays open
    for (const TBox* box : {&lastPage, &deletePage, &saveChanges})
        EXPECT_EQ(ApplicationTitle, box->Text);
}

}  // namespace
