// The fit of an image in the viewer's client area and in the import preview.
#include "ui/imaging/ImageFit.h"

#include <gtest/gtest.h>

namespace {

// Expected holds X, Y, width and height in that order, relative to the top left corner of the box.
struct TFitCase {
    const char* Name;
    int BoxWidth, BoxHeight, ImageWidth, ImageHeight;
    TImageRect Expected;
};

// Two cases traced: 200x100 in 300x200 takes the full width 300, is 150 high and starts at (200 -
// 150) / 2 = 25. An 8x3 image in 300x250 would need 667 at full height, so it takes the width 300
// instead; 112.5 rounds to the even 112 and Y is 69.
const TFitCase FitCases[] = {
    {"200x100 in the 300x200 preview", 300, 200, 200, 100, {0, 25, 300, 150}},
    {"400x100 in a square: a quarter high, 82.5 to the even 82", 330, 330, 400, 100, {0, 124, 330, 82}},
    {"400x100 in a square: 83 high, the offset 124.5 cut to 124", 332, 332, 400, 100, {0, 124, 332, 83}},
    {"200x100 in a tall narrow box fits the width", 100, 400, 200, 100, {0, 175, 100, 50}},
    {"400x100 in a tall narrow box", 120, 500, 400, 100, {0, 235, 120, 30}},
    {"tall image in a wide box fits the height", 300, 200, 100, 400, {125, 0, 50, 200}},
    {"tall image in a square box overflows, then fits the height", 200, 200, 100, 400, {75, 0, 50, 200}},
    {"square image in a wide box", 300, 200, 100, 100, {50, 0, 200, 200}},
    {"square image in a square box fills it", 250, 250, 10, 10, {0, 0, 250, 250}},
    {"1x1 image", 300, 200, 1, 1, {50, 0, 200, 200}},
    {"1x1 image in a tall box", 7, 12, 1, 1, {0, 2, 7, 7}},
    {"7.5 goes up to the even 8", 10, 5, 3, 2, {1, 0, 8, 5}},
    {"2.5 goes down to the even 2", 10, 5, 1, 2, {4, 0, 2, 5}},
    {"width rounded after an overflow: 112.5 to 112", 300, 250, 8, 3, {0, 69, 300, 112}},
    {"an image side of 0 counts as 1", 300, 200, 0, 0, {50, 0, 200, 200}},
    {"an empty box", 0, 0, 200, 100, {0, 0, 0, 0}},
};

// Sizes round halves to even, while the centring offset is cut down: 124.5 gives 124.
TEST(ImageFit, KeepsProportionsRoundsHalvesToEvenAndCentres)
{
    for (const TFitCase& c : FitCases) {
        SCOPED_TRACE(c.Name);
        const TImageRect fit = FitImage(c.BoxWidth, c.BoxHeight, c.ImageWidth, c.ImageHeight);
        EXPECT_EQ(fit.X, c.Expected.X);
        EXPECT_EQ(fit.Y, c.Expected.Y);
        EXPECT_EQ(fit.Width, c.Expected.Width);
        EXPECT_EQ(fit.Height, c.Expected.Height);
    }
}

// Checks properties rather than fixed results, so it covers shapes the table does not list. ASSERT
// ends the test at the first bad size, which keeps one mistake from filling the log.
TEST(ImageFit, StaysInsideTheBoxForEverySize)
{
    for (int box = 1; box <= 40; ++box)
        for (int w = 1; w <= 12; ++w)
            for (int h = 1; h <= 12; ++h) {
                // The two sides add up to 41, so the boxes run from 1x40 through nearly square to
                // 40x1, and both the width and the height get to be the limiting side.
                const int boxWidth = box, boxHeight = 41 - box;
                const TImageRect fit = FitImage(boxWidth, boxHeight, w, h);
                // X + Width is the first column after the image, so being equal to the box width
                // is still inside.
                ASSERT_TRUE(fit.X >= 0 && fit.Y >= 0 && fit.X + fit.Width <= boxWidth &&
                            fit.Y + fit.Height <= boxHeight)
                    << boxWidth << "x" << boxHeight << " image " << w << "x" << h;
                // One side always touches the box.
                ASSERT_TRUE(fit.Width == boxWidth || fit.Height == boxHeight);
            }
}

}  // namespace
