// The material menu as the system runs it, without the popup hook: opened by
// real right clicks, some right after another window, another program or the
// host was activated, and answered with real keys or a real click on an item.
#include "tests/ui_main/MainFormFixture.h"

#include "tests/common/UserInput.h"

#include "hostsim/HostControl.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/toolkit/Menus.h"

#include <atomic>
#include <thread>

namespace {

// Another program: a thread with a message loop of its own and a window the
// user can click. It can also take the foreground by itself, with that
// window or with a hidden one, as a program in the background does.
class TOtherProgram {
public:
    TOtherProgram()
    {
        FThread = std::thread([this] {
            FWindow = CreatePlainWindow("other program", 900, 600, 300, 200);
            FHidden = CreatePlainWindow("other program, hidden", 900, 600, 300, 200, WS_OVERLAPPEDWINDOW);
            FThreadId = GetCurrentThreadId();
            FReady = true;
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
                if (msg.message == TakeForegroundMessage) {
                    SetForegroundWindow(msg.wParam ? FWindow : FHidden);
                    FTookForeground = true;
                    continue;
                }
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            DestroyWindow(FHidden);
            DestroyWindow(FWindow);
        });
        while (!FReady)
            Sleep(1);
    }
    ~TOtherProgram()
    {
        PostThreadMessageA(FThreadId, WM_QUIT, 0, 0);
        FThread.join();
    }
    HWND Window() const { return FWindow; }
    // Takes the foreground and returns once it has it; what the system
    // sends this thread meanwhile is handled.
    void TakeForeground(bool withItsWindow)
    {
        FTookForeground = false;
        PostThreadMessageA(FThreadId, TakeForegroundMessage, withItsWindow, 0);
        while (!FTookForeground) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }

private:
    static const UINT TakeForegroundMessage = WM_APP + 1;
    std::thread FThread;
    std::atomic<bool> FReady{false}, FTookForeground{false};
    HWND FWindow = nullptr, FHidden = nullptr;
    DWORD FThreadId = 0;
};

HWND OpenMenuWindow()
{
    HWND menu = FindWindowA("#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// The screen rectangle of the open menu's item with this caption.
bool MenuItemRect(HWND menuWindow, const std::string& caption, RECT& rect)
{
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string item = text;
        if (item.substr(0, item.find('\t')) == caption)
            return GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &rect) != FALSE;
    }
    return false;
}

// Acts on the next menu once it is on the screen, from a timer that fires in
// whichever loop runs, the menu's own included. A menu still open two
// seconds after the answer took nothing; it is ended then, so that the test
// fails instead of waiting for ever.
class TMenuAnswerer {
public:
    enum TAnswer { Keys, Mouse, OtherProgramTakesTheForeground };
    explicit TMenuAnswerer(TOtherProgram& other) : FOther(other) {}
    ~TMenuAnswerer() { Disarm(); }

    void Arm(TAnswer answer)
    {
        FAnswer = answer;
        FSeen = FDeaf = false;
        FTicks = 0;
        Current = this;
        FTimer = SetTimer(nullptr, 0, 20, Tick);
    }
    void Disarm()
    {
        if (FTimer)
            KillTimer(nullptr, FTimer);
        FTimer = 0;
        Current = nullptr;
    }
    bool Seen() const { return FSeen; }
    // The menu was still open long after the answer.
    bool Deaf() const { return FDeaf; }
    bool Closed() const { return FSeen && !OpenMenuWindow(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Current)
            Current->Step();
    }
    void Step()
    {
        HWND menu = OpenMenuWindow();
        if (menu && !FSeen) {
            FSeen = true;
            Answer(menu);
        } else if (menu && ++FTicks > 100) {
            FDeaf = true;
            EndMenu();
        }
    }
    void Answer(HWND menu)
    {
        switch (FAnswer) {
        case Keys:
            // Select Material, Rename, Copy
            for (WORD key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
                SendKeyPress(key);
            break;
        case Mouse: {
            RECT item;
            if (MenuItemRect(menu, "Copy", item))
                SendClick(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
            break;
        }
        case OtherProgramTakesTheForeground:
            FOther.TakeForeground(true);
            break;
        }
    }

    static inline TMenuAnswerer* Current = nullptr;
    TOtherProgram& FOther;
    TAnswer FAnswer = Keys;
    UINT_PTR FTimer = 0;
    int FTicks = 0;
    bool FSeen = false, FDeaf = false;
};

class MaterialMenuInputTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        TPopupMenu::SetPopupHook(nullptr);
        // A host main view that takes clicks on its title bar, away from
        // where the librarian opens.
        DestroyWindow(MainView);
        MainView = CreatePlainWindow("host main view", 700, 40, 400, 300);
        hsim_SetMainViewHwnd(MainView);
        OpenWithLibraries({{"Stones", 6}});
        Grid = Grids.at(0);
    }

    POINT CellOnScreen(int index) const
    {
        int cols = Grid->ColCount();
        RECT r = Grid->CellRect(index % cols, index / cols + 1);
        return ScreenPoint(Grid->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Waits until the menu's item ran (the material is on the clipboard) or
    // the answerer gave up.
    void WaitForTheAnswer(const TMenuAnswerer& answerer)
    {
        for (int i = 0; i < 300 && MaterialClipboard.empty() && !answerer.Deaf(); ++i)
            PumpMessages(10);
        PumpMessages(30);
    }
    bool CopiedMaterial(int index) const
    {
        return MaterialClipboard.size() == 1 && MaterialClipboard[0]->FName == "Stones " + std::to_string(index + 1);
    }

    TMatGrid* Grid = nullptr;
};

// What happens before the right click. A program in the background may take
// the foreground between the button's press and its release: the menu then
// opens while the librarian is not the foreground window.
enum class TBefore { Nothing, AnotherWindowOfTheHost, HostMainView, OtherProgram, BackgroundProgramMeanwhile };
const char* const BeforeNames[] = {"nothing", "another window of the host", "the host's main view",
                                   "another program", "a program in the background taking the foreground meanwhile"};

TEST_F(MaterialMenuInputTest, EveryRightClickOpensAMenuThatTakesTheFirstKeysOrClick)
{
    HWND plain = CreatePlainWindow("another window", 40, 600, 300, 200);
    TOtherProgram other;
    TMenuAnswerer answerer(other);
    for (int round = 0; round < 30; ++round) {
        const auto before = static_cast<TBefore>(round % 5);
        const auto answer = round / 5 % 2 ? TMenuAnswerer::Mouse : TMenuAnswerer::Keys;
        const int index = round % 6;
        const POINT cell = CellOnScreen(index);
        switch (before) {
        case TBefore::Nothing: break;
        case TBefore::AnotherWindowOfTheHost: SendTitleBarClick(plain); break;
        case TBefore::HostMainView: SendTitleBarClick(MainView); break;
        case TBefore::OtherProgram:
            SendTitleBarClick(other.Window());
            for (int i = 0; i < 200 && GetForegroundWindow() != other.Window(); ++i)
                PumpMessages(5);
            break;
        case TBefore::BackgroundProgramMeanwhile: break;
        }
        PumpMessages(30);
        ClearMaterialClipboard();
        answerer.Arm(answer);
        if (before == TBefore::BackgroundProgramMeanwhile) {
            SendMouse(cell, MOUSEEVENTF_RIGHTDOWN);
            PumpMessages(30);
            other.TakeForeground(false);
            SendMouse(cell, MOUSEEVENTF_RIGHTUP);
        } else {
            SendClick(cell, true);
        }
        WaitForTheAnswer(answerer);
        answerer.Disarm();
        const char* what = BeforeNames[static_cast<int>(before)];
        EXPECT_TRUE(answerer.Seen()) << "round " << round << ": no menu after " << what;
        EXPECT_TRUE(CopiedMaterial(index)) << "round " << round << ", after " << what << ": "
                                           << (answer == TMenuAnswerer::Keys ? "keys" : "a click")
                                           << (answerer.Deaf() ? " left the menu open" : " chose nothing");
    }
    DestroyWindow(plain);
}

TEST_F(MaterialMenuInputTest, AMenuClosesWhenAnotherProgramTakesTheForegroundAndTheNextOneAnswers)
{
    TOtherProgram other;
    TMenuAnswerer answerer(other);
    answerer.Arm(TMenuAnswerer::OtherProgramTakesTheForeground);
    SendClick(CellOnScreen(1), true);
    for (int i = 0; i < 200 && !answerer.Closed() && !answerer.Deaf(); ++i)
        PumpMessages(10);
    answerer.Disarm();
    EXPECT_TRUE(answerer.Seen());
    EXPECT_FALSE(answerer.Deaf()) << "the menu stayed open without the keyboard";
    EXPECT_TRUE(MaterialClipboard.empty());
    EXPECT_EQ(other.Window(), GetForegroundWindow());

    answerer.Arm(TMenuAnswerer::Keys);
    SendClick(CellOnScreen(2), true);
    WaitForTheAnswer(answerer);
    EXPECT_TRUE(CopiedMaterial(2));
}

}  // namespace
