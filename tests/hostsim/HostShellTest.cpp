// The host stand-in with the real module: the about box that a right click on
// the extension's button opens asks the shell to open the maker's home page,
// the librarian's help image asks it to open the manual in a web browser, and
// the host's shell stand-in takes the calls instead of starting a browser.
#include "hostsim/ShellStandIn.h"
#include "plugin/AboutForm.h"
#include "plugin/HelpTopics.h"
#include "tests/common/FileBytes.h"
#include "tests/common/UserInput.h"
#include "tests/hostsim/HostWithModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostShellTest : public THostWithModuleTest {
protected:
    void SetUp() override
    {
        ShellCalls().clear();
        THostWithModuleTest::SetUp();
    }

    void TearDown() override
    {
        SendMouseMove(POINT{1, 1});
        PumpHost(20);
    }
};

TEST_F(HostShellTest, LinkOfTheAboutBoxReachesTheShellStandIn)
{
    ASSERT_TRUE(Host.HasExtension());
    HWND button = ExtensionButton();
    ASSERT_NE(nullptr, button);
    SendClickIn(button, 20, 10, true);
    HWND about = AwaitWindow("About Quillmere...");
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

TEST_F(HostShellTest, HelpImageOfTheLibrarianOpensTheManualBesideTheModuleAtItsSection)
{
    // The module lies beside the test program: its tsx folder is the program's.
    const std::string tsx = ProgramFolder() + "tsx\\", manual = tsx + ManualFileName;
    CreateDirectoryA(tsx.c_str(), nullptr);
    WriteFileBytes(manual, "<!DOCTYPE html>");
    SendClick(Center(ExtensionButton()));
    HWND librarian = AwaitWindow("Quillmere 2.0");
    ASSERT_NE(nullptr, librarian);
    PumpHost(300);

    RECT client;
    GetClientRect(librarian, &client);
    SendClickIn(librarian, 8, client.bottom - 5);  // the help image at the left of the bottom strip
    PumpHost(1000, [] { return !ShellCalls().empty(); });
    DeleteFileA(manual.c_str());
    RemoveDirectoryA(tsx.c_str());
    ASSERT_EQ(1u, ShellCalls().size());
    const TShellCall& call = ShellCalls()[0];
    EXPECT_EQ("open", call.Verb);
    // A browser gets the address as its argument; without one the shell gets it.
    const std::string address = ManualAddress(manual, MainWindowHelp.Anchor);
    EXPECT_EQ(address, call.Parameters.empty() ? call.File : call.Parameters.substr(1, call.Parameters.size() - 2));
    PostMessageA(librarian, WM_CLOSE, 0, 0);
    PumpHost(300, [&] { return !IsWindow(librarian); });
}

}  // namespace
