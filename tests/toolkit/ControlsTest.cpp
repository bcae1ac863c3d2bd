// The controls under Wine, driven by the messages a user's input produces.
#include "ui/toolkit/ComCtrls.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StdCtrls.h"

#include "tests/common/UserInput.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(50, 50, 300, 300);
        Form->SetClientSize(200, 100);
    }
    void TearDown() override
    {
        Form.reset();
        TPopupMenu::SetPopupHook(nullptr);
    }

    template <typename T>
    T* Make(TWinControl* parent, TAlign align = alNone)
    {
        auto* c = new T(Form.get());
        c->SetParent(parent);
        c->SetAlign(align);
        return c;
    }

    std::unique_ptr<TForm> Form;
};

TEST_F(ControlsTest, AlignPlacesChildrenInCreationOrder)
{
    auto* top = Make<TPanel>(Form.get(), alTop);
    top->SetHeight(10);
    auto* bottom = Make<TPanel>(Form.get(), alBottom);
    bottom->SetHeight(11);
    auto* right = Make<TPanel>(Form.get(), alRight);
    right->SetWidth(50);
    auto* rest = Make<TPanel>(Form.get(), alClient);
    Form->ShowForm();
    auto bounds = [](TControl* c) { return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}; };
    EXPECT_EQ((std::vector<int>{0, 0, 200, 10}), bounds(top));
    EXPECT_EQ((std::vector<int>{0, 89, 200, 11}), bounds(bottom));
    EXPECT_EQ((std::vector<int>{150, 10, 50, 79}), bounds(right));
    EXPECT_EQ((std::vector<int>{0, 10, 150, 79}), bounds(rest));
    right->Hide();
    EXPECT_EQ(200, rest->Width());
}

TEST_F(ControlsTest, WindowlessChildIsClickedThroughItsParent)
{
    auto* panel = Make<TPanel>(Form.get(), alClient);
    auto* image = new TImage(Form.get());
    image->SetParent(panel);
    image->SetBounds(10, 10, 16, 16);
    int clicks = 0, doubles = 0;
    image->OnClick = [&](TObject*) { ++clicks; };
    image->OnDblClick = [&](TObject*) { ++doubles; };
    Form->ShowForm();
    ClickIn(panel->Handle(), 15, 15);
    ClickIn(panel->Handle(), 40, 40);
    EXPECT_EQ(1, clicks);
    // Its corner pixels are the image's; the first pixel past each edge is the panel's.
    for (POINT inside : {POINT{10, 10}, POINT{25, 25}})
        ClickIn(panel->Handle(), inside.x, inside.y);
    EXPECT_EQ(3, clicks);
    for (POINT outside : {POINT{9, 15}, POINT{26, 15}, POINT{15, 9}, POINT{15, 26}})
        ClickIn(panel->Handle(), outside.x, outside.y);
    EXPECT_EQ(3, clicks);
    DoubleClickIn(panel->Handle(), 12, 12);
    EXPECT_EQ(1, doubles);
    EXPECT_EQ(4, clicks);  // the first click of the pair; the second release is none
}

TEST_F(ControlsTest, ScrollBoxStepsThirtyTwoAndStopsAtTheEnd)
{
    auto* box = Make<TScrollBox>(Form.get(), alClient);
    auto* content = new TPanel(Form.get());
    content->SetParent(box);
    content->SetBounds(0, 0, 150, 300);
    Form->ShowForm();
    int client = box->ClientHeight();
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(box->Handle(), SB_VERT, &info);
    EXPECT_EQ(299, info.nMax);
    EXPECT_EQ(client, static_cast<int>(info.nPage));
    // The content keeps its place; its window shows it from the position down.
    SendMessageA(box->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(32, box->Position());
    EXPECT_EQ(32, content->SliceTop());
    SendMessageA(box->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(300 - client, content->SliceTop());
    EXPECT_EQ(0, content->Top());
    content->SetHeight(50);  // content shorter than the view: back to the top
    EXPECT_EQ(0, box->Position());
    EXPECT_EQ(0, content->SliceTop());
}

TEST_F(ControlsTest, CheckListBoxSortsAndTogglesOnlyOnTheBox)
{
    auto* list = Make<TCheckListBox>(Form.get(), alClient);
    for (const char* name : {"wood", "Apple", "metal"})
        list->Add(name);
    int checks = 0;
    list->OnClickCheck = [&](TObject*) { ++checks; };
    Form->ShowForm();
    ASSERT_EQ(3, list->Count());
    EXPECT_EQ("Apple", list->Strings(0));
    EXPECT_EQ("metal", list->Strings(1));
    EXPECT_EQ("wood", list->Strings(2));
    RECT r = list->ItemRect(1);
    ClickIn(list->Handle(), 4, (r.top + r.bottom) / 2);
    EXPECT_TRUE(list->Checked(1));
    EXPECT_EQ(1, checks);
    ClickIn(list->Handle(), 60, (r.top + r.bottom) / 2);
    EXPECT_TRUE(list->Checked(1));
    EXPECT_EQ(1, checks);
    EXPECT_EQ(-1, list->ItemAtPos(5, 95));
}

TEST_F(ControlsTest, PopupHookSeesThePreparedMenuAndRunsOnlyUsableItems)
{
    auto* menu = new TPopupMenu(Form.get());
    int runs = 0;
    TMenuItem* item = menu->Add("Item", "old", [&](TObject*) { ++runs; });
    menu->OnPopup = [&](TObject*) { item->Caption = "new"; };
    std::string seen;
    TPopupMenu::SetPopupHook([&](TPopupMenu& m, POINT) {
        seen = m.Items()[0]->Caption;
        return m.Items()[0];
    });
    menu->Popup(10, 20);
    EXPECT_EQ("new", seen);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(10, TPopupMenu::LastPopupPoint().x);
    item->Enabled = false;
    menu->Popup(0, 0);
    EXPECT_EQ(1, runs);
}

TEST_F(ControlsTest, ClickedTabRaisesChangeButCodeDoesNot)
{
    auto* tabs = Make<TTabControl>(Form.get(), alTop);
    tabs->SetHeight(20);
    tabs->AddTab("One");
    tabs->AddTab("Two");
    int changes = 0;
    tabs->OnChange = [&](TObject*) { ++changes; };
    Form->ShowForm();
    EXPECT_EQ(0, tabs->TabIndex());
    tabs->SetTabIndex(1);
    EXPECT_EQ(0, changes);
    RECT r = tabs->TabRect(0);
    ClickIn(tabs->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(0, tabs->TabIndex());
    EXPECT_EQ(1, changes);
}

TEST_F(ControlsTest, SplitterDragResizesTheControlAbove)
{
    auto* above = Make<TPanel>(Form.get(), alTop);
    above->SetHeight(30);
    auto* splitter = Make<TSplitter>(Form.get(), alTop);
    splitter->SetHeight(4);
    auto* rest = Make<TPanel>(Form.get(), alClient);
    Form->ShowForm();
    SendMessageA(splitter->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 1));
    SendMessageA(splitter->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(5, 21));
    SendMessageA(splitter->Handle(), WM_LBUTTONUP, 0, At(5, 21));
    EXPECT_EQ(50, above->Height());
    EXPECT_EQ(50, splitter->Top());
    EXPECT_EQ(54, rest->Top());
    splitter->SetPosition(40);
    EXPECT_EQ(40, splitter->Top());
}

TEST_F(ControlsTest, KeyPreviewSeesCharactersBeforeTheEdit)
{
    auto* edit = Make<TEdit>(Form.get(), alTop);
    edit->SetHeight(20);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    Form->KeyPreview = true;
    Form->OnKeyPress = [](TObject*, char& key) {
        if (key == '+')
            key = 0;
    };
    Form->ShowForm();
    SendMessageA(edit->Handle(), WM_CHAR, '+', 0);
    SendMessageA(edit->Handle(), WM_CHAR, 'a', 0);
    EXPECT_EQ("a", edit->Text());
    EXPECT_EQ(1, changes);
    edit->SetText("xy");
    EXPECT_EQ(2, changes);
}

TEST_F(ControlsTest, ComboBoxSelectionFromTheListRaisesChangeWithItsText)
{
    auto* combo = Make<TComboBox>(Form.get(), alTop);
    combo->SetHeight(20);
    combo->Add("C:\\one");
    combo->Add("C:\\two");
    std::string seen;
    combo->OnChange = [&](TObject*) { seen = combo->Text(); };
    Form->ShowForm();
    SetForegroundWindow(Form->Handle());
    SetFocus(combo->Handle());
    // The down arrow in a closed drop-down box steps to the next item of the list.
    SendKeyPress(VK_DOWN);
    SendKeyPress(VK_DOWN);
    PumpMessages();
    EXPECT_EQ("C:\\two", seen);
}

class TProbeGrid : public TCustomGrid {
public:
    explicit TProbeGrid(TComponent* owner) : TCustomGrid(owner) {}
    int Draws = 0;
    int SelectedDraws = 0;

protected:
    void DrawCell(int, int, const RECT&, int state) override
    {
        ++Draws;
        if (state & gdSelected)
            ++SelectedDraws;
    }
};

TEST_F(ControlsTest, GridSelectsByPressDragAndShiftClick)
{
    auto* grid = Make<TProbeGrid>(Form.get(), alClient);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetDefaultColWidth(40);
    grid->SetDefaultRowHeight(30);
    grid->SetRowHeight(0, 14);
    Form->ShowForm();
    RECT cell = grid->CellRect(1, 1);
    EXPECT_EQ((RECT{40, 14, 80, 44}.top), cell.top);
    int col, row;
    ASSERT_TRUE(grid->MouseToCell(85, 50, col, row));
    EXPECT_EQ(2, col);
    EXPECT_EQ(2, row);
    // The first pixel of the first cell, the last pixel of the last cell, and
    // the first pixels past the cells.
    ASSERT_TRUE(grid->MouseToCell(0, 0, col, row));
    EXPECT_EQ(0, col);
    EXPECT_EQ(0, row);
    ASSERT_TRUE(grid->MouseToCell(159, 73, col, row));
    EXPECT_EQ(3, col);
    EXPECT_EQ(2, row);
    EXPECT_FALSE(grid->MouseToCell(160, 50, col, row));
    EXPECT_FALSE(grid->MouseToCell(85, 74, col, row));
    EXPECT_FALSE(grid->MouseToCell(-1, 50, col, row));
    EXPECT_FALSE(grid->MouseToCell(85, -1, col, row));
    SendMessageA(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(45, 20));
    SendMessageA(grid->Handle(), WM_MOUSEMOVE, MK_LBUTTON, At(125, 50));
    SendMessageA(grid->Handle(), WM_LBUTTONUP, 0, At(125, 50));
    EXPECT_EQ((TGridRect{1, 1, 3, 2}), grid->Selection());
    ClickIn(grid->Handle(), 5, 5);  // the title row selects nothing new
    EXPECT_EQ((TGridRect{1, 1, 3, 2}), grid->Selection());
    SendMessageA(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 20));
    SendMessageA(grid->Handle(), WM_LBUTTONUP, 0, At(5, 20));
    SendMessageA(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, At(45, 50));
    SendMessageA(grid->Handle(), WM_LBUTTONUP, MK_SHIFT, At(45, 50));
    EXPECT_EQ((TGridRect{0, 1, 1, 2}), grid->Selection());
    grid->Draws = grid->SelectedDraws = 0;
    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(12, grid->Draws);
    EXPECT_EQ(4, grid->SelectedDraws);
}

}  // namespace

namespace {

TEST(ButtonClick, OneMouseClickIsOneClick)
{
    TForm form(nullptr);
    form.SetClientSize(100, 50);
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 60, 20);
    button->SetCaption("All");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form.ShowForm();
    ClickIn(button->Handle(), 5, 5);
    EXPECT_EQ(1, clicks);
}

}  // namespace

namespace {

TEST(Hourglass, HeldForItsScopeOnEveryWayOut)
{
    EXPECT_EQ(0, THourglass::Depth());
    try {
        THourglass outer;
        THourglass inner;
        EXPECT_EQ(2, THourglass::Depth());
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(0, THourglass::Depth());
}

}  // namespace

namespace {

TEST(Hints, WindowedAndWindowlessControlsRegisterTheirHintsAndTakeNewTexts)
{
    TForm form(nullptr);
    form.ShowHint = true;
    form.SetClientSize(100, 50);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 16, 16);
    image->Hint = "Quillmere Help";
    auto* edit = new TEdit(&form);
    edit->Hint = "Page Name";
    edit->SetParent(&form);
    edit->SetBounds(20, 0, 60, 20);
    form.ShowForm();
    HWND tips = form.HintWindow();
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(2, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
    auto imageTip = [&] {
        char text[80] = {};
        TOOLINFOA info = {};
        info.cbSize = TTTOOLINFOA_V1_SIZE;
        info.hwnd = form.Handle();
        info.uId = reinterpret_cast<UINT_PTR>(image);
        info.lpszText = text;
        SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
        return std::string(text);
    };
    EXPECT_EQ("Quillmere Help", imageTip());
    image->SetHint("Audition Help");  // the tooltip shows the new text
    EXPECT_EQ("Audition Help", imageTip());
    EXPECT_EQ(2, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
    delete image;
    EXPECT_EQ(1, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
    delete edit;
    EXPECT_EQ(0, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
}

TEST(Hints, ControlsMadeAndDestroyedUnderALivingFormLeaveNoToolsBehind)
{
    TForm form(nullptr);
    form.ShowHint = true;
    form.SetClientSize(200, 100);
    auto* panel = PlaceControl<TPanel>(&form, &form, 0, 0, 200, 100);
    form.ShowForm();
    HWND tips = form.HintWindow();
    ASSERT_NE(nullptr, tips);
    for (int i = 0; i < 5; ++i) {
        auto* edit = PlaceControl<TEdit>(&form, panel, 4, 4, 80, 20);
        edit->SetHint("Page Name");
        auto* image = PlaceControl<TImage>(&form, panel, 90, 4, 16, 16);
        image->SetHint("Quillmere Help");
        ASSERT_EQ(2, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
        delete edit;
        delete image;
        EXPECT_EQ(0, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0)) << "round " << i + 1;
        // The panel lives on without them: nothing of theirs is left to paint or click.
        EXPECT_TRUE(panel->Controls().empty()) << "round " << i + 1;
        EXPECT_EQ(nullptr, panel->ControlAtPos(95, 8));
    }
    // A child destroyed together with its parent panel takes its tool too.
    auto* inner = PlaceControl<TPanel>(&form, panel, 0, 40, 100, 40);
    PlaceControl<TEdit>(&form, inner, 4, 4, 80, 20)->SetHint("Page Name");
    ASSERT_EQ(1, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
    delete inner;
    EXPECT_EQ(0, SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
}

TEST(GridKeys, ArrowKeysMoveAndShiftArrowsExtend)
{
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* grid = new TCustomGrid(&form);
    grid->SetParent(&form);
    grid->SetAlign(alClient);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    form.ShowForm();
    grid->SetSelection(TGridRect{0, 1, 0, 1});
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ((TGridRect{1, 1, 1, 1}), grid->Selection());
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ((TGridRect{1, 1, 1, 2}), grid->Selection());
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_UP, 0);
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ((TGridRect{1, 1, 1, 1}), grid->Selection());
}

}  // namespace

namespace {

// A windowless control that writes down the mouse events it gets, in order.
class TMouseLog : public TGraphicControl {
public:
    explicit TMouseLog(TComponent* owner) : TGraphicControl(owner) {}
    std::vector<std::string> Events;
    void MouseDown(TMouseButton, int shift, int x, int y) override
    {
        Events.push_back(std::string(shift & ssDouble ? "double down " : "down ") + At(x, y));
    }
    void MouseMove(int, int x, int y) override { Events.push_back("move " + At(x, y)); }
    void MouseUp(TMouseButton, int, int x, int y) override { Events.push_back("up " + At(x, y)); }
    void Click() override { Events.push_back("click"); }
    void DblClick() override { Events.push_back("dblclick"); }

private:
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

class WindowlessMouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(60, 60, 200, 150);
        Form->SetClientSize(160, 100);
        Log = new TMouseLog(Form.get());
        Log->SetParent(Form.get());
        Log->SetBounds(20, 30, 40, 20);
        SendMouseMove(POINT{400, 400});  // the pointer away from where the form shows
        Form->ShowForm();
        PumpMessages(50);
        // Under Wine a form shown where the pointer of an earlier test once was
        // may hear a move there; the tests start from what their own input does.
        Log->Events.clear();
    }
    void TearDown() override
    {
        SendMouse(ScreenPoint(Form->Handle(), 150, 90), 0);
        Form.reset();
        PumpMessages(30);
    }
    // A user's pointer at a client point of the form, with a button going down or up.
    void Mouse(int x, int y, DWORD buttons = 0)
    {
        SendMouse(ScreenPoint(Form->Handle(), x, y), buttons);
        PumpMessages(30);
    }

    std::unique_ptr<TForm> Form;
    TMouseLog* Log = nullptr;
};

TEST_F(WindowlessMouseTest, ThePressedControlHasTheMouseUntilTheRelease)
{
    Mouse(25, 35);
    Mouse(25, 35, MOUSEEVENTF_LEFTDOWN);
    Mouse(-30, 35);  // outside the form
    Mouse(30, 40, MOUSEEVENTF_LEFTUP);
    Mouse(-30, 35);
    std::vector<std::string> expected{"move 5,5", "down 5,5", "move -50,5", "move 10,10", "up 10,10", "click"};
    EXPECT_EQ(expected, Log->Events);
    Sleep(GetDoubleClickTime() + 50);  // the next press is no double click
    Mouse(25, 35);
    Log->Events.clear();
    Mouse(25, 35, MOUSEEVENTF_LEFTDOWN);
    Mouse(-30, 35, MOUSEEVENTF_LEFTUP);  // released away from the control: no click
    EXPECT_EQ((std::vector<std::string>{"down 5,5", "move -50,5", "up -50,5"}), Log->Events);
    // Released on the control's last pixel, a press is a click; on the first
    // pixel past its right or bottom edge it is none.
    for (auto [x, y, clicks] : {std::tuple{59, 49, 1}, std::tuple{60, 35, 0}, std::tuple{25, 50, 0}}) {
        Sleep(GetDoubleClickTime() + 50);
        Log->Events.clear();
        Mouse(25, 35, MOUSEEVENTF_LEFTDOWN);
        Mouse(x, y, MOUSEEVENTF_LEFTUP);
        EXPECT_EQ(clicks, std::count(Log->Events.begin(), Log->Events.end(), "click")) << x << "," << y;
    }
}

TEST_F(WindowlessMouseTest, AnotherWindowTakingTheMouseEndsTheHold)
{
    Mouse(25, 35, MOUSEEVENTF_LEFTDOWN);
    HWND other = CreatePlainWindow("other", 400, 60, 100, 100);
    SetCapture(other);  // a message box, say, during the press
    ReleaseCapture();
    Mouse(-30, 35, MOUSEEVENTF_LEFTUP);  // the form no longer hears the release
    Log->Events.clear();
    Mouse(120, 80, MOUSEEVENTF_LEFTDOWN);  // beside the control: it hears nothing
    Mouse(120, 80, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Log->Events.empty());
    DestroyWindow(other);
}

// The double click comes on the second press, before that press is handled,
// and the release after it makes no click: a handler of both sees each one.
TEST_F(WindowlessMouseTest, DoubleClickComesBeforeItsPressAndItsReleaseIsNoClick)
{
    Mouse(25, 35);
    Log->Events.clear();
    SendMouse(ScreenPoint(Form->Handle(), 25, 35), MOUSEEVENTF_LEFTDOWN);
    SendMouse(ScreenPoint(Form->Handle(), 25, 35), MOUSEEVENTF_LEFTUP);
    SendMouse(ScreenPoint(Form->Handle(), 25, 35), MOUSEEVENTF_LEFTDOWN);
    SendMouse(ScreenPoint(Form->Handle(), 25, 35), MOUSEEVENTF_LEFTUP);
    PumpMessages(50);
    std::vector<std::string> expected{"down 5,5", "up 5,5", "click", "dblclick", "double down 5,5", "up 5,5"};
    EXPECT_EQ(expected, Log->Events);
}

// Only the left button double-clicks, as only it clicks: the second press of
// another button is a press marked double, on a windowless control and on a
// window alike.
TEST_F(WindowlessMouseTest, OnlyTheLeftButtonDoubleClicks)
{
    int formDoubles = 0;
    Form->OnDblClick = [&formDoubles](TObject*) { ++formDoubles; };
    for (const TMouseButtonInput& button : {RightButton, MiddleButton, LeftButton}) {
        SCOPED_TRACE(button.Name);
        const bool left = button.Down == LeftButton.Down;
        Sleep(GetDoubleClickTime() + 50);  // a pair of its own, not the end of the last one
        Mouse(25, 35);
        Log->Events.clear();
        SendDoubleClick(ScreenPoint(Form->Handle(), 25, 35), button);
        PumpMessages(50);
        const std::vector<std::string> expected =
            left ? std::vector<std::string>{"down 5,5", "up 5,5", "click", "dblclick", "double down 5,5", "up 5,5"}
                 : std::vector<std::string>{"down 5,5", "up 5,5", "double down 5,5", "up 5,5"};
        EXPECT_EQ(expected, Log->Events);
        Sleep(GetDoubleClickTime() + 50);
        SendDoubleClick(ScreenPoint(Form->Handle(), 120, 80), button);  // beside the control: the form's own
        PumpMessages(50);
        EXPECT_EQ(left ? 1 : 0, formDoubles);
    }
}

}  // namespace
