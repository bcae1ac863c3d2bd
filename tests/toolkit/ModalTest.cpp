// Modal forms and message boxes under Wine: every wait holds the thread's
// other windows and gives them back on every way out; Enter, Escape, Tab and
// the title bar's close button in a modal form; the message box's buttons;
// WM_QUIT during a wait. The user's keys and clicks arrive through SendInput
// while the wait runs.
#include "tests/common/UserInput.h"
#include "tests/toolkit/PlaceControl.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/Forms.h"
#include "ui/toolkit/SaveDialog.h"
#include "ui/toolkit/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

struct TWindowStates {
    bool Host, Other, DisabledBefore, Hidden;
    bool operator==(const TWindowStates&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TWindowStates& s)
{
    return out << "host " << s.Host << ", other " << s.Other << ", disabled before " << s.DisabledBefore
               << ", hidden " << s.Hidden;
}

// A dialog with two edits, an OK and a Cancel button.
struct TDialog {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TEdit* Name;
    TEdit* Other;
    TBitBtn* Ok;
    TBitBtn* Cancel;
    int OkClicks = 0, CancelClicks = 0;

    TDialog()
    {
        Form->SetCaption("dialog");
        Form->SetBorderStyle(bsDialog);
        Form->SetBounds(400, 300, 240, 160);
        Form->SetClientSize(220, 120);
        Name = Place<TEdit>(10, 10, 200, 22);
        Other = Place<TEdit>(10, 40, 200, 22);
        Ok = Place<TBitBtn>(30, 80, 75, 25);
        Ok->SetKind(bkOK);
        Ok->OnClick = [this](TObject*) { ++OkClicks; };
        Cancel = Place<TBitBtn>(115, 80, 75, 25);
        Cancel->SetKind(bkCancel);
        Cancel->OnClick = [this](TObject*) { ++CancelClicks; };
    }
    template <typename T>
    T* Place(int x, int y, int w, int h, TWinControl* parent = nullptr)
    {
        return PlaceControl<T>(Form.get(), parent ? parent : Form.get(), x, y, w, h);
    }
};

class ModalTest : public testing::Test {
protected:
    void SetUp() override
    {
        Host = CreatePlainWindow("host", 0, 0, 300, 200);
        Other = std::make_unique<TForm>(nullptr);
        Other->SetCaption("other");
        Other->SetBounds(320, 0, 200, 150);
        Other->ShowForm();
        Disabled = CreatePlainWindow("disabled", 0, 220, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED);
        Hidden = CreatePlainWindow("hidden", 0, 0, 100, 100, WS_OVERLAPPEDWINDOW);
        SetForegroundWindow(Host);
        PumpMessages(30);
    }
    void TearDown() override
    {
        TForm::SetModalHook(nullptr);
        SetMessageHook(nullptr);
        PendingScript() = nullptr;
        Other.reset();
        for (HWND w : {Host, Disabled, Hidden})
            DestroyWindow(w);
        PumpMessages(30);
    }

    TWindowStates States() const
    {
        return {IsWindowEnabled(Host) != FALSE, IsWindowEnabled(Other->Handle()) != FALSE,
                IsWindowEnabled(Disabled) != FALSE, IsWindowEnabled(Hidden) != FALSE};
    }

    HWND Host = nullptr, Disabled = nullptr, Hidden = nullptr;
    std::unique_ptr<TForm> Other;
};

const TWindowStates HeldStates{false, false, false, true};
const TWindowStates FreeStates{true, true, false, true};

TEST_F(ModalTest, EveryKindOfWaitHoldsTheThreadsWindowsAndGivesThemBack)
{
    TDialog dialog;
    TWindowStates during{};
    bool seen = false;
    auto record = [&] {
        during = States();
        seen = true;
    };
    auto recordAndPress = [&](WORD key) {
        return [&, key] {
            record();
            SendKeyPress(key);
        };
    };
    struct TCase {
        const char* Name;
        std::function<int()> Wait;
        int Expected;
    };
    const TCase cases[] = {
        {"modal form", [&] { DuringTheWait(recordAndPress(VK_ESCAPE)); return dialog.Form->ShowModal(); }, mrCancel},
        {"modal form answered by its hook",
         [&] {
             TForm::SetModalHook([&](TForm&) {
                 record();
                 return mrOk;
             });
             int result = dialog.Form->ShowModal();
             TForm::SetModalHook(nullptr);
             return result;
         },
         mrOk},
        {"information box", [&] { DuringTheWait(recordAndPress(VK_RETURN)); ShowMessage("Cannot delete last page."); return 0; }, 0},
        {"question", [&] { DuringTheWait(recordAndPress(VK_ESCAPE)); return AskYesNo("Save changes to library \"Wood\"?"); }, mrCancel},
        {"error box", [&] { DuringTheWait(recordAndPress(VK_RETURN)); ShowException(std::runtime_error("failed")); return 0; }, 0},
        {"box answered by the message hook",
         [&] {
             SetMessageHook([&](const TMessageRequest&) {
                 record();
                 return IDNO;
             });
             int result = AskYesNo("Delete library page \"Page 2\"?");
             SetMessageHook(nullptr);
             return result;
         },
         mrNo},
        {"save dialog answered by its hook",
         [&] {
             TSaveDialog save(nullptr);
             TSaveDialog::SetDialogHook([&](const TSaveDialog&, std::string&) {
                 record();
                 return false;
             });
             bool chosen = save.Execute();
             TSaveDialog::SetDialogHook(nullptr);
             return chosen ? 1 : 0;
         },
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        seen = false;
        EXPECT_EQ(c.Expected, c.Wait());
        ASSERT_TRUE(seen);
        EXPECT_EQ(HeldStates, during);
        EXPECT_EQ(FreeStates, States());
        EXPECT_EQ(Host, GetActiveWindow());
        PumpMessages(30);
    }
}

TEST_F(ModalTest, WaitLeftByAnExceptionGivesTheWindowsBack)
{
    SetMessageHook([](const TMessageRequest&) -> int { throw std::runtime_error("hook failed"); });
    EXPECT_THROW(ShowMessage("text"), std::runtime_error);
    EXPECT_EQ(FreeStates, States());
    TDialog dialog;
    TForm::SetModalHook([](TForm&) -> int { throw std::runtime_error("hook failed"); });
    EXPECT_THROW(dialog.Form->ShowModal(), std::runtime_error);
    EXPECT_EQ(FreeStates, States());
}

TEST_F(ModalTest, EnterEscapeAndTheTitleBarAnswerADialog)
{
    struct TCase {
        const char* Name;
        std::function<void(TDialog&)> Keys;
        int Result, OkClicks, CancelClicks;
        const char* NameText;
    };
    const TCase cases[] = {
        {"Enter in an edit clicks the default button",
         [](TDialog&) {
             SendKeyPress('A');
             SendKeyPress('B');
             SendKeyPress(VK_RETURN);
         },
         mrOk, 1, 0, "ab"},
        {"Escape clicks the cancel button", [](TDialog&) { SendKeyPress(VK_ESCAPE); }, mrCancel, 0, 1, ""},
        {"Enter on a focused button clicks that one",
         [](TDialog&) {
             for (int i = 0; i < 3; ++i)
                 SendKeyPress(VK_TAB);
             SendKeyPress(VK_RETURN);
         },
         mrCancel, 0, 1, ""},
        {"Space on a focused button clicks it",
         [](TDialog&) {
             SendKeyPress(VK_TAB);
             SendKeyPress(VK_TAB);
             SendKeyPress(VK_SPACE);
         },
         mrOk, 1, 0, ""},
        {"the title bar's close button cancels", [](TDialog& d) { SendClick(CloseButton(d.Form->Handle())); },
         mrCancel, 0, 0, ""},
        {"Alt+F4 cancels", [](TDialog&) { SendKeyPress(VK_F4, {VK_MENU}); }, mrCancel, 0, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDialog dialog;
        HWND firstFocus = nullptr;
        DuringTheWait([&] {
            firstFocus = GetFocus();
            c.Keys(dialog);
        });
        EXPECT_EQ(c.Result, dialog.Form->ShowModal());
        EXPECT_EQ(dialog.Name->Handle(), firstFocus);  // the first tab stop
        EXPECT_EQ(c.OkClicks, dialog.OkClicks);
        EXPECT_EQ(c.CancelClicks, dialog.CancelClicks);
        EXPECT_FALSE(IsWindowVisible(dialog.Form->Handle()));
        EXPECT_EQ(c.NameText, dialog.Name->Text());
    }
}

TEST_F(ModalTest, AnApplyButtonOfKindYesAnswersYesByItsMnemonic)
{
    TDialog d;
    d.Ok->SetKind(bkYes);
    d.Ok->SetCaption("&Apply");
    DuringTheWait([] { SendKeyPress('A', {VK_MENU}); });
    EXPECT_EQ(mrYes, d.Form->ShowModal());
    EXPECT_EQ(1, d.OkClicks);
    EXPECT_EQ("", d.Name->Text());  // the edit took no "a"
}

TEST_F(ModalTest, TabFollowsTheTabOrderAndSkipsWhatCannotTakeTheFocus)
{
    TDialog d;
    d.Name->SetText("alpha");
    auto* panel = d.Place<TPanel>(0, 0, 10, 10);
    auto* inPanel = d.Place<TEdit>(0, 0, 10, 10, panel);
    auto* notStop = d.Place<TEdit>(0, 0, 10, 10, panel);
    notStop->TabStop = false;
    auto* disabled = d.Place<TEdit>(0, 0, 10, 10);
    disabled->SetEnabled(false);
    auto* hidden = d.Place<TEdit>(0, 0, 10, 10);
    hidden->Hide();
    d.Cancel->SetTabOrder(0);  // the Cancel button comes first
    // Creation order was Name, Other, Ok, Cancel, panel (inPanel, notStop), disabled, hidden.
    std::vector<HWND> visits;
    DWORD selection = 0;
    DuringTheWait([&] {
        visits.push_back(GetFocus());
        for (int i = 0; i < 5; ++i) {
            SendKeyPress(VK_TAB);
            PumpMessages(30);
            visits.push_back(GetFocus());
            if (GetFocus() == d.Name->Handle())
                selection = static_cast<DWORD>(SendMessageA(d.Name->Handle(), EM_GETSEL, 0, 0));
        }
        SendKeyPress(VK_TAB, {VK_SHIFT});
        PumpMessages(30);
        visits.push_back(GetFocus());
        SendKeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(mrCancel, d.Form->ShowModal());
    const std::vector<HWND> expected{d.Cancel->Handle(), d.Name->Handle(),  d.Other->Handle(), d.Ok->Handle(),
                                     inPanel->Handle(),  d.Cancel->Handle(), inPanel->Handle()};
    EXPECT_EQ(expected, visits);
    EXPECT_EQ(MAKELONG(0, 5), selection);  // an edit reached by Tab has its text selected
}

TEST_F(ModalTest, ActiveControlHasTheFocusFirstAndKeepsItForTheNextShow)
{
    TDialog d;
    d.Form->SetActiveControl(d.Other);
    HWND first = nullptr;
    DuringTheWait([&] {
        first = GetFocus();
        SendKeyPress(VK_TAB);
        SendKeyPress(VK_ESCAPE);
    });
    d.Form->ShowModal();
    EXPECT_EQ(d.Other->Handle(), first);
    DuringTheWait([&] {
        first = GetFocus();
        SendKeyPress(VK_ESCAPE);
    });
    d.Form->ShowModal();
    EXPECT_EQ(d.Ok->Handle(), first);
}

TEST_F(ModalTest, WithoutACancelButtonEscapeClosesAModalFormOnly)
{
    TDialog d;
    d.Cancel->Cancel = false;
    DuringTheWait([] { SendKeyPress(VK_ESCAPE); });
    EXPECT_EQ(mrCancel, d.Form->ShowModal());
    EXPECT_EQ(0, d.CancelClicks);
    d.Form->ShowForm();  // modeless: Escape does nothing
    PumpMessages(30);
    SendKeyPress(VK_ESCAPE);
    PumpMessages(30);
    EXPECT_TRUE(IsWindowVisible(d.Form->Handle()));
}

TEST_F(ModalTest, ABoxDuringALongOperationShowsTheNormalCursorUntilAnswered)
{
    THourglass wait;
    TCursor during = crHourGlass;
    DuringTheWait([&] {
        during = Screen->Cursor();
        SendKeyPress(VK_RETURN);
    });
    ShowMessage("Cannot delete last page.");
    EXPECT_EQ(crDefault, during);
    EXPECT_EQ(crHourGlass, Screen->Cursor());
}

TEST_F(ModalTest, QuitDuringAWaitEndsItAndReachesTheNextLoop)
{
    TDialog dialog;
    DuringTheWait([] { PostQuitMessage(7); });
    EXPECT_EQ(mrCancel, dialog.Form->ShowModal());
    EXPECT_FALSE(IsWindowVisible(dialog.Form->Handle()));
    EXPECT_EQ(FreeStates, States());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}

// The 32 x 32 pixels at (x, y) of a picture of the given size that `paint` draws
// over the face colour of dialogs.
std::vector<COLORREF> Square(int x, int y, int width, int height, const std::function<void(HDC)>& paint)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    paint(dc);
    std::vector<COLORREF> pixels;
    for (int row = y; row < y + 32; ++row)
        for (int col = x; col < x + 32; ++col)
            pixels.push_back(GetPixel(dc, col, row));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The system's icon as a box shows it, on the face colour of dialogs.
std::vector<COLORREF> SystemIcon(LPCSTR id)
{
    return Square(0, 0, 32, 32, [id](HDC dc) {
        DrawIconEx(dc, 0, 0, LoadIconA(nullptr, id), 32, 32, 0, nullptr, DI_NORMAL);
    });
}

// What the script saw of the box it answered.
struct TBoxView {
    std::string Caption;
    std::vector<std::string> Buttons;
    HWND Owner = nullptr;
    int LeftGap = 0, RightGap = 0;  // around the row of buttons
    RECT Client{};
    std::vector<COLORREF> Icon;  // the top left corner, inside the margin, where the icon goes
};

TBoxView ViewOfActiveBox()
{
    TBoxView view;
    HWND box = GetActiveWindow();
    view.Caption = TextOf(box);
    view.Owner = GetWindow(box, GW_OWNER);
    GetClientRect(box, &view.Client);
    int left = INT_MAX, right = 0;
    for (HWND child : Children(box)) {
        view.Buttons.push_back(TextOf(child));
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        left = std::min<int>(left, r.left);
        right = std::max<int>(right, r.right);
    }
    view.LeftGap = left;
    view.RightGap = view.Client.right - right;
    view.Icon = Square(11, 11, view.Client.right, view.Client.bottom, [box](HDC dc) {
        SendMessageA(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    return view;
}

TEST_F(ModalTest, QuestionShowsYesAndNoAndItsTitleBarAnswersCancel)
{
    struct TCase {
        const char* Name;
        std::function<void(HWND box)> Answer;
        int Result;
    };
    const TCase cases[] = {
        {"close button", [](HWND box) { SendClick(CloseButton(box)); }, mrCancel},
        {"Escape", [](HWND) { SendKeyPress(VK_ESCAPE); }, mrCancel},
        {"Alt+F4", [](HWND) { SendKeyPress(VK_F4, {VK_MENU}); }, mrCancel},
        {"Enter on Yes", [](HWND) { SendKeyPress(VK_RETURN); }, mrYes},
        {"the No mnemonic", [](HWND) { SendKeyPress('N'); }, mrNo},
        {"a click on No", [](HWND box) { SendClickIn(Children(box).back(), 10, 10); }, mrNo},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxView view;
        DuringTheWait([&] {
            view = ViewOfActiveBox();
            c.Answer(GetActiveWindow());
        });
        EXPECT_EQ(c.Result, AskYesNo("Save changes to library \"Wood\"?"));
        EXPECT_EQ(ApplicationTitle, view.Caption);
        EXPECT_EQ((std::vector<std::string>{"&Yes", "&No"}), view.Buttons);
        EXPECT_TRUE(view.Icon == SystemIcon(IDI_QUESTION));
        EXPECT_EQ(Host, view.Owner);
        EXPECT_NEAR(view.LeftGap, view.RightGap, 1);
        PumpMessages(30);
    }
    // A question that warns, such as the save dialog's about a file it would replace.
    TBoxView view;
    DuringTheWait([&] {
        view = ViewOfActiveBox();
        SendKeyPress(VK_RETURN);
    });
    EXPECT_EQ(mrYes, MessageBoxText(Host, "Wood.mlb already exists.", "Save As", MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ((std::vector<std::string>{"&Yes", "&No"}), view.Buttons);
    EXPECT_TRUE(view.Icon == SystemIcon(IDI_EXCLAMATION));
}

TEST_F(ModalTest, InformationShowsOneOkButtonAndLongTextWraps)
{
    const std::string text = "Cannot locate the file: \"C:\\Textures\\Woods\\Old Oak Planks.bmp\".\r\n\r\n"
                             "Do you want Quillmere to search for this file? The search looks through the folder you "
                             "choose and every folder below it.";
    TBoxView view;
    DuringTheWait([&] {
        view = ViewOfActiveBox();
        SendKeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(IDOK, MessageBoxText(Host, text, ApplicationTitle, MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ((std::vector<std::string>{"OK"}), view.Buttons);
    EXPECT_TRUE(view.Icon == SystemIcon(IDI_ASTERISK));
    EXPECT_NEAR(view.LeftGap, view.RightGap, 1);
    EXPECT_LT(view.Client.right, 500);   // wrapped, not one long line
    EXPECT_GT(view.Client.bottom, 100);  // over several lines

    // The error box: the same OK button, with the error's icon.
    DuringTheWait([&] {
        view = ViewOfActiveBox();
        SendKeyPress(VK_RETURN);
    });
    ShowException(std::runtime_error("Cannot create file \"C:\\Libs\\Wood.mlb\"."));
    EXPECT_EQ((std::vector<std::string>{"OK"}), view.Buttons);
    EXPECT_EQ(ApplicationTitle, view.Caption);
    EXPECT_TRUE(view.Icon == SystemIcon(IDI_HAND));
}

}  // namespace
