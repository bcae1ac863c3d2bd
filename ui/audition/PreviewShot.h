// Photographs of the Material Preview Window: where the block is copied from
// in each of its layouts, and the settle test that compares two of them.
#pragma once
#include <cstddef>
#include <cstdint>

// A photograph is a 76 x 74 block of 24-bit pixels of the preview's client area.
constexpr int ShotWidth = 76;
constexpr int ShotHeight = 74;

// Where the block starts in a client area of the given size with a strip of
// topOffset pixels above the picture: centred across, and centred in the area
// below the strip less one row (divisions truncate toward zero).
struct TShotOrigin {
    int X, Y;
};
constexpr TShotOrigin ShotOrigin(int clientWidth, int clientHeight, int topOffset)
{
    return {(clientWidth - ShotWidth) / 2, (clientHeight - topOffset - ShotHeight) / 2 + topOffset - 1};
}

// The preview's titled layout, 80 x 90 with a 14-pixel strip. In the compact
// one, 80 x 78 with a 2-pixel strip, the block starts at (2, 2): copied from
// (2, 14) it would reach ten rows below that client area.
constexpr int PreviewClientWidth = 80;
constexpr int PreviewClientHeight = 90;
constexpr int PreviewTopMargin = 14;
constexpr int ShotSourceX = ShotOrigin(PreviewClientWidth, PreviewClientHeight, PreviewTopMargin).X;
constexpr int ShotSourceY = ShotOrigin(PreviewClientWidth, PreviewClientHeight, PreviewTopMargin).Y;
static_assert(ShotSourceX == 2 && ShotSourceY == 14);
static_assert(ShotOrigin(80, 78, 2).X == 2 && ShotOrigin(80, 78, 2).Y == 2);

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
