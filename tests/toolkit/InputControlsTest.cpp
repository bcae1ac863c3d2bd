// Check boxes, radio groups, track bars, up-down buttons, the draw grid and
// the picture with a shape over it, driven by mouse and key input.
#include "ui/toolkit/ComCtrls.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StdCtrls.h"

#include "tests/common/UserInput.h"
#include "tests/toolkit/PlaceControl.h"
#include "tests/ui_main/ScreenShot.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <memory>
#include <vector>

namespace {

// Gives each test its own form, which stays unshown until Show(), so controls get their ranges,
// items and handlers first. The tests hold plain pointers from Make() and delete none of them, so
// such a pointer is of use only while Form lives.
class InputControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 400, 340);
        Form->SetClientSize(389, 265);
    }

    template <typename T>
    T* Make(int left, int top, int width, int height, TWinControl* parent = nullptr)
    {
        return PlaceControl<T>(Form.get(), parent ? parent : Form.get(), left, top, width, height);
    }

    // UpdateWindow has the form paint at once instead of waiting for the queue; pumping then
    // handles what the showing has queued, so input and pixel checks start from a settled window.
    void Show()
    {
        Form->ShowForm();
        UpdateWindow(Form->Handle());
        PumpMessages(50);
    }

    std::unique_ptr<TForm> Form;
};

// Looks at direct children only and compares the whole text, so "Texture" does not find "Texture +
// Bump". Returns null when no child matches. The buffer holds 63 characters and the end mark, so a
// longer text is never matched.
HWND ChildWithText(HWND parent, const std::string& text)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char buffer[64] = {};
        GetWindowTextA(child, buffer, sizeof buffer);
        if (text == buffer)
            return child;
    }
    return nullptr;
}

TEST_F(InputControlsTest, CheckBoxFollowsClicksAndTheSpaceKey)
{
    auto* box = Make<TCheckBox>(10, 10, 150, 17);
    box->SetCaption("Preserve Aspect Ratio");
    box->SetChecked(true);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    Show();
    EXPECT_TRUE(box->Checked());
    ClickIn(box->Handle(), 6, 8);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(1, clicks);
    // The space key goes to the focused window, so the test stops here if the click did not focus
    // the box.
    ASSERT_EQ(box->Handle(), GetFocus());
    PressKey(VK_SPACE);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(2, clicks);
    box->SetChecked(true);  // no change: no click
    box->SetChecked(false);
    // A change made in code counts as a click too: two from the user's input and one from
    // SetChecked(false).
    EXPECT_EQ(3, clicks);
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(box->Handle(), BM_GETCHECK, 0, 0));
    SaveScreenShot(Form->Handle(), "toolkit_check_box");
}

TEST_F(InputControlsTest, RadioGroupChoosesTheClickedItemOnly)
{
    auto* group = Make<TRadioGroup>(10, 10, 120, 80);
    group->SetCaption("Import Images As");
    group->SetItems({"Texture", "Bump", "Texture + Bump"});
    group->SetItemIndex(0);
    int clicks = 0;
    // Attached after the first choice is made, so that SetItemIndex(0) cannot be counted and the
    // clicks start from 0.
    group->OnClick = [&](TObject*) { ++clicks; };
    Show();
    HWND bump = ChildWithText(group->Handle(), "Bump");
    ASSERT_NE(nullptr, bump);
    RECT r;
    GetClientRect(bump, &r);
    // Half the client height hits the button whatever height the group gave it.
    ClickIn(bump, 6, r.bottom / 2);
    EXPECT_EQ(1, group->ItemIndex());
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(ChildWithText(group->Handle(), "Texture"), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_CHECKED, SendMessageA(bump, BM_GETCHECK, 0, 0));
    ClickIn(bump, 6, r.bottom / 2);  // the chosen item again changes nothing
    EXPECT_EQ(1, clicks);
    // The three buttons share the frame below the caption, in item order.
    RECT first, last;
    GetWindowRect(ChildWithText(group->Handle(), "Texture"), &first);
    GetWindowRect(ChildWithText(group->Handle(), "Texture + Bump"), &last);
    EXPECT_LT(first.top, last.top);
    POINT bottom{last.left, last.bottom};
    // The window rectangle is in screen coordinates; the 80 below is the height of the group, so
    // the point has to be converted before the two are compared.
    ScreenToClient(group->Handle(), &bottom);
    EXPECT_LE(bottom.y, 80);
    group->SetItemIndex(2);
    // One from the click on "Bump", none from its repetition, one from the change made in code.
    EXPECT_EQ(2, clicks);
    EXPECT_EQ(BST_CHECKED, SendMessageA(ChildWithText(group->Handle(), "Texture + Bump"), BM_GETCHECK, 0, 0));
    SaveScreenShot(Form->Handle(), "toolkit_radio_group");
}

TEST_F(InputControlsTest, VerticalTrackBarMovesByKeysAndByClicksBesideTheThumb)
{
    auto* bar = Make<TTrackBar>(10, 10, 30, 150);
    bar->Orientation = trVertical;
    bar->SetRange(0, 100);
    bar->SetFrequency(10);
    bar->SetPosition(60);
    Show();
    LONG style = GetWindowLongA(bar->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & TBS_VERT);
    // TBS_RIGHT is zero, so this holds just when neither TBS_LEFT nor TBS_BOTH is set.
    EXPECT_EQ(TBS_RIGHT, style & (TBS_RIGHT | TBS_LEFT | TBS_BOTH));
    // A tick at each 10 from 0 to 100, with both ends counted, makes eleven.
    EXPECT_EQ(11, SendMessageA(bar->Handle(), TBM_GETNUMTICS, 0, 0));
    RECT thumb;
    SendMessageA(bar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The thumb of a vertical bar moves only up and down, so this x also serves for the later
    // click.
    int x = (thumb.left + thumb.right) / 2;
    ClickIn(bar->Handle(), x, (thumb.top + thumb.bottom) / 2);  // on the thumb: no move
    EXPECT_EQ(60, bar->Position());
    ASSERT_EQ(bar->Handle(), GetFocus());
    PressKey(VK_DOWN);  // down the bar is towards Max
    EXPECT_EQ(61, bar->Position());
    // Page Down moves by a page, which is 2 here: 61 becomes 63. The click above the thumb goes
    // back by the same page, from 62 to 60.
    PressKey(VK_NEXT);
    EXPECT_EQ(63, bar->Position());
    PressKey(VK_UP);
    EXPECT_EQ(62, bar->Position());
    // The thumb has moved along with the position, so its rectangle is fetched again before aiming
    // above it.
    SendMessageA(bar->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    ClickIn(bar->Handle(), x, thumb.top - 10);  // above the thumb: a page towards Min
    EXPECT_EQ(60, bar->Position());
    PressKey(VK_END);
    EXPECT_EQ(100, bar->Position());
    // A position beyond Max is not refused but cut to Max.
    bar->SetPosition(250);
    EXPECT_EQ(100, bar->Position());
    SaveScreenShot(Form->Handle(), "toolkit_track_bar");
}

TEST_F(InputControlsTest, UpDownStepsItsEditByArrowsAndKeysWithinItsRange)
{
    auto* edit = Make<TEdit>(10, 10, 60, 21);
    auto* spin = Make<TUpDown>(70, 10, 16, 21);
    spin->SetRange(1, 10000);
    spin->SetPosition(1);
    spin->SetAssociate(edit);
    Show();
    // The test gave the edit no text; the "1" comes from the position of the up-down it is
    // associated with.
    EXPECT_EQ("1", edit->Text());
    RECT r;
    GetClientRect(spin->Handle(), &r);
    ClickIn(spin->Handle(), r.right / 2, r.bottom / 4);  // the upper arrow
    EXPECT_EQ(2, spin->Position());
    EXPECT_EQ("2", edit->Text());
    // Three quarters down is the lower arrow. The first click goes from 2 to 1 and the second
    // finds the position already at Min.
    ClickIn(spin->Handle(), r.right / 2, r.bottom * 3 / 4);
    ClickIn(spin->Handle(), r.right / 2, r.bottom * 3 / 4);
    EXPECT_EQ(1, spin->Position());  // no wrap below Min
    ClickIn(edit->Handle(), 5, 5);
    ASSERT_EQ(edit->Handle(), GetFocus());
    // The focus is in the edit, yet its arrow keys step the up-down: 1 to 2 to 3.
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(3, spin->Position());
    EXPECT_EQ("3", edit->Text());
    // Clears the edit as a user would, from its end backwards. Six Backspaces cover the longest
    // text met here, "twelve"; those left over find an empty edit and do nothing.
    auto retype = [](const std::string& text) {
        PressKey(VK_END);
        for (int i = 0; i < 6; ++i)
            PressKey(VK_BACK);
        TypeText(text);
    };
    retype("250");
    EXPECT_EQ("250", edit->Text());
    EXPECT_EQ(250, spin->Position());
    retype("twelve");
    // Text that is no number leaves the last position standing.
    EXPECT_EQ(250, spin->Position());
    retype("20000");  // beyond Max: the last position stays
    EXPECT_EQ(250, spin->Position());
    // Set from code, a value beyond Max is cut to 10000, while the same value typed above was
    // ignored.
    spin->SetPosition(20000);
    EXPECT_EQ(10000, spin->Position());
    EXPECT_EQ("10000", edit->Text());
    SaveScreenShot(Form->Handle(), "toolkit_up_down");
}

TEST_F(InputControlsTest, DrawGridDrawsCellsThroughItsHandlerAndReportsTheReleasedCell)
{
    auto* grid = Make<TDrawGrid>(10, 10, 275, 246);
    // Without fixed rows, row 0 is an ordinary cell row and the handler is called for nine cells.
    grid->SetFixedRows(0);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetDefaultColWidth(90);
    // Three columns of 90 and three rows of 80 fill 270 by 240, so a strip from x 270 on belongs
    // to no cell.
    grid->SetDefaultRowHeight(80);
    std::vector<RECT> drawn;
    grid->OnDrawCell = [&](TObject* sender, int col, int row, const RECT& rect, int) {
        EXPECT_EQ(grid, sender);
        drawn.push_back(rect);
        // The color names the cell: red grows by 80 a column and green by 80 a row, so one pixel
        // tells which cell was painted there. Column 2, row 1 gives 200, 120.
        grid->Canvas()->Brush.Color = RGB(40 + 80 * col, 40 + 80 * row, 10);
        grid->Canvas()->FillRect(rect);
    };
    std::vector<POINT> released;
    grid->OnMouseUp = [&](TObject*, TMouseButton button, int, int x, int y) {
        released.push_back(POINT{x, y});
        // The release is already stored when the size is read, so the first one must be the left
        // button and the second the right.
        EXPECT_EQ(released.size() == 2 ? mbRight : mbLeft, button);
    };
    Show();
    // Showing the form has drawn cells already; only those of the forced redraw are to be counted.
    // RDW_UPDATENOW has them painted before RedrawWindow returns.
    drawn.clear();
    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(9u, drawn.size());
    // Index 4 of nine is the middle cell, column 1 and row 1, whether the grid goes by rows or by
    // columns.
    EXPECT_EQ(90, drawn[4].left);
    EXPECT_EQ(80, drawn[4].top);
    EXPECT_EQ(180, drawn[4].right);
    {
        TWindowCanvas screen(grid->Handle());
        EXPECT_EQ(RGB(200, 120, 10), GetPixel(screen.Handle(), 185, 85));    // column 2, row 1
        EXPECT_EQ(RGB(40, 200, 10), GetPixel(screen.Handle(), 89, 239));     // column 0, row 2
        EXPECT_EQ(ColorToRGB(clBtnFace), GetPixel(screen.Handle(), 272, 100));  // beside the cells
    }
    // x 100 lies in column 1 (90 to 179) and y 170 in row 2 (160 to 239). The second click, with
    // the right button, lands beside the cells at x 272.
    ClickIn(grid->Handle(), 100, 170);
    ClickIn(grid->Handle(), 272, 30, true);
    ASSERT_EQ(2u, released.size());
    int col, row;
    EXPECT_TRUE(grid->MouseToCell(released[0].x, released[0].y, col, row));
    EXPECT_EQ(1, col);
    EXPECT_EQ(2, row);
    EXPECT_FALSE(grid->MouseToCell(released[1].x, released[1].y, col, row));
    SaveScreenShot(Form->Handle(), "toolkit_draw_grid");
}

TEST_F(InputControlsTest, ShapeOverAnAutoSizedPictureFramesItAndTakesItsReleases)
{
    auto* image = Make<TImage>(2, 2, 10, 10);
    image->Picture.SetSize(120, 123, pf24bit);
    {
        // The block ends the canvas before the image is sized from the picture.
        TBitmapCanvas c(image->Picture);
        c.Brush.Color = clNavy;
        c.FillRect(RECT{0, 0, 120, 123});
    }
    image->SetAutoSize(true);
    EXPECT_EQ(120, image->Width());
    EXPECT_EQ(123, image->Height());
    // The same corner and size as the image after its automatic sizing from 10 by 10, so the two
    // cover each other exactly.
    auto* shape = Make<TShape>(2, 2, 120, 123);
    shape->Brush.Style = bsClear;
    int imageUps = 0;
    std::vector<TMouseButton> shapeUps;
    image->OnMouseUp = [&](TObject*, TMouseButton, int, int, int) { ++imageUps; };
    shape->OnMouseUp = [&](TObject*, TMouseButton button, int, int, int) { shapeUps.push_back(button); };
    Show();
    {
        TWindowCanvas screen(Form->Handle());
        EXPECT_EQ(clBlack, GetPixel(screen.Handle(), 2, 2));     // the shape's pen
        // The last column of the shape: 2 + 120 - 1 = 121.
        EXPECT_EQ(clBlack, GetPixel(screen.Handle(), 121, 60));
        EXPECT_EQ(clNavy, GetPixel(screen.Handle(), 60, 60));    // the picture through the clear brush
    }
    // The clicks go to the form's own window at a point both controls cover. The clear brush lets
    // the picture be seen but does not let the releases through to it.
    ClickIn(Form->Handle(), 60, 60);
    ClickIn(Form->Handle(), 60, 60, true);
    EXPECT_EQ((std::vector<TMouseButton>{mbLeft, mbRight}), shapeUps);
    EXPECT_EQ(0, imageUps);
    SaveScreenShot(Form->Handle(), "toolkit_shape_over_picture");
}

}  // namespace
