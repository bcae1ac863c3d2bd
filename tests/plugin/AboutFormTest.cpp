// The about box as the host's right click makes it, driven with real mouse
// input: the link and the picture reach the shell's hook, the layout, fonts,
// colours, cursors and hint, and closing that only hides the box.
#include "plugin/AboutForm.h"
#include "plugin/ProductPicture.h"
#include "tests/common/UserInput.h"
#include "tests/plugin/PluginSession.h"
#include "tests/ui_main/ScreenShot.h"
#include "ui/toolkit/Dialogs.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Each test starts a plugin session, registers the about form and calls the host's right-click
// entry, which leaves the form in MyAboutForm. Mouse and key input is then sent at screen
// positions worked out from client points, and messages are pumped so that the box handles it
// before anything is checked. A shell hook collects what the box asks to open in Requests, which
// the tests count and clear between steps. The other tests read control properties, window styles,
// screen pixels, the cursor and the tooltip. The hook must be in place before input is sent and
// gone before the fixture is destroyed.
extern "C" void tsxOnRightClick();

namespace {

// Fills the main form's place in the TTsxPlug call and adds nothing to its base, so the about form
// is the only one with content here.
class TNoMainForm : public TTsxForm {
public:
    explicit TNoMainForm(TComponent* owner) : TTsxForm(owner) {}
};

// Client points of the box.
const POINT OnLink{214, 72};
// The middle of the picture, which spans client (2, 2) to (122, 125).
const POINT OnPicture{62, 63};
const POINT OnTitle{214, 43};
// Right of the picture, which ends at x = 122, and below the link, which ends at y = 79, but still
// inside the 306 by 127 client area.
const POINT OffEverything{250, 110};

// Holds one freshly opened box per test. Form and Window stay the same through a test even when
// the box is closed, which the last test relies on.
class AboutBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        MainView = StartPluginSession();
        new TTsxPlug(ConstructForm<TNoMainForm>, &MainForm, "Quillmere", "Wendlecroft", 0,
                     ConstructForm<TMyAboutForm>, &MyAboutForm);
        // Records each request, so a test can tell one opening from none or two.
        SetShellHook([this](const TShellRequest& request) {
            Requests.push_back(request);
            return true;
        });
        tsxOnRightClick();
        // Gives null both when the right click made no form and when it made one of another class;
        // the assertion below then ends the set-up and the test body is not run.
        Form = dynamic_cast<TMyAboutForm*>(MyAboutForm);
        ASSERT_NE(nullptr, Form);
        Window = Form->Handle();
        // Paints at once what is still due, since some tests read pixels straight from the screen.
        UpdateWindow(Window);
        PumpMessages(50);
    }

    void TearDown() override
    {
        // These are screen coordinates, not client ones: the pointer is taken away from where this
        // test left it before the next box opens.
        SendMouseMove(POINT{1, 1});
        PumpMessages(20);
        // The hook holds this fixture's address, so it is removed before the session ends and the
        // fixture goes away.
        SetShellHook(nullptr);
        EndPluginSession(MainView);
    }

    POINT Screen(POINT client) { return ScreenPoint(Window, client.x, client.y); }

    // A press and a release through the system's input queue.
    void PressAndRelease(POINT down, POINT up, DWORD pressFlag, DWORD releaseFlag)
    {
        SendMouse(Screen(down), pressFlag);
        // The press is handled before the release is sent. With two different points this makes a
        // drag, which the picture tests use.
        PumpMessages(20);
        SendMouse(Screen(up), releaseFlag);
        PumpMessages(50);
    }

    // Counts everything in Requests, so the caller clears earlier requests first. A wrong count
    // returns from this helper before Requests[0] is read, but the calling test goes on.
    void ExpectOneOpenOfTheHomePage()
    {
        ASSERT_EQ(1u, Requests.size());
        const TShellRequest& r = Requests[0];
        EXPECT_EQ("open", r.Verb);
        EXPECT_EQ(MakerHomePage, r.File);
        EXPECT_EQ(Window, r.Owner);
        EXPECT_EQ("", r.Parameters);
        EXPECT_EQ("", r.Directory);
        EXPECT_EQ(SW_SHOWNORMAL, r.ShowCommand);
    }

    HWND MainView = nullptr;
    TMyAboutForm* Form = nullptr;
    HWND Window = nullptr;
    std::vector<TShellRequest> Requests;
};

TEST_F(AboutBoxTest, LeftClickOnTheLinkOpensTheHomePageOnce)
{
    PressAndRelease(OnLink, OnLink, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ExpectOneOpenOfTheHomePage();
    // From here the requests add up over three clicks, so the single check at the end covers the
    // right button, the title and the bare form.
    Requests.clear();
    PressAndRelease(OnLink, OnLink, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    PressAndRelease(OnTitle, OnTitle, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    PressAndRelease(OffEverything, OffEverything, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Requests.empty());
}

TEST_F(AboutBoxTest, ReleasingAnyButtonOverThePictureOpensTheHomePageOnce)
{
    struct TCase {
        const char* Button;
        DWORD Press, Release;
    };
    const TCase cases[] = {{"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                           {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                           {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        Requests.clear();
        PressAndRelease(OnPicture, OnPicture, c.Press, c.Release);
        ExpectOneOpenOfTheHomePage();
        // Dragged off the picture before the release: nothing opens.
        Requests.clear();
        // Only the release point differs from the case above, so this shows that the place of the
        // release decides.
        PressAndRelease(OnPicture, OffEverything, c.Press, c.Release);
        EXPECT_TRUE(Requests.empty());
    }
    // The picture's frame spans client (2, 2) to (122, 125): released on its
    // first or last pixel the press opens the page, one pixel past any edge not.
    for (POINT corner : {POINT{2, 2}, POINT{121, 124}}) {
        Requests.clear();
        PressAndRelease(OnPicture, corner, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ExpectOneOpenOfTheHomePage();
    }
    // Cleared once for all four releases: a request from any of them fails the check after the
    // loop.
    Requests.clear();
    for (POINT past : {POINT{1, 60}, POINT{60, 1}, POINT{122, 60}, POINT{60, 125}})
        PressAndRelease(OnPicture, past, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Requests.empty());
}

TEST_F(AboutBoxTest, DialogFrameClientAreaAndControlPlaces)
{
    char caption[64] = {};
    GetWindowTextA(Window, caption, sizeof caption);
    EXPECT_STREQ("About Quillmere...", caption);
    RECT client;
    GetClientRect(Window, &client);
    EXPECT_EQ(306, client.right);
    EXPECT_EQ(127, client.bottom);
    LONG style = GetWindowLongA(Window, GWL_STYLE), exStyle = GetWindowLongA(Window, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // Fails if even one of the three bits is set.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
    // Two separate relations: the window is owned by the host's main view, while the form object
    // is owned by Application.
    EXPECT_EQ(MainView, GetWindow(Window, GW_OWNER));
    EXPECT_EQ(Application, Form->Owner());

    struct TPlace {
        const char* Name;
        TControl* Control;
        RECT Bounds;
    };
    // Right and bottom are exclusive, so the picture is 122 - 2 = 120 wide and 125 - 2 = 123 high.
    // Both labels share a centre line: (128 + 301) / 2 and (132 + 297) / 2 are each 214.5.
    const TPlace places[] = {{"Image1", Form->Image1, {2, 2, 122, 125}},
                             {"Shape1", Form->Shape1, {2, 2, 122, 125}},
                             {"Label1", Form->Label1, {128, 31, 301, 55}},
                             {"UrlLabel", Form->UrlLabel, {132, 65, 297, 79}}};
    for (const TPlace& p : places) {
        SCOPED_TRACE(p.Name);
        EXPECT_EQ(p.Bounds.left, p.Control->Left());
        EXPECT_EQ(p.Bounds.top, p.Control->Top());
        EXPECT_EQ(p.Bounds.right, p.Control->Left() + p.Control->Width());
        EXPECT_EQ(p.Bounds.bottom, p.Control->Top() + p.Control->Height());
    }
    EXPECT_TRUE(Form->Image1->AutoSize());
    EXPECT_EQ(ProductPictureWidth, Form->Image1->Picture.Width());
    EXPECT_EQ(ProductPictureHeight, Form->Image1->Picture.Height());
}

TEST_F(AboutBoxTest, FontsColoursAndHint)
{
    struct TFontCase {
        const char* Name;
        const TFont& Font;
        int Height, Style;
        TColor Color;
    };
    // Styles are compared as whole flag sets, so an extra flag fails as well as a missing one.
    const TFontCase fonts[] = {{"form", Form->Font(), 12, 0, clWindowText},
                               {"Label1", Form->Label1->Font(), 21, fsBold | fsItalic, clWindowText},
                               {"UrlLabel", Form->UrlLabel->Font(), 11, fsUnderline, clPurple}};
    for (const TFontCase& f : fonts) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ("Arial", f.Font.Name);
        EXPECT_EQ(f.Height, f.Font.Height);
        EXPECT_EQ(f.Style, f.Font.Style);
        EXPECT_EQ(f.Color, f.Font.Color);
    }
    EXPECT_EQ("Quillmere 2.0", Form->Label1->Caption());
    EXPECT_EQ(MakerHomePage, Form->UrlLabel->Caption());
    EXPECT_EQ(taCenter, Form->Label1->Alignment);
    EXPECT_EQ(taCenter, Form->UrlLabel->Alignment);
    EXPECT_EQ(bsClear, Form->Shape1->Brush.Style);
    EXPECT_EQ("Go to Wendlecroft home page", Form->UrlLabel->Hint);
    EXPECT_TRUE(Form->ShowHint);
}

// What a client rectangle of the box shows on the screen.
struct TInk {
    // Left and Top start above any window coordinate and Right and Bottom below, so the first ink
    // pixel sets all four. Without ink they mean nothing, so Count is checked first.
    int Left = 1 << 20, Right = -1, Top = 1 << 20, Bottom = -1, Count = 0;
    std::vector<int> RowCounts;
};

// Scans a client rectangle pixel by pixel. The bounds come back in client coordinates with Right
// and Bottom exclusive, while RowCounts is indexed from the rectangle's own top.
TInk InkIn(HWND window, const RECT& r, const std::function<bool(COLORREF)>& isInk)
{
    TInk ink;
    ink.RowCounts.assign(r.bottom - r.top, 0);
    HDC dc = GetDC(window);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!isInk(GetPixel(dc, x, y)))
                continue;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x + 1);
            ink.Top = std::min(ink.Top, y);
            ink.Bottom = std::max(ink.Bottom, y + 1);
            ++ink.Count;
            ++ink.RowCounts[y - r.top];
        }
    ReleaseDC(window, dc);
    return ink;
}

TEST_F(AboutBoxTest, ScreenShowsThePictureFramedAndBothLabelsCentred)
{
    SaveScreenShot(Window, "about_box");
    std::vector<uint32_t> picture = RenderProductPicture();
    HDC dc = GetDC(Window);
    EXPECT_EQ(clBlack, GetPixel(dc, 2, 2));  // the shape's frame over the picture
    EXPECT_EQ(clBlack, GetPixel(dc, 121, 124));
    for (POINT p : {POINT{20, 20}, POINT{97, 38}, POINT{31, 90}, POINT{95, 96}, POINT{60, 61}}) {
        // The rendered picture keeps red in bits 16 to 23, whereas a COLORREF has it lowest, hence
        // the repacking. The image sits at (2, 2), so picture point (97, 38) is read at client
        // (99, 40).
        uint32_t rgb = picture[static_cast<size_t>(p.y) * ProductPictureWidth + p.x];
        EXPECT_EQ(RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF), GetPixel(dc, p.x + 2, p.y + 2))
            << p.x << "," << p.y;
    }
    ReleaseDC(Window, dc);

    // Each label's text starts where its measured width, centred, puts it.
    // (Wine draws Liberation Sans at 11 pixels a few pixels wider than it
    // measures it, so the link's ink reaches further right than left.)
    auto centredLeft = [&](TLabel* label) {
        HDC measure = GetDC(Window);
        // The text must be measured in the label's own font; the old one is put back before the
        // context is released.
        HGDIOBJ old = SelectObject(measure, label->Font().Handle());
        SIZE size{};
        GetTextExtentPoint32A(measure, label->Caption().c_str(), static_cast<int>(label->Caption().size()), &size);
        SelectObject(measure, old);
        ReleaseDC(Window, measure);
        // For example, text 101 wide in the link label starts at 132 + (165 - 101) / 2 = 164.
        return label->Left() + (label->Width() - size.cx) / 2;
    };
    TColor face = ColorToRGB(clBtnFace);
    TInk title = InkIn(Window, RECT{128, 31, 301, 55}, [&](COLORREF c) { return c != face; });
    ASSERT_GT(title.Count, 100);
    EXPECT_NEAR(centredLeft(Form->Label1), title.Left, 2);
    EXPECT_NEAR(title.Left - 128, 301 - title.Right, 2);
    EXPECT_GT(title.Right - title.Left, 110);  // 21-pixel bold letters

    TInk link = InkIn(Window, RECT{132, 65, 297, 79}, [&](COLORREF c) { return c != face; });
    // Counts exact purple only. Smoothed letter edges blend with the background and are ink but
    // not purple, so the check below asks for just over 60 percent.
    TInk purple = InkIn(Window, RECT{132, 65, 297, 79}, [](COLORREF c) { return c == clPurple; });
    ASSERT_GT(link.Count, 100);
    EXPECT_GT(purple.Count, link.Count * 6 / 10);
    EXPECT_NEAR(centredLeft(Form->UrlLabel), link.Left, 1);
    EXPECT_GT(link.Left - 132, 5);
    EXPECT_GT(297 - link.Right, 5);
    // The underline: one purple row as wide as the text.
    int widest = *std::max_element(purple.RowCounts.begin(), purple.RowCounts.end());
    // Letters leave gaps in a row, an underline does not: ink 120 wide needs a row of at least 108
    // purple pixels.
    EXPECT_GE(widest, (link.Right - link.Left) * 9 / 10);
}

TEST_F(AboutBoxTest, HandCursorOverThePictureAndTheLinkOnly)
{
    // The cursor changes only when the box handles the mouse move, so messages are pumped before
    // it is read. The four points alternate between hand and arrow, so a cursor that never changed
    // would fail.
    auto cursorAt = [&](POINT client) {
        SendMouseMove(Screen(client));
        PumpMessages(30);
        return GetCursor();
    };
    EXPECT_EQ(CursorHandle(crHandPoint), cursorAt(OnPicture));
    EXPECT_EQ(CursorHandle(crArrow), cursorAt(OnTitle));
    EXPECT_EQ(CursorHandle(crHandPoint), cursorAt(OnLink));
    EXPECT_EQ(CursorHandle(crArrow), cursorAt(OffEverything));
}

TEST_F(AboutBoxTest, RestingOnTheLinkShowsItsHint)
{
    HWND tips = Form->HintWindow();
    ASSERT_NE(nullptr, tips);
    // Two moves, both within the link, so the pointer really travels over it before it rests.
    SendMouseMove(Screen(POINT{OnLink.x - 2, OnLink.y}));
    PumpMessages(30);
    SendMouseMove(Screen(OnLink));
    // Waits for the tooltip's delay in up to 60 rounds of 50, stopping as soon as it shows.
    for (int i = 0; i < 60 && !IsWindowVisible(tips); ++i)
        PumpMessages(50);
    ASSERT_TRUE(IsWindowVisible(tips));
    char text[80] = {};
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // The tooltip copies its text into this buffer and is told no length, so the buffer must be
    // large enough; the expected hint needs 28 bytes with its terminator.
    info.lpszText = text;
    ASSERT_TRUE(SendMessageA(tips, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ("Go to Wendlecroft home page", text);
    SaveScreenShot(Window, "about_box_hint");
}

TEST_F(AboutBoxTest, ClosingOnlyHidesAndTheNextRightClickShowsTheSameBox)
{
    // Both ways a user closes a small window: its close button and Escape.
    const std::function<void()> closings[] = {
        [this] {
            POINT close = CloseButton(Window);
            // A failure here leaves only the lambda; the visibility check in the loop then fails
            // too, because nothing was closed.
            ASSERT_GE(close.x, 0);
            SendClick(close);
        },
        [] { SendKeyPress(VK_ESCAPE); },
    };
    for (const auto& close : closings) {
        close();
        PumpMessages(50);
        EXPECT_FALSE(IsWindowVisible(Window));
        // Hidden but not destroyed: the handle stays valid, and the same handle and form are
        // expected after the next right click.
        EXPECT_TRUE(IsWindow(Window));
        EXPECT_EQ(Form, MyAboutForm);
        EXPECT_TRUE(Requests.empty());

        tsxOnRightClick();
        PumpMessages(50);
        EXPECT_EQ(Form, MyAboutForm);
        EXPECT_EQ(Window, Form->Handle());
        EXPECT_TRUE(IsWindowVisible(Window));
    }
    // Requests is not cleared in this test, so exactly one request also shows that closing and
    // reopening sent none, and that the link still works afterwards.
    PressAndRelease(OnLink, OnLink, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ExpectOneOpenOfTheHomePage();
}

}  // namespace
