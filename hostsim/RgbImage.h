// A picture of 8-bit red, green, blue pixels, rows top first: what the preview
// renderer draws into and what decoded texture images are kept as.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // Width * Height * 3 bytes

    TRgbImage() = default;
    TRgbImage(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 3) {}

    bool Empty() const { return Width <= 0 || Height <= 0; }
    uint8_t* At(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * 3]; }
    const uint8_t* At(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 3]; }
    bool operator==(const TRgbImage& other) const = default;
};
