// The host stand-in with the real module: a close of the host that arrives
// while a box of the module waits for its answer leaves the module loaded
// until the box is answered, and then closes the host and unloads the module
// cleanly. Meanwhile the box holds the host's window too.
#include "tests/common/UserInput.h"
#include "tests/hostsim/HostWithModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostUnloadTest : public THostWithModuleTest {};

TEST_F(HostUnloadTest, HostClosedDuringABoxOfTheModuleUnloadsItOnceTheBoxIsAnswered)
{
    ASSERT_TRUE(Host.HasExtension());
    HWND button = ExtensionButton();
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
