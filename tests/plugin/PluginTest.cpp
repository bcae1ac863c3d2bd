// The plug-in frame in-process: the exports without a plug-in object, a
// failing window construction, and the unload sequence.
#include "plugin/TsxForm.h"
#include "tests/common/ControlWord.h"
#include "tests/plugin/PluginSession.h"
#include "ui/toolkit/Dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

extern "C" {
void tsxGetData(void* buffer, uint32_t value);
int32_t tsxOnLeftClick();
void tsxDeactivate();
void tsxOnRightClick();
}

namespace {

int CleanupCalls = 0;
bool UnloadingAtCleanup = true;
int DeactivateCalls = 0;

class TProbeForm : public TTsxForm {
public:
    explicit TProbeForm(TComponent* owner) : TTsxForm(owner)
    {
        SetCaption("probe");
        SetClientSize(120, 80);
    }
    ~TProbeForm() override
    {
        if (MainForm == this && !TsxPlug->FUnloading)
            MainForm = nullptr;
    }
    void Cleanup() override
    {
        ++CleanupCalls;
        UnloadingAtCleanup = TsxPlug->FUnloading;
    }
    void OnTsxDeactivate() override { ++DeactivateCalls; }
};

class TFailingForm : public TTsxForm {
public:
    explicit TFailingForm(TComponent* owner) : TTsxForm(owner)
    {
        SetCaption("failing");
        HandleNeeded();
        throw std::runtime_error("construction failed");
    }
};

TEST(PluginFallback, ExportsWithoutPlugObject)
{
    ASSERT_EQ(nullptr, TsxPlug);
    unsigned char buffer[100];
    std::memset(buffer, 0xAA, sizeof buffer);
    const uint16_t saved = ControlWord();
    SetControlWord(0x1372);  // zero divide and invalid operation unmasked, as a host may leave it
    tsxGetData(buffer, 0);
    EXPECT_EQ(0x137F, ControlWord());  // the four masks set, every other bit as it was
    SetControlWord(saved);
    unsigned char expected[100];
    std::memset(expected, 0xAA, sizeof expected);
    std::memcpy(expected, "Plugwright", 11);
    std::memcpy(expected + 32, "Wendlecroft", 12);
    expected[96] = 101;
    expected[97] = 0;
    expected[98] = 1;
    expected[99] = 0;
    EXPECT_EQ(0, std::memcmp(buffer, expected, sizeof expected));
    EXPECT_EQ(0, tsxOnLeftClick());
    tsxDeactivate();
    tsxOnRightClick();
}

class PluginTest : public testing::Test {
protected:
    void SetUp() override
    {
        MainView = StartPluginSession();
        new TTsxPlug(ConstructForm<TProbeForm>, &MainForm, "Probe", "Maker", 5, nullptr, &MyAboutForm);
        CleanupCalls = DeactivateCalls = 0;
        UnloadingAtCleanup = true;
        SetMessageHook([this](const TMessageRequest& r) {
            Messages.push_back(r.Text);
            return IDOK;
        });
    }

    void TearDown() override
    {
        SetMessageHook(nullptr);
        EndPluginSession(MainView);
    }

    HWND MainView = nullptr;
    std::vector<std::string> Messages;
};

TEST_F(PluginTest, FailedConstructionIsReportedAndRetriedByTheNextClick)
{
    int windowsBefore = TWinControl::LiveWindowCount();
    TsxPlug->FFormClass = ConstructForm<TFailingForm>;
    EXPECT_EQ(5, tsxOnLeftClick());
    EXPECT_EQ(nullptr, MainForm);
    EXPECT_EQ(windowsBefore, TWinControl::LiveWindowCount());
    ASSERT_EQ(1u, Messages.size());
    EXPECT_EQ("construction failed", Messages[0]);

    TsxPlug->FFormClass = ConstructForm<TProbeForm>;
    EXPECT_EQ(5, tsxOnLeftClick());
    ASSERT_NE(nullptr, MainForm);
    EXPECT_EQ(MainView, GetWindow(MainForm->Handle(), GW_OWNER));
}

TEST_F(PluginTest, AnErrorBoxThatFailsStillLeavesNoExceptionToTheHost)
{
    SetMessageHook([](const TMessageRequest&) -> int { throw std::runtime_error("no box"); });
    TsxPlug->FFormClass = ConstructForm<TFailingForm>;
    EXPECT_NO_THROW(EXPECT_EQ(5, tsxOnLeftClick()));
    EXPECT_EQ(nullptr, MainForm);
    TsxPlug->FAboutClass = ConstructForm<TFailingForm>;
    EXPECT_NO_THROW(tsxOnRightClick());
    EXPECT_EQ(nullptr, MyAboutForm);
}

TEST_F(PluginTest, DeactivateReachesTheMainWindowsHook)
{
    tsxDeactivate();
    EXPECT_EQ(0, DeactivateCalls);
    tsxOnLeftClick();
    tsxDeactivate();
    EXPECT_EQ(1, DeactivateCalls);
}

TEST_F(PluginTest, RightClickWithoutAboutClassDoesNothing)
{
    tsxOnRightClick();
    EXPECT_EQ(nullptr, MyAboutForm);
    EXPECT_EQ(nullptr, MainForm);
}

TEST_F(PluginTest, UnloadWithoutMainWindowSetsUnloadingWithoutCleanup)
{
    FinalizeModule();
    EXPECT_EQ(0, CleanupCalls);
    EXPECT_TRUE(TsxPlug->FUnloading);
}

// The Audition window, say, may be open without the main window.
TEST_F(PluginTest, UnloadRunsCleanupOfTheOtherWindowsTooWithoutAMainWindow)
{
    auto* other = new TProbeForm(Application);
    other->ShowForm();
    HWND window = other->Handle();
    FinalizeModule();
    EXPECT_EQ(1, CleanupCalls);
    EXPECT_FALSE(UnloadingAtCleanup);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PluginTest, UnloadRunsCleanupBeforeUnloadingAndFreesTheWindows)
{
    tsxOnLeftClick();
    ASSERT_NE(nullptr, MainForm);
    HWND window = MainForm->Handle();
    new TProbeForm(Application);  // another window of the module
    FinalizeModule();
    EXPECT_EQ(2, CleanupCalls);
    EXPECT_FALSE(UnloadingAtCleanup);
    EXPECT_TRUE(TsxPlug->FUnloading);
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
