// A form's focus, enabled controls, cursors, edit colours and key events
// under Wine, driven by the user's keys and mouse through SendInput.
#include "tests/common/UserInput.h"
#include "tests/toolkit/PlaceControl.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/StdCtrls.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pixels a window shows on the screen, as RGB values, rows top first.
struct TShot {
    int Width = 0, Height = 0;
    std::vector<TColor> Pixels;
    TColor At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    int Count(const std::function<bool(TColor)>& wanted, const RECT& area) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += wanted(At(x, y)) ? 1 : 0;
        return n;
    }
};

TShot Photograph(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages(50);
    TShot shot;
    RECT r;
    GetClientRect(window, &r);
    shot.Width = r.right;
    shot.Height = r.bottom;
    TBitmap bitmap(shot.Width, shot.Height, pf24bit);
    HDC dc = GetDC(window);
    {
        TBitmapCanvas canvas(bitmap);
        BitBlt(canvas.Handle(), 0, 0, shot.Width, shot.Height, dc, 0, 0, SRCCOPY);
    }
    ReleaseDC(window, dc);
    for (int y = 0; y < shot.Height; ++y) {
        auto* row = static_cast<const uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < shot.Width; ++x)
            shot.Pixels.push_back(RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]));
    }
    return shot;
}

bool IsBlack(TColor c)
{
    return c == clBlack;
}

class FocusTest : public testing::Test {
protected:
    void SetUp() override
    {
        Host = CreatePlainWindow("host", 700, 0, 300, 200);
        Form = std::make_unique<TForm>(nullptr);
        Form->SetCaption("form");
        Form->SetBounds(100, 100, 320, 240);
        Form->SetClientSize(300, 200);
    }
    void TearDown() override
    {
        Screen->SetCursor(crDefault);
        Form.reset();
        DestroyWindow(Host);
        PumpMessages(30);
    }

    template <typename T>
    T* Place(int x, int y, int w, int h, TWinControl* parent = nullptr)
    {
        return PlaceControl<T>(Form.get(), parent ? parent : Form.get(), x, y, w, h);
    }
    // Logs the form's OnEnter and OnExit events of a control.
    void Watch(TWinControl* control, const std::string& name)
    {
        control->OnEnter = [this, name](TObject*) { Events.push_back("enter " + name); };
        control->OnExit = [this, name](TObject*) { Events.push_back("exit " + name); };
    }
    void Show()
    {
        Form->ShowForm();
        PumpMessages(100);
    }

    HWND Host = nullptr;
    std::unique_ptr<TForm> Form;
    std::vector<std::string> Events;
};

TEST_F(FocusTest, ActiveControlGetsTheFocusBackWhenTheFormIsActivatedAgain)
{
    auto* first = Place<TEdit>(10, 10, 120, 22);
    auto* second = Place<TEdit>(10, 40, 120, 22);
    Watch(first, "first");
    Watch(second, "second");
    Show();
    SendClickIn(second->Handle(), 5, 5);
    PumpMessages(30);
    ASSERT_EQ(second->Handle(), GetFocus());
    EXPECT_EQ(second, Form->ActiveControl());
    SendTitleBarClick(Host);  // another window is activated
    PumpMessages(100);
    ASSERT_EQ(Host, GetActiveWindow());
    SendTitleBarClick(Form->Handle());
    PumpMessages(100);
    EXPECT_EQ(second->Handle(), GetFocus());
    SendKeyPress(VK_ADD);
    PumpMessages(30);
    EXPECT_EQ("+", second->Text());
    EXPECT_EQ((std::vector<std::string>{"enter second"}), Events);  // switching windows is no visit
    SendKeyPress(VK_TAB);
    PumpMessages(30);
    EXPECT_EQ(first->Handle(), GetFocus());
    EXPECT_EQ((std::vector<std::string>{"enter second", "exit second", "enter first"}), Events);
}

TEST_F(FocusTest, FocusComesBackAfterAMessageBox)
{
    Place<TEdit>(10, 10, 120, 22);
    auto* second = Place<TEdit>(10, 40, 120, 22);
    Watch(second, "second");
    Show();
    SendClickIn(second->Handle(), 5, 5);
    PumpMessages(30);
    DuringTheWait([] { SendKeyPress(VK_RETURN); });
    ShowMessage("Cannot delete last page.");
    PumpMessages(30);
    EXPECT_EQ(second->Handle(), GetFocus());
    EXPECT_EQ((std::vector<std::string>{"enter second"}), Events);
}

TEST_F(FocusTest, DisabledControlsIgnoreClicksAndKeys)
{
    auto* button = Place<TBitBtn>(10, 10, 80, 25);
    button->SetCaption("All");
    int buttonClicks = 0;
    button->OnClick = [&](TObject*) { ++buttonClicks; };
    auto* panel = Place<TPanel>(10, 50, 100, 60);
    int panelClicks = 0;
    panel->OnClick = [&](TObject*) { ++panelClicks; };
    auto* image = Place<TImage>(10, 10, 20, 20, panel);
    int imageClicks = 0;
    image->OnClick = [&](TObject*) { ++imageClicks; };
    auto* edit = Place<TEdit>(10, 130, 120, 22);
    Show();

    button->SetEnabled(false);
    image->SetEnabled(false);
    SendClickIn(button->Handle(), 20, 10);
    SendClickIn(panel->Handle(), 15, 15);  // on the image
    // What is posted to a disabled window is not input either.
    PostMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    PostMessageA(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    PumpMessages(30);
    EXPECT_EQ(0, buttonClicks);
    EXPECT_EQ(0, imageClicks);
    EXPECT_EQ(1, panelClicks);  // the parent has the click instead

    edit->SetEnabled(false);
    PostMessageA(edit->Handle(), WM_CHAR, 'x', 1);
    PumpMessages(30);
    EXPECT_EQ("", edit->Text());

    button->SetEnabled(true);
    image->SetEnabled(true);
    SendClickIn(button->Handle(), 20, 10);
    SendClickIn(panel->Handle(), 15, 15);
    PumpMessages(30);
    EXPECT_EQ(1, buttonClicks);
    EXPECT_EQ(1, imageClicks);
}

TEST_F(FocusTest, DisabledControlsPaintDisabled)
{
    auto* button = Place<TBitBtn>(10, 10, 80, 25);
    button->SetCaption("MMMM");
    auto* label = Place<TLabel>(10, 50, 80, 16);
    label->SetCaption("MMMM");
    Form->SetColor(clSilver);
    Show();
    const RECT caption{20, 6, 70, 19};  // inside the button's frame
    const RECT labelText{10, 50, 60, 62};
    EXPECT_GT(Photograph(button->Handle()).Count(IsBlack, caption), 10);
    EXPECT_GT(Photograph(Form->Handle()).Count(IsBlack, labelText), 10);
    button->SetEnabled(false);
    label->SetEnabled(false);
    EXPECT_EQ(0, Photograph(button->Handle()).Count(IsBlack, caption));
    EXPECT_EQ(0, Photograph(Form->Handle()).Count(IsBlack, labelText));
}

TEST_F(FocusTest, CursorOfTheControlUnderTheMouseUnlessTheScreenHasOne)
{
    auto* panel = Place<TPanel>(10, 10, 200, 100);
    panel->Cursor = crSizeWE;
    auto* image = Place<TImage>(100, 10, 40, 40, panel);
    image->Cursor = crHandPoint;
    Show();
    auto moveTo = [&](int x, int y) {
        SendMouseMove(ScreenPoint(panel->Handle(), x, y));
        PumpMessages(30);
    };
    moveTo(20, 50);
    EXPECT_EQ(CursorHandle(crSizeWE), GetCursor());
    moveTo(110, 20);
    EXPECT_EQ(CursorHandle(crHandPoint), GetCursor());
    Screen->SetCursor(crSizeNS);  // a drag sets it
    EXPECT_EQ(CursorHandle(crSizeNS), GetCursor());
    moveTo(20, 50);
    EXPECT_EQ(CursorHandle(crSizeNS), GetCursor());
    Screen->SetCursor(crDefault);
    EXPECT_EQ(CursorHandle(crSizeWE), GetCursor());
    {
        THourglass wait;
        moveTo(110, 20);
        EXPECT_EQ(CursorHandle(crHourGlass), GetCursor());
    }
    EXPECT_EQ(CursorHandle(crHandPoint), GetCursor());
}

TEST_F(FocusTest, EditShowsItsFontColourOnItsOwnOrItsParentsColour)
{
    auto* panel = Place<TPanel>(0, 0, 300, 100);
    panel->SetColor(clNavy);
    auto* red = Place<TEdit>(10, 10, 120, 24, panel);
    red->ParentColor = true;
    TFont font = red->Font();
    font.Height = 16;
    font.Color = clRed;
    red->SetFont(font);
    red->SetText("MMMMMM");
    auto* plain = Place<TEdit>(10, 50, 120, 24, panel);
    plain->SetText("MMMMMM");
    Show();
    TShot redShot = Photograph(red->Handle());
    TShot plainShot = Photograph(plain->Handle());
    RECT inside{2, 2, redShot.Width - 2, redShot.Height - 2};
    auto isNavy = [](TColor c) { return c == clNavy; };
    auto isRed = [](TColor c) { return GetRValue(c) > 200 && GetGValue(c) < 60; };
    auto isWhite = [](TColor c) { return c == clWhite; };
    EXPECT_GT(redShot.Count(isNavy, inside), inside.right * inside.bottom / 2);
    EXPECT_GT(redShot.Count(isRed, inside), 10);
    EXPECT_GT(plainShot.Count(isWhite, inside), inside.right * inside.bottom / 2);
    EXPECT_EQ(0, plainShot.Count(isRed, inside));
    red->SetEnabled(false);  // a disabled edit keeps its background
    EXPECT_GT(Photograph(red->Handle()).Count(isNavy, inside), inside.right * inside.bottom / 2);
}

// An edit whose own key handler turns letters into capitals.
class TCapitalsEdit : public TEdit {
public:
    explicit TCapitalsEdit(TComponent* owner) : TEdit(owner) {}

protected:
    void KeyPress(char& key) override
    {
        key = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
        TEdit::KeyPress(key);
    }
};

TEST_F(FocusTest, KeyHandlersAndEventsSeeKeysAndCanConsumeThem)
{
    auto* edit = Place<TCapitalsEdit>(10, 10, 120, 22);
    std::vector<WORD> downs;
    std::string presses;
    edit->OnKeyDown = [&](TObject*, WORD& key, int) { downs.push_back(key); };
    edit->OnKeyPress = [&](TObject*, char& key) {
        presses += key;
        if (key == 'X')
            key = 0;  // consumed
    };
    Form->KeyPreview = true;
    Form->OnKeyDown = [](TObject*, WORD& key, int) {
        if (key == VK_F2)
            key = 0;  // the form keeps this one
    };
    Show();
    SendClickIn(edit->Handle(), 5, 5);
    PumpMessages(30);
    for (WORD key : std::vector<WORD>{'A', 'X', VK_F2, 'C'})
        SendKeyPress(key);
    PumpMessages(30);
    EXPECT_EQ("AC", edit->Text());
    EXPECT_EQ("AXC", presses);
    EXPECT_EQ((std::vector<WORD>{'A', 'X', 'C'}), downs);
}

}  // namespace
