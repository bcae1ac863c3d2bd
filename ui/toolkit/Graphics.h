// Colours, fonts, pens and brushes, the canvas that draws with them, and
// device-independent bitmaps of 16 (5:6:5) and 24 bits a pixel.
#pragma once
#include <windows.h>

#include "ui/toolkit/GdiObjects.h"

#include <cstdint>
#include <stdexcept>
#include <string>

using TColor = COLORREF;
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clBtnFace = 0xFF000000 | COLOR_BTNFACE;  // a system colour
constexpr TColor clWindow = 0xFF000000 | COLOR_WINDOW;
constexpr TColor clWindowText = 0xFF000000 | COLOR_WINDOWTEXT;
constexpr TColor clBtnHighlight = 0xFF000000 | COLOR_BTNHIGHLIGHT;
constexpr TColor clBtnShadow = 0xFF000000 | COLOR_BTNSHADOW;
constexpr TColor clGrayText = 0xFF000000 | COLOR_GRAYTEXT;
// The RGB value of a colour, system colours resolved.
TColor ColorToRGB(TColor color);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct TFont {
    std::string Name = "Arial";
    int Height = 9;  // character height in pixels
    int Style = 0;   // TFontStyle bits
    TColor Color = clBlack;
    // A shared GDI font for these properties, kept in a cache until
    // FreeFontCache (the module unloads).
    HFONT Handle() const;
    bool operator==(const TFont&) const = default;
};
// Frees every cached font (the module unloads).
void FreeFontCache();

enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TBitmap;

// Drawing on a borrowed device context with the current pen, brush and font.
// Each operation selects what it needs and leaves the context as it found it;
// the canvas never frees the context.
class TCanvas {
public:
    explicit TCanvas(HDC dc) : FDC(dc) {}
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    HDC Handle() const { return FDC; }

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const RECT& r);
    void Ellipse(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const std::string& text);
    // Text clipped to the rectangle, starting at (x, y).
    void TextRect(const RECT& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const RECT& r, const TBitmap& bitmap);
    // Copies a rectangle of another canvas onto a rectangle of this one as a
    // plain source copy, stretching (or shrinking) when the sizes differ. A
    // source without a device context leaves this canvas as it was.
    void CopyRect(const RECT& dest, const TCanvas& source, const RECT& sourceRect);

private:
    HGDIOBJ PenHandle();
    HDC FDC;
    int FPenX = 0, FPenY = 0;
    TOwnedPen FPen;
    TColor FPenColor = 0;
    int FPenWidth = 0;
};

enum TPixelFormat { pf16bit, pf24bit, pf32bit };

// An owning top-down DIB section; scan line 0 is the top row. 32 bits a
// pixel matches the screen, so copies of it need no conversion.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format) { SetSize(width, height, format); }
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    void SetSize(int width, int height, TPixelFormat format);
    // Becomes a copy of another bitmap's picture: size, format and pixels.
    void Assign(const TBitmap& source);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TPixelFormat PixelFormat() const { return FFormat; }
    bool Empty() const { return !FHandle; }
    HBITMAP Handle() const { return FHandle.Handle(); }
    // Rows are current once a canvas drawing on the bitmap is gone (it flushes).
    void* ScanLine(int row) const;
    int RowBytes() const;
    // A canvas on a memory context that holds this bitmap while it lives.
    class TBitmapCanvas;

    // Every bitmap the toolkit holds (LiveGdiCounts().Bitmaps).
    static int LiveCount();

private:
    TOwnedBitmap FHandle;
    uint8_t* FBits = nullptr;
    int FWidth = 0, FHeight = 0;
    TPixelFormat FFormat = pf24bit;
    void Release();
};

// A canvas that draws into a bitmap for its lifetime, on a memory device
// context of its own.
class TBitmap::TBitmapCanvas : private TMemoryDC, public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap);
    ~TBitmapCanvas() override;
    using TCanvas::Handle;

private:
    TSelectObject FSelected;
};
using TBitmapCanvas = TBitmap::TBitmapCanvas;

// A canvas on the client area of any window, another program's included, so
// that its pixels can be copied (CopyRect) into a bitmap. The device context
// is released when the canvas goes. A window that is gone (or none) gives no
// device context: Valid() is false and copies from it change nothing.
class TWindowCanvas : private TWindowDC, public TCanvas {
public:
    explicit TWindowCanvas(HWND window) : TWindowDC(window), TCanvas(TWindowDC::Handle()) {}
    using TCanvas::Handle;
    bool Valid() const { return Handle() != nullptr; }
};
