// Photographs of the Material Preview Window: where the block is copied from,
// and the settle test that compares two of them.
#pragma once
#include <cstddef>
#include <cstdint>

// A photograph is a 76 x 74 block of 24-bit pixels, copied from a fixed place
// of the preview's client area whichever of its sizes the window has.
constexpr int ShotWidth = 76;
constexpr int ShotHeight = 74;
constexpr int PreviewClientWidth = 80;
constexpr int PreviewClientHeight = 90;
constexpr int PreviewTopMargin = 14;
constexpr int ShotSourceX = (PreviewClientWidth - ShotWidth) / 2;
constexpr int ShotSourceY = (PreviewClientHeight - PreviewTopMargin - ShotHeight) / 2 + PreviewTopMargin - 1;
static_assert(ShotSourceX == 2 && ShotSourceY == 14);

// The raw rows of a 24-bit picture: the first row's bytes and the distance to
// the next row (negative for a bitmap stored bottom row first).
struct TPixelView {
    const uint8_t* FirstRow = nullptr;
    ptrdiff_t Stride = 0;
    int Width = 0;
    int Height = 0;

    const uint8_t* Row(int y) const { return FirstRow + y * Stride; }
};

// True when two pictures of one size agree in every row's raw bytes, the last
// pixel of each row left out; stops at the first row that differs.
bool SameShot(const TPixelView& a, const TPixelView& b);
