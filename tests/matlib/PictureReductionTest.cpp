// The reduction of a captured picture to a 5:6:5 thumbnail: flat colours stay
// exact, fine detail averages, edges stay where they were, and the rounding
// before packing.
#include <gtest/gtest.h>

#include "matlib/LibMaterial.h"
#include "matlib/PictureReduction.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

struct TRgb {
    uint8_t R, G, B;
};

// A picture laid out as a device-independent bitmap: blue, green, red (and an
// unused byte at 32 bits), rows padded to 4 bytes, top row first.
class TTestPicture {
public:
    TTestPicture(int width, int height, int bytesPerPixel = 3)
        : FWidth(width), FHeight(height), FBytesPerPixel(bytesPerPixel),
          FStride((width * bytesPerPixel + 3) & ~3), FBytes(static_cast<size_t>(FStride) * height, 0)
    {
        // The unused byte of 32-bit pixels and the row padding carry noise,
        // which the reduction must not read as colour.
        for (size_t i = 0; i < FBytes.size(); ++i)
            FBytes[i] = static_cast<uint8_t>(0x5A + i * 37);
        Fill([](int, int) { return TRgb{0, 0, 0}; });
    }

    template <class TColourAt>
    TTestPicture& Fill(TColourAt colourAt)
    {
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                Set(x, y, colourAt(x, y));
        return *this;
    }
    void Set(int x, int y, TRgb c)
    {
        uint8_t* p = &FBytes[static_cast<size_t>(y) * FStride + x * FBytesPerPixel];
        p[0] = c.B;
        p[1] = c.G;
        p[2] = c.R;
    }
    TBgrPicture View() const { return {FBytes.data(), FWidth, FHeight, FStride, FBytesPerPixel}; }
    // The same picture stored bottom row first, seen through a negative stride.
    std::vector<uint8_t> BottomUp() const
    {
        std::vector<uint8_t> bytes(FBytes.size());
        for (int y = 0; y < FHeight; ++y)
            std::copy_n(&FBytes[static_cast<size_t>(y) * FStride], FStride,
                        &bytes[static_cast<size_t>(FHeight - 1 - y) * FStride]);
        return bytes;
    }
    int Stride() const { return FStride; }

private:
    int FWidth, FHeight, FBytesPerPixel, FStride;
    std::vector<uint8_t> FBytes;
};

std::vector<uint16_t> Reduce(const TBgrPicture& picture, int width, int height)
{
    std::vector<uint16_t> out(static_cast<size_t>(width) * height);
    ReducePicture(picture, out.data(), width, height);
    return out;
}

TTfLibMaterial Thumbnail(const TBgrPicture& picture)
{
    TTfLibMaterial m;
    ReduceToThumbnail(picture, m);
    return m;
}

uint16_t Grey565(uint8_t v)
{
    return Pack565(v, v, v);
}

TEST(PictureReduction, FlatColourGivesItsPackedValueExactly)
{
    const TRgb colours[] = {{0, 0, 0},    {255, 255, 255}, {255, 0, 0},  {0, 255, 0},
                            {0, 0, 255},  {7, 3, 7},       {8, 4, 8},    {200, 100, 50},
                            {248, 252, 248}, {12, 201, 99}};
    for (int bytesPerPixel : {3, 4})
        for (TRgb c : colours) {
            TTestPicture picture(74, 74, bytesPerPixel);
            picture.Fill([c](int, int) { return c; });
            TTfLibMaterial m = Thumbnail(picture.View());
            for (int i = 0; i < ThumbSize * ThumbSize; ++i)
                ASSERT_EQ(Pack565(c.R, c.G, c.B), m.FImage[i])
                    << "pixel " << i << " of " << +c.R << "," << +c.G << "," << +c.B << " at " << bytesPerPixel;
        }
    // Red is the third byte of a source pixel and the top bits of the thumbnail's.
    TTestPicture red(74, 74);
    red.Fill([](int, int) { return TRgb{255, 0, 0}; });
    EXPECT_EQ(0xF800, Thumbnail(red.View()).FImage[0]);
}

TEST(PictureReduction, CheckerboardAveragesToGrey)
{
    auto checker = [](int x, int y) { return (x + y) % 2 ? TRgb{255, 255, 255} : TRgb{0, 0, 0}; };
    // Halving: every pixel covers two black and two white ones, 127.5, which
    // rounds to the even 128.
    TTestPicture small(4, 4);
    small.Fill(checker);
    for (uint16_t pixel : Reduce(small.View(), 2, 2))
        EXPECT_EQ(Grey565(128), pixel);

    // 74 to 56: no thumbnail pixel keeps a pure black or white, as a copy of
    // the nearest pixel would, and the whole stays mid-grey.
    TTestPicture capture(74, 74);
    capture.Fill(checker);
    TTfLibMaterial m = Thumbnail(capture.View());
    double sum = 0;
    for (uint16_t pixel : m.FImage) {
        const uint32_t rgb = Unpack565(pixel), red = rgb & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb >> 16;
        ASSERT_TRUE(red >= 64 && red <= 192) << red;
        ASSERT_EQ(red, blue);
        ASSERT_LT(std::abs(int(green) - int(red)), 8) << "green has one bit more";
        sum += red;
    }
    EXPECT_NEAR(127.5, sum / (ThumbSize * ThumbSize), 4.0);
}

TEST(PictureReduction, EdgeStaysInPlace)
{
    // A vertical edge on a boundary of both grids (74 * 28 / 56 = 37) stays sharp.
    TTestPicture halves(74, 74);
    halves.Fill([](int x, int) { return x < 37 ? TRgb{0, 0, 0} : TRgb{255, 255, 255}; });
    TTfLibMaterial m = Thumbnail(halves.View());
    for (int y = 0; y < ThumbSize; ++y)
        for (int x = 0; x < ThumbSize; ++x)
            ASSERT_EQ(x < 28 ? 0x0000 : 0xFFFF, m.Row(y)[x]) << x << "," << y;

    // Top row first: red over blue, the edge again on the boundary.
    TTestPicture stacked(74, 74);
    stacked.Fill([](int, int y) { return y < 37 ? TRgb{255, 0, 0} : TRgb{0, 0, 255}; });
    m = Thumbnail(stacked.View());
    for (int y = 0; y < ThumbSize; ++y)
        for (int x = 0; x < ThumbSize; ++x)
            ASSERT_EQ(y < 28 ? 0xF800 : 0x001F, m.Row(y)[x]) << x << "," << y;

    // An edge between boundaries: thumbnail column 7 spans source columns
    // 9.25 to 10.57, of which 32/74 lie right of the edge at 10.
    TTestPicture offEdge(74, 74);
    offEdge.Fill([](int x, int) { return x < 10 ? TRgb{0, 0, 0} : TRgb{255, 255, 255}; });
    m = Thumbnail(offEdge.View());
    const uint16_t mixed = Grey565(110);  // 255 * 32 / 74 = 110.3
    for (int y = 0; y < ThumbSize; ++y)
        for (int x = 0; x < ThumbSize; ++x)
            ASSERT_EQ(x < 7 ? 0x0000 : x == 7 ? mixed : 0xFFFF, m.Row(y)[x]) << x << "," << y;
}

TEST(PictureReduction, MeanIsRoundedToEightBitsBeforePacking)
{
    // Two source pixels onto one: their mean, rounded to the nearest 8-bit
    // value, then packed by dropping the low bits.
    struct TCase {
        TRgb A, B;
        uint16_t Expected;
    };
    const TCase cases[] = {
        {{7, 3, 7}, {8, 4, 8}, 0x0821},                // 7.5 and 3.5 round up into the first levels
        {{0, 0, 0}, {15, 7, 15}, 0x0821},              // the same means from far apart
        {{6, 2, 6}, {8, 4, 8}, 0x0000},                // 7 and 3 exactly stay below them
        {{7, 3, 7}, {7, 4, 7}, 0x0020},                // green alone: 3.5 to 4
        {{247, 251, 247}, {248, 252, 248}, 0xFFFF},    // 247.5 and 251.5 reach the top levels
        {{255, 0, 0}, {0, 0, 255}, Pack565(128, 0, 128)},
    };
    for (const TCase& c : cases) {
        TTestPicture pair(2, 1);
        pair.Set(0, 0, c.A);
        pair.Set(1, 0, c.B);
        EXPECT_EQ(c.Expected, Reduce(pair.View(), 1, 1)[0]) << +c.A.R << "," << +c.A.G << " and " << +c.B.R;
    }
    // Thirds: 7.33 stays at 7, below the first level of red; 7.67 reaches it.
    const struct {
        uint8_t Third;
        uint16_t Expected;
    } thirds[] = {{7, 0x0000}, {8, 0x0800}};
    for (const auto& t : thirds) {
        TTestPicture three(3, 1);
        three.Set(0, 0, {7, 0, 0});
        three.Set(1, 0, {t.Third, 0, 0});
        three.Set(2, 0, {8, 0, 0});
        EXPECT_EQ(t.Expected, Reduce(three.View(), 1, 1)[0]) << +t.Third;
    }
}

// Area averaging worked out in floating point, from the overlap of each
// source pixel with the target pixel's span.
double ReferenceMean(const std::vector<std::vector<int>>& channel, int x, int y, int width, int height)
{
    const int sw = static_cast<int>(channel[0].size()), sh = static_cast<int>(channel.size());
    auto overlap = [](double a0, double a1, int s) { return std::max(0.0, std::min(a1, s + 1.0) - std::max(a0, double(s))); };
    const double x0 = x * double(sw) / width, x1 = (x + 1) * double(sw) / width;
    const double y0 = y * double(sh) / height, y1 = (y + 1) * double(sh) / height;
    double sum = 0;
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx)
            sum += channel[sy][sx] * overlap(x0, x1, sx) * overlap(y0, y1, sy);
    return sum / ((x1 - x0) * (y1 - y0));
}

TEST(PictureReduction, NoisyCaptureMatchesAreaAverage)
{
    std::srand(13);
    std::vector<std::vector<int>> red(74, std::vector<int>(74)), green = red, blue = red;
    TTestPicture noise(74, 74, 4);
    for (int y = 0; y < 74; ++y)
        for (int x = 0; x < 74; ++x) {
            red[y][x] = std::rand() % 256;
            green[y][x] = std::rand() % 256;
            blue[y][x] = std::rand() % 256;
            noise.Set(x, y, {uint8_t(red[y][x]), uint8_t(green[y][x]), uint8_t(blue[y][x])});
        }
    TTfLibMaterial m = Thumbnail(noise.View());
    for (int y = 0; y < ThumbSize; y += 5)
        for (int x = 0; x < ThumbSize; ++x) {
            const uint32_t got = Unpack565(m.Row(y)[x]);
            // Within one level of each channel: only the rounding may differ.
            EXPECT_NEAR(ReferenceMean(red, x, y, ThumbSize, ThumbSize), double(got & 0xFF), 8.0);
            EXPECT_NEAR(ReferenceMean(green, x, y, ThumbSize, ThumbSize), double(got >> 8 & 0xFF), 4.0);
            EXPECT_NEAR(ReferenceMean(blue, x, y, ThumbSize, ThumbSize), double(got >> 16 & 0xFF), 8.0);
        }
}

TEST(PictureReduction, BottomUpRowsThroughNegativeStride)
{
    TTestPicture picture(74, 74);
    picture.Fill([](int x, int y) { return TRgb{uint8_t(x * 3), uint8_t(y * 3), uint8_t((x ^ y) * 2)}; });
    const std::vector<uint8_t> bottomUp = picture.BottomUp();
    TBgrPicture flipped = {bottomUp.data() + static_cast<size_t>(73) * picture.Stride(), 74, 74, -picture.Stride(), 3};
    TTfLibMaterial expected = Thumbnail(picture.View());
    TTfLibMaterial got = Thumbnail(flipped);
    for (int i = 0; i < ThumbSize * ThumbSize; ++i)
        ASSERT_EQ(expected.FImage[i], got.FImage[i]) << i;
}

TEST(PictureReduction, RefusesWhatItCannotReduce)
{
    TTestPicture picture(4, 4);
    uint16_t out[4] = {1, 2, 3, 4};
    const TBgrPicture good = picture.View();
    TBgrPicture noPixels = good, noWidth = good, twoBytes = good, huge = good;
    noPixels.TopRow = nullptr;
    noWidth.Width = 0;
    twoBytes.BytesPerPixel = 2;
    huge.Height = MaxReductionSide + 1;
    for (const TBgrPicture& bad : {noPixels, noWidth, twoBytes, huge})
        EXPECT_THROW(ReducePicture(bad, out, 2, 2), std::invalid_argument);
    EXPECT_THROW(ReducePicture(good, out, 0, 2), std::invalid_argument);
    EXPECT_THROW(ReducePicture(good, out, 2, -1), std::invalid_argument);
    EXPECT_EQ(1, out[0]) << "nothing written";
    // The largest side itself is taken, in the picture and in the reduction.
    TTestPicture widest(MaxReductionSide, 1);
    widest.Fill([](int, int) { return TRgb{248, 0, 0}; });
    EXPECT_EQ(std::vector<uint16_t>{0xF800}, Reduce(widest.View(), 1, 1));
    TTestPicture dot(1, 1);
    dot.Fill([](int, int) { return TRgb{248, 0, 0}; });
    EXPECT_EQ(std::vector<uint16_t>(MaxReductionSide, 0xF800), Reduce(dot.View(), 1, MaxReductionSide));
}

}  // namespace
