// A memory device context to draw images into and read back, for the tests
// of the image library and of the module's image code under Wine.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

constexpr uint32_t Untouched = 0xE1C3A5;  // red stays above anything the images hold

// A 32-bit top-down DIB section selected into a memory DC, filled with Untouched.
class TMemoryCanvas {
public:
    TMemoryCanvas(int width, int height) : FWidth(width), FHeight(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        FDc = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(FDc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FOld = SelectObject(FDc, FBitmap);
        std::fill(FBits, FBits + size_t(width) * height, Untouched);
    }
    ~TMemoryCanvas()
    {
        SelectObject(FDc, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDc);
    }
    TMemoryCanvas(const TMemoryCanvas&) = delete;
    TMemoryCanvas& operator=(const TMemoryCanvas&) = delete;

    HDC Dc() const { return FDc; }
    uint32_t Rgb(int x, int y) const
    {
        GdiFlush();
        return FBits[size_t(y) * FWidth + x] & 0xFFFFFF;
    }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth, FHeight;
    HDC FDc;
    HBITMAP FBitmap;
    HGDIOBJ FOld;
    uint32_t* FBits = nullptr;
};

// The largest difference of one colour channel between two 0xRRGGBB values.
inline int ChannelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// True when every pixel of the canvas outside the rectangle still shows
// Untouched and, with insideChanged, none inside does.
inline bool OnlyInside(const TMemoryCanvas& canvas, int x, int y, int w, int h, bool insideChanged)
{
    for (int cy = 0; cy < canvas.Height(); ++cy)
        for (int cx = 0; cx < canvas.Width(); ++cx) {
            bool inside = cx >= x && cx < x + w && cy >= y && cy < y + h;
            bool untouched = canvas.Rgb(cx, cy) == Untouched;
            if (inside ? (insideChanged && untouched) : !untouched) {
                ADD_FAILURE() << "pixel " << cx << "," << cy << (inside ? " not drawn" : " drawn");
                return false;
            }
        }
    return true;
}
