// A picture of 24-bit pixels in memory, rows top first, red first in each
// pixel: what the contact sheet is drawn into and written from as a PNG.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/main/MatGridLayout.h"

struct TRgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};

class TRgbImage {
public:
    TRgbImage(int width, int height, TRgb fill);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const uint8_t* Bytes() const { return FBytes.data(); }
    uint8_t* Row(int y) { return FBytes.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth) * 3; }

    TRgb Pixel(int x, int y) const;
    // Points outside the picture are left out.
    void SetPixel(int x, int y, TRgb color);
    // Right and bottom edges excluded, clipped to the picture.
    void Fill(const TBox& box, TRgb color);
    // Blends color over the pixel by coverage 0..255.
    void Blend(int x, int y, TRgb color, int coverage);
    // The box cut to the picture.
    TBox Clip(const TBox& box) const;

private:
    int FWidth, FHeight;
    std::vector<uint8_t> FBytes;
};
