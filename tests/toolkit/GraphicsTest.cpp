#include "ui/toolkit/Graphics.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The colour of a pixel of a 24-bit bitmap (bytes blue, green, red).
TColor Pixel(const TBitmap& bitmap, int x, int y)
{
    auto* row = static_cast<const uint8_t*>(bitmap.ScanLine(y));
    return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
}

TEST(Bitmap, SixteenBitScanLineZeroIsTheTopRowInFiveSixFive)
{
    TBitmap thumb(56, 56, pf16bit);
    EXPECT_EQ(112, thumb.RowBytes());
    std::memset(thumb.ScanLine(0), 0, 112 * 56);
    static_cast<uint16_t*>(thumb.ScanLine(0))[0] = 0xF800;   // red
    static_cast<uint16_t*>(thumb.ScanLine(55))[55] = 0x07E0;  // green
    TBitmap target(56, 56, pf24bit);
    {
        TBitmapCanvas canvas(target);
        canvas.Draw(0, 0, thumb);
    }
    EXPECT_EQ(RGB(248, 0, 0), Pixel(target, 0, 0) & 0xF8F8F8);
    EXPECT_EQ(RGB(0, 252, 0), Pixel(target, 55, 55) & 0xFCFCFC);
    EXPECT_EQ(RGB(0, 0, 0), Pixel(target, 1, 0));
}

TEST(Bitmap, ScanLineOutsideTheBitmapThrows)
{
    TBitmap b(4, 4, pf24bit);
    EXPECT_THROW(b.ScanLine(4), std::out_of_range);
    EXPECT_THROW(b.ScanLine(-1), std::out_of_range);
}

TEST(Canvas, LineIncludesItsStartAndExcludesItsEnd)
{
    TBitmap b(10, 4, pf24bit);
    TBitmapCanvas canvas(b);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(RECT{0, 0, 10, 4});
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(2, 1);
    canvas.LineTo(6, 1);
    GdiFlush();
    EXPECT_EQ(clBlack, Pixel(b, 1, 1));
    EXPECT_EQ(clWhite, Pixel(b, 2, 1));
    EXPECT_EQ(clWhite, Pixel(b, 5, 1));
    EXPECT_EQ(clBlack, Pixel(b, 6, 1));
}

TEST(Canvas, StretchDrawFillsTheTargetRectangle)
{
    TBitmap source(2, 2, pf24bit);
    {
        TBitmapCanvas c(source);
        c.Brush.Color = clRed;
        c.FillRect(RECT{0, 0, 2, 2});
    }
    TBitmap target(8, 8, pf24bit);
    TBitmapCanvas canvas(target);
    canvas.StretchDraw(RECT{2, 2, 6, 6}, source);
    GdiFlush();
    EXPECT_EQ(clRed, Pixel(target, 2, 2));
    EXPECT_EQ(clRed, Pixel(target, 5, 5));
    EXPECT_EQ(clBlack, Pixel(target, 6, 6));
}

TEST(Bitmap, FreedBitmapsLeaveNoHandles)
{
    int before = TBitmap::LiveCount();
    {
        TBitmap a(3, 3, pf16bit), b(5, 5, pf24bit);
        a.SetSize(4, 4, pf24bit);
        EXPECT_EQ(before + 2, TBitmap::LiveCount());
    }
    EXPECT_EQ(before, TBitmap::LiveCount());
}

}  // namespace
