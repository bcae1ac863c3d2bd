// The host stand-in with the real module: a close of the host that arrives
// while a box of the module waits for its answer leaves the module loaded
// until the box is answered, and then closes the host and unloads the module
// cleanly. Meanwhile the box holds the host's window too.
#include "hostsim/HostWindow.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

struct TFind {
    std::function<bool(HWND)> Wanted;
    HWND Found = nullptr;
};

BOOL CALLBACK FindWanted(HWND hwnd, LPARAM data)
{
    auto* find = reinterpret_cast<TFind*>(data);
    if (!find->Wanted(hwnd))
        return TRUE;
    find->Found = hwnd;
    return FALSE;
}

HWND FindTopLevel(const std::function<bool(HWND)>& wanted)
{
    TFind find{wanted};
    EnumThreadWindows(GetCurrentThreadId(), FindWanted, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

HWND FindChild(HWND parent, const std::function<bool(HWND)>& wanted)
{
    TFind find{wanted};
    EnumChildWindows(parent, FindWanted, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

POINT Center(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class HostUnloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        Host.QuitOnDestroy = false;
        Host.Create(SW_SHOW);
        Host.LoadExtension(ProgramFolder() + "Quillmere2.tsx");
        MainView = Host.MainView();
        PumpHost(150);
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

    THostWindow Host{true};
    HWND MainView = nullptr;
};

TEST_F(HostUnloadTest, HostClosedDuringABoxOfTheModuleUnloadsItOnceTheBoxIsAnswered)
{
    ASSERT_TRUE(Host.HasExtension());
    HWND button = FindChild(MainView, [](HWND w) { return TextOf(w) == "Quillmere"; });
    ASSERT_NE(nullptr, button);
    SendClick(Center(button));
    HWND librarian = nullptr;
    PumpHost(3000, [&] {
        librarian = FindTopLevel([&](HWND w) {
            return TextOf(w) == "Quillmere 2.0" && GetWindow(w, GW_OWNER) == MainView && IsWindowVisible(w);
        });
        return librarian != nullptr;
    });
    ASSERT_NE(nullptr, librarian);
    PumpHost(300);

    // The page buttons' panel: the leftmost child of the "Library Pages" group.
    HWND group = FindChild(librarian, [](HWND w) { return TextOf(w) == "Library Pages"; });
    ASSERT_NE(nullptr, group);
    HWND pageButtons = nullptr;
    for (HWND c = GetWindow(group, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (!pageButtons || Center(c).x < Center(pageButtons).x)
            pageButtons = c;
    POINT deletePage{32, 12};  // "Delete Page"
    ClientToScreen(pageButtons, &deletePage);
    ASSERT_EQ(pageButtons, WindowFromPoint(deletePage));

    const std::string modulePath = ProgramFolder() + "Quillmere2.tsx";
    bool answered = false, hostEnabled = true, librarianEnabled = true, loadedAfterClose = false;
    std::string boxCaption;
    DuringTheWait([&] {
        HWND box = GetActiveWindow();
        boxCaption = TextOf(box);
        hostEnabled = IsWindowEnabled(MainView) != FALSE;
        librarianEnabled = IsWindowEnabled(librarian) != FALSE;
        PostMessageA(MainView, WM_CLOSE, 0, 0);  // the host is closed meanwhile
        PumpMessages(200);
        loadedAfterClose = GetModuleHandleA(modulePath.c_str()) != nullptr && IsWindow(MainView);
        SendKeyPress(VK_ESCAPE);
        answered = true;
    });
    SendClick(deletePage);  // shows "Cannot delete last page." or asks to delete a page
    PumpHost(5000, [&] { return answered && !IsWindow(MainView); });

    ASSERT_TRUE(answered);
    EXPECT_EQ("Quillmere 2.0", boxCaption);
    EXPECT_FALSE(hostEnabled);
    EXPECT_FALSE(librarianEnabled);
    EXPECT_TRUE(loadedAfterClose);
    EXPECT_FALSE(IsWindow(MainView));
    EXPECT_FALSE(IsWindow(librarian));
    EXPECT_FALSE(Host.HasExtension());
    EXPECT_EQ(nullptr, GetModuleHandleA(modulePath.c_str()));
}

}  // namespace
