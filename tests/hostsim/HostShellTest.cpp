// The host stand-in with the real module: the about box that a right click on
// the extension's button opens asks the shell to open the maker's home page,
// and the host's shell stand-in takes the call instead of starting a browser.
#include "hostsim/ShellStandIn.h"
#include "plugin/AboutForm.h"
#include "tests/common/UserInput.h"
#include "tests/hostsim/HostWithModule.h"

#include <gtest/gtest.h>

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
    HWND about = nullptr;
    PumpHost(3000, [&] {
        about = FindTopLevel([](HWND w) { return TextOf(w) == "About Quillmere..." && IsWindowVisible(w); });
        return about != nullptr;
    });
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
