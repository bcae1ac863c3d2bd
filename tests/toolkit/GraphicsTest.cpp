#include "ui/toolkit/Graphics.h"

#include "tests/common/UserInput.h"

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

TEST(Bitmap, AssignCopiesSizeFormatAndPixels)
{
    TBitmap thumb(56, 56, pf16bit);
    std::memset(thumb.ScanLine(0), 0, 112 * 56);
    static_cast<uint16_t*>(thumb.ScanLine(30))[7] = 0x07E0;
    TBitmap copy(3, 3, pf24bit);
    copy.Assign(thumb);
    ASSERT_EQ(56, copy.Width());
    EXPECT_EQ(pf16bit, copy.PixelFormat());
    EXPECT_EQ(0x07E0, static_cast<uint16_t*>(copy.ScanLine(30))[7]);
    EXPECT_NE(thumb.Handle(), copy.Handle());
}

// A 4 x 2 picture: a red and a blue square side by side.
void PaintTwoSquares(TBitmap& bitmap)
{
    bitmap.SetSize(4, 2, pf24bit);
    TBitmapCanvas c(bitmap);
    c.Brush.Color = clRed;
    c.FillRect(RECT{0, 0, 2, 2});
    c.Brush.Color = clBlue;
    c.FillRect(RECT{2, 0, 4, 2});
}

TEST(Canvas, CopyRectStretchesTheSourceRectangleOntoTheTarget)
{
    TBitmap source;
    PaintTwoSquares(source);
    TBitmap target(10, 10, pf24bit);
    {
        TBitmapCanvas from(source);
        TBitmapCanvas to(target);
        to.CopyRect(RECT{0, 0, 8, 4}, from, RECT{0, 0, 4, 2});  // twice as large
        to.CopyRect(RECT{8, 8, 10, 10}, from, RECT{2, 0, 4, 2});  // the blue half only, same size
    }
    EXPECT_EQ(clRed, Pixel(target, 0, 0));
    EXPECT_EQ(clRed, Pixel(target, 3, 3));
    EXPECT_EQ(clBlue, Pixel(target, 4, 0));
    EXPECT_EQ(clBlue, Pixel(target, 7, 3));
    EXPECT_EQ(clBlack, Pixel(target, 8, 0));
    EXPECT_EQ(clBlack, Pixel(target, 0, 4));
    EXPECT_EQ(clBlue, Pixel(target, 8, 8));
    EXPECT_EQ(clBlue, Pixel(target, 9, 9));
    EXPECT_EQ(clBlack, Pixel(target, 7, 8));
}

TEST(Canvas, CopyRectShrinksAWideSourceAndKeepsTheStretchMode)
{
    TBitmap source;
    PaintTwoSquares(source);
    TBitmap target(2, 1, pf24bit);
    {
        TBitmapCanvas from(source);
        TBitmapCanvas to(target);
        SetStretchBltMode(to.Handle(), HALFTONE);
        to.CopyRect(RECT{0, 0, 2, 1}, from, RECT{0, 0, 4, 2});
        EXPECT_EQ(HALFTONE, GetStretchBltMode(to.Handle()));
    }
    EXPECT_EQ(clRed, Pixel(target, 0, 0));
    EXPECT_EQ(clBlue, Pixel(target, 1, 0));
}

TEST(Canvas, TextOutLeavesColoursAndBackgroundModeAsItFoundThem)
{
    TBitmap b(40, 20, pf24bit);
    TBitmapCanvas canvas(b);
    HDC dc = canvas.Handle();
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    canvas.Font.Color = clRed;
    canvas.Brush = TBrush{clYellow, bsSolid};
    canvas.TextOut(0, 0, "Wood");
    canvas.TextRect(RECT{0, 0, 40, 20}, 2, 2, "Wood");
    EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc));
    EXPECT_EQ(RGB(4, 5, 6), GetBkColor(dc));
    EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
    EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT));
    GdiFlush();
    EXPECT_EQ(clYellow, Pixel(b, 0, 0));  // the opaque text cell was filled with the brush
}

// A window of another program's kind, painting a pattern in which every
// pixel of the client area can be told from its neighbours.
COLORREF PatternColor(int x, int y)
{
    return RGB(x * 3, y * 2, (x + y) % 2 ? 200 : 40);
}

LRESULT CALLBACK PatternWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 80; ++x)
            SetPixel(dc, x, y, PatternColor(x, y));
    EndPaint(hwnd, &ps);
    return 0;
}

HWND CreatePatternWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PatternWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PatternWindow";
    RegisterClassA(&wc);
    RECT r{0, 0, 80, 90};
    AdjustWindowRect(&r, WS_POPUP | WS_BORDER, FALSE);
    HWND hwnd = CreateWindowA("PatternWindow", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 200, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    PumpMessages(100);
    return hwnd;
}

TEST(WindowCanvas, BlockCopyFromAnotherWindowGivesItsPixelsRowByRow)
{
    HWND window = CreatePatternWindow();
    TBitmap shot(76, 74, pf24bit);
    EXPECT_EQ(228, shot.RowBytes());
    {
        TWindowCanvas preview(window);
        ASSERT_TRUE(preview.Valid());
        TBitmapCanvas target(shot);
        target.CopyRect(RECT{0, 0, 76, 74}, preview, RECT{2, 14, 78, 88});
    }
    int wrong = 0;
    for (int y = 0; y < 74; ++y) {
        auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
        for (int x = 0; x < 76; ++x) {
            COLORREF expected = PatternColor(x + 2, y + 14);
            if (RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]) != expected)
                ++wrong;
        }
    }
    EXPECT_EQ(0, wrong);
    DestroyWindow(window);
}

TEST(WindowCanvas, AWindowThatIsGoneLeavesTheBitmapAsItWas)
{
    HWND window = CreatePatternWindow();
    DestroyWindow(window);
    TBitmap shot(4, 4, pf24bit);
    {
        TBitmapCanvas c(shot);
        c.Brush.Color = clYellow;
        c.FillRect(RECT{0, 0, 4, 4});
    }
    for (HWND gone : {window, static_cast<HWND>(nullptr)}) {
        TWindowCanvas preview(gone);
        EXPECT_FALSE(preview.Valid());
        TBitmapCanvas target(shot);
        target.CopyRect(RECT{0, 0, 4, 4}, preview, RECT{0, 0, 4, 4});
    }
    EXPECT_EQ(clYellow, Pixel(shot, 3, 3));
}

}  // namespace
