#include "ui/main/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, RestoredBoundsMoveByATaskbarOnTheTopOrTheLeft)
{
    const TPlacementRect monitor{0, 0, 1600, 1200}, normal{217, 151, 639, 582};
    struct Case {
        TPlacementRect work;
        bool toolWindow;
        TPlacementRect screen;
    } cases[] = {
        {{0, 40, 1600, 1200}, false, {217, 191, 639, 622}},   // taskbar on top
        {{60, 0, 1600, 1200}, false, {277, 151, 699, 582}},   // on the left
        {{0, 0, 1600, 1160}, false, normal},                  // at the bottom: no shift
        {{0, 40, 1600, 1200}, true, normal},                  // a tool window's placement is on the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.screen, RestoredScreenBounds(normal, c.work, monitor, c.toolWindow));
    // On a second monitor only its own taskbar counts.
    const TPlacementRect second{-1280, 0, 0, 1024}, secondWork{-1280, 30, 0, 1024};
    const TPlacementRect onSecond{-1000, 100, -600, 500};
    EXPECT_EQ((TPlacementRect{-1000, 130, -600, 530}), RestoredScreenBounds(onSecond, secondWork, second, false));
}

}  // namespace
