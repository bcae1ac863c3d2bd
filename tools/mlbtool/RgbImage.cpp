#include "RgbImage.h"

#include <algorithm>

TRgbImage::TRgbImage(int width, int height, TRgb fill)
    : FWidth(width), FHeight(height), FBytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
{
    Fill(TBox{0, 0, width, height}, fill);
}

TRgb TRgbImage::Pixel(int x, int y) const
{
    const uint8_t* p = FBytes.data() + (static_cast<size_t>(y) * static_cast<size_t>(FWidth) + x) * 3;
    return TRgb{p[0], p[1], p[2]};
}

void TRgbImage::SetPixel(int x, int y, TRgb color)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    uint8_t* p = Row(y) + x * 3;
    p[0] = color.R;
    p[1] = color.G;
    p[2] = color.B;
}

TBox TRgbImage::Clip(const TBox& box) const
{
    return TBox{std::max(box.Left, 0), std::max(box.Top, 0), std::min(box.Right, FWidth),
                std::min(box.Bottom, FHeight)};
}

void TRgbImage::Fill(const TBox& box, TRgb color)
{
    TBox b = Clip(box);
    for (int y = b.Top; y < b.Bottom; ++y)
        for (int x = b.Left; x < b.Right; ++x)
            SetPixel(x, y, color);
}

void TRgbImage::Blend(int x, int y, TRgb color, int coverage)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight || coverage <= 0)
        return;
    uint8_t* p = Row(y) + x * 3;
    const uint8_t channels[3] = {color.R, color.G, color.B};
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>((channels[i] * coverage + p[i] * (255 - coverage) + 127) / 255);
}
