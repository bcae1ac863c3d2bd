// The settle test: whole rows compared as raw memory, the last pixel of each row left out.
#include "ui/audition/PreviewShot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 76 x 74 picture of 24-bit pixels with rows `stride` bytes apart (rows padded as bitmaps pad them).
struct TPicture {
    explicit TPicture(int stride = ShotWidth * 3 + 4) : Stride(stride), Bytes(size_t(stride) * ShotHeight)
    {
        for (size_t i = 0; i < Bytes.size(); ++i)
            Bytes[i] = uint8_t(i * 7);
    }
    TPixelView View() const { return {Bytes.data(), Stride, ShotWidth, ShotHeight}; }
    // The same picture stored bottom row first.
    TPixelView BottomUpCopy(std::vector<uint8_t>& storage) const
    {
        storage.resize(Bytes.size());
        for (int y = 0; y < ShotHeight; ++y)
            std::copy_n(&Bytes[size_t(y) * Stride], Stride, &storage[size_t(ShotHeight - 1 - y) * Stride]);
        return {&storage[size_t(ShotHeight - 1) * Stride], -Stride, ShotWidth, ShotHeight};
    }
    uint8_t& At(int x, int y, int channel) { return Bytes[size_t(y) * Stride + x * 3 + channel]; }

    ptrdiff_t Stride;
    std::vector<uint8_t> Bytes;
};

TEST(SameShot, ComparesEveryRowButNotItsLastPixel)
{
    struct Case {
        int x, y, channel;
        bool same;
    };
    const Case cases[] = {
        {ShotWidth - 1, 0, 0, true},               // the last pixel is left out
        {ShotWidth - 1, ShotHeight - 1, 2, true},
        {ShotWidth + 1, 5, 0, true},               // the row's padding
        {0, 0, 0, false},
        {ShotWidth - 2, 30, 2, false},             // byte 224 of the row, the last one compared
        {10, ShotHeight - 1, 1, false},            // the last row
    };
    const TPicture original;
    for (const Case& c : cases) {
        TPicture changed = original;
        changed.At(c.x, c.y, c.channel) ^= 0x40;
        EXPECT_EQ(SameShot(original.View(), changed.View()), c.same) << c.x << "," << c.y;
        EXPECT_EQ(SameShot(changed.View(), original.View()), c.same) << c.x << "," << c.y;
    }
    EXPECT_TRUE(SameShot(original.View(), TPicture().View()));
}

TEST(SameShot, TakesRowsFromBottomUpBitmaps)
{
    const TPicture original;
    std::vector<uint8_t> storage;
    const TPixelView bottomUp = original.BottomUpCopy(storage);
    EXPECT_TRUE(SameShot(original.View(), bottomUp));
    storage[10] ^= 1;  // stored first: the picture's bottom row
    EXPECT_FALSE(SameShot(original.View(), bottomUp));
}

TEST(SameShot, PicturesOfDifferentSizesDiffer)
{
    const TPicture a;
    TPixelView smaller = a.View();
    smaller.Height = ShotHeight - 1;
    EXPECT_FALSE(SameShot(a.View(), smaller));
}

}  // namespace
