// The host stand-in with the real module: the about box that a right click on
// the extension's button opens asks the shell to open the maker's home page,
// and the host's shell stand-in takes the call instead of starting a browser.
#include "hostsim/HostWindow.h"
#include "hostsim/ShellStandIn.h"
#include "plugin/AboutForm.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

struct TCaptionSearch {
    std::string Caption;
    HWND Found = nullptr;
};

BOOL CALLBACK FindCaption(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<TCaptionSearch*>(data);
    if (TextOf(hwnd) != search->Caption || !IsWindowVisible(hwnd))
        return TRUE;
    search->Found = hwnd;
    return FALSE;
}

class HostShellTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        ShellCalls().clear();
        Host.QuitOnDestroy = false;
        Host.Create(SW_SHOW);
        Host.LoadExtension(ProgramFolder() + "Quillmere2.tsx");
        PumpHost(150);
    }

    void TearDown() override
    {
        SendMouseMove(POINT{1, 1});
        PumpHost(20);
    }

    // The host program's own loop, for the time given or until the condition holds.
    void PumpHost(DWORD milliseconds, const std::function<bool()>& done = nullptr)
    {
        DWORD start = GetTickCount();
        do {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                Host.Dispatch(msg);
            if (done && done())
                return;
            Sleep(1);
        } while (GetTickCount() - start < milliseconds);
    }

    HWND WaitForTopLevel(const std::string& caption)
    {
        TCaptionSearch search{caption};
        PumpHost(3000, [&] {
            EnumThreadWindows(GetCurrentThreadId(), FindCaption, reinterpret_cast<LPARAM>(&search));
            return search.Found != nullptr;
        });
        return search.Found;
    }

    HWND Button()
    {
        for (HWND c = GetWindow(Host.MainView(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (TextOf(c) == "Quillmere")
                return c;
        return nullptr;
    }

    THostWindow Host{true};
};

TEST_F(HostShellTest, LinkOfTheAboutBoxReachesTheShellStandIn)
{
    ASSERT_TRUE(Host.HasExtension());
    HWND button = Button();
    ASSERT_NE(nullptr, button);
    SendClickIn(button, 20, 10, true);
    HWND about = WaitForTopLevel("About Quillmere...");
    ASSERT_NE(nullptr, about);
    PumpHost(100);

    SendClickIn(about, 214, 72);  // the link
    PumpHost(300, [] { return !ShellCalls().empty(); });
    ASSERT_EQ(1u, ShellCalls().size());
    const TShellCall& call = ShellCalls()[0];
    EXPECT_EQ(about, call.Owner);
    EXPECT_EQ("open", call.Verb);
    EXPECT_EQ(MakerHomePage, call.File);
    EXPECT_EQ("", call.Parameters);
    EXPECT_EQ("", call.Directory);
    EXPECT_EQ(SW_SHOWNORMAL, call.ShowCommand);

    SendClickIn(about, 62, 63, true);  // the picture, with the right button
    PumpHost(300, [] { return ShellCalls().size() > 1; });
    ASSERT_EQ(2u, ShellCalls().size());
    EXPECT_EQ(MakerHomePage, ShellCalls()[1].File);
}

}  // namespace
