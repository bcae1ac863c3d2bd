// Timers tick from the message loop, stop when disabled, never run a tick
// inside another, and report a failing tick without stopping.
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ExtCtrls.h"

#include "tests/common/UserInput.h"

#include <gtest/gtest.h>

namespace {

TEST(Timer, TicksWhileEnabledAndStopsWhenDisabled)
{
    TTimer timer(nullptr);
    timer.SetEnabled(false);
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(&timer, sender);
        ++ticks;
    };
    timer.SetInterval(20);
    PumpMessages(100);
    EXPECT_EQ(0, ticks);
    timer.SetEnabled(true);
    PumpMessages(400);
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 21);
    timer.SetEnabled(false);
    int stopped = ticks;
    PumpMessages(100);
    EXPECT_EQ(stopped, ticks);
}

TEST(Timer, ATickThatRunsAMessageLoopIsNotEnteredAgain)
{
    TTimer timer(nullptr);
    timer.SetInterval(10);
    int depth = 0, deepest = 0, ticks = 0;
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        PumpMessages(60);  // as a message box shown from a tick would
        --depth;
    };
    PumpMessages(300);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(1, deepest);
}

TEST(Timer, AFailingTickReachesTheErrorBoxAndTheTimerGoesOn)
{
    std::vector<std::string> boxes;
    SetMessageHook([&](const TMessageRequest& request) {
        boxes.push_back(request.Text);
        return IDOK;
    });
    {
        TTimer timer(nullptr);
        timer.SetInterval(15);
        int ticks = 0;
        timer.OnTimer = [&](TObject*) {
            if (++ticks == 1)
                throw std::runtime_error("Preview lost");
        };
        PumpMessages(200);
        EXPECT_GE(ticks, 3);
    }
    SetMessageHook(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Preview lost"}), boxes);
}

TEST(Timer, AFreedTimerNeverTicks)
{
    int ticks = 0;
    {
        TTimer timer(nullptr);
        timer.SetInterval(10);
        timer.OnTimer = [&](TObject*) { ++ticks; };
    }
    PumpMessages(100);
    EXPECT_EQ(0, ticks);
}

}  // namespace
