// The about box's product picture: a real picture of four lit material balls,
// the same every time it is drawn.
#include "plugin/ProductPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

struct TMean {
    double R = 0, G = 0, B = 0;
    double Brightness() const { return R + G + B; }
};

// The balls' centres and radius in the grid of four thumbnails.
constexpr int BallRadius = 21;
constexpr std::array<std::array<int, 2>, 4> BallCentres{{{31, 30}, {89, 30}, {31, 88}, {89, 88}}};
enum { Gold, RedPlastic, Marble, Wood };

// The mean colour of the ball's pixels in a quadrant (dx, dy: -1 or 1), or
// of the whole ball with dx = dy = 0.
TMean BallMean(const std::vector<uint32_t>& pixels, int ball, int dx, int dy)
{
    TMean mean;
    int count = 0;
    auto [cx, cy] = BallCentres[ball];
    for (int y = -BallRadius + 1; y < BallRadius; ++y)
        for (int x = -BallRadius + 1; x < BallRadius; ++x) {
            if (x * x + y * y >= (BallRadius - 1) * (BallRadius - 1) || x * dx < 0 || y * dy < 0)
                continue;
            uint32_t p = pixels[static_cast<size_t>(cy + y) * ProductPictureWidth + cx + x];
            mean.R += p >> 16 & 0xFF;
            mean.G += p >> 8 & 0xFF;
            mean.B += p & 0xFF;
            ++count;
        }
    mean.R /= count;
    mean.G /= count;
    mean.B /= count;
    return mean;
}

TEST(ProductPicture, SameEveryTimeAndFullOfColour)
{
    std::vector<uint32_t> pixels = RenderProductPicture();
    ASSERT_EQ(static_cast<size_t>(ProductPictureWidth) * ProductPictureHeight, pixels.size());
    EXPECT_EQ(pixels, RenderProductPicture());
    std::set<uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GT(colours.size(), 2000u);
    for (uint32_t p : pixels)
        ASSERT_EQ(0u, p >> 24);
}

// The picture as it was last drawn on purpose, kept beside the test as a
// binary PPM (QM_UPDATE_PICTURES=1 rewrites it after a deliberate change).
// The Windows build computes in another floating-point unit, so a channel may
// differ by a step or two; a changed shape moves whole pixels.
TEST(ProductPicture, IsThePictureKept)
{
    const std::string path = std::string(QM_PICTURES) + "/product.ppm";
    const std::string header = "P6\n" + std::to_string(ProductPictureWidth) + " " +
                               std::to_string(ProductPictureHeight) + "\n255\n";
    std::vector<uint32_t> pixels = RenderProductPicture();
    if (const char* update = std::getenv("QM_UPDATE_PICTURES"); update && *update == '1') {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << header;
        for (uint32_t p : pixels)
            out << char(p >> 16) << char(p >> 8) << char(p);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(header.size() + 3 * pixels.size(), kept.size()) << path;
    ASSERT_EQ(header, kept.substr(0, header.size()));
    int differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            int drawn = int(pixels[i] >> (16 - 8 * c) & 0xFF);
            int was = int(static_cast<unsigned char>(kept[header.size() + 3 * i + size_t(c)]));
            if (std::abs(drawn - was) > 2) {
                ++differing;
                break;
            }
        }
    EXPECT_EQ(0, differing) << "pixels differ from " << path;
}

TEST(ProductPicture, FourBallsOfDifferentMaterialsLitFromTheUpperLeft)
{
    std::vector<uint32_t> pixels = RenderProductPicture();
    std::array<TMean, 4> whole;
    for (int ball = 0; ball < 4; ++ball) {
        EXPECT_GT(BallMean(pixels, ball, -1, -1).Brightness(), 1.5 * BallMean(pixels, ball, 1, 1).Brightness())
            << "ball " << ball;
        whole[ball] = BallMean(pixels, ball, 0, 0);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(std::abs(whole[a].R - whole[b].R) + std::abs(whole[a].G - whole[b].G) +
                          std::abs(whole[a].B - whole[b].B),
                      30)
                << "balls " << a << " and " << b;
    // The colours of the shaded sides, which the quill leaves uncovered.
    TMean red = BallMean(pixels, RedPlastic, 1, 1), gold = BallMean(pixels, Gold, 1, 1);
    TMean wood = BallMean(pixels, Wood, 1, 1), marble = BallMean(pixels, Marble, 1, 1);
    EXPECT_GT(red.R, 2.5 * red.G);
    EXPECT_GT(gold.R, gold.G);
    EXPECT_GT(gold.G, 1.5 * gold.B);
    EXPECT_GT(wood.R, wood.G);
    EXPECT_GT(wood.G, 1.5 * wood.B);
    EXPECT_LT(std::max({marble.R, marble.G, marble.B}) - std::min({marble.R, marble.G, marble.B}), 12);
}

}  // namespace
