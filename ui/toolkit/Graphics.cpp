/*
 * Draws on a device context with the canvas's own pen, brush and font, and manages DIB sections
 * whose pixels can also be reached directly. A drawing call builds or looks up the GDI objects it
 * needs, selects them through scoped wrappers and deselects them before they can be deleted. Fonts
 * come from one cache shared by all canvases, while each canvas keeps its last pen. GDI may queue
 * drawing, so it is flushed before pixels are read from memory or a bitmap canvas lets go of its
 * bitmap.
 */
#include "ui/toolkit/Graphics.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

// A nonzero top byte marks a system colour whose index is in the low byte: clBtnFace is
// 0xFF00000F, so index 15 is looked up. Plain RGB values have a zero top byte and pass unchanged.
TColor ColorToRGB(TColor color)
{
    return (color & 0xFF000000) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}

namespace {
using TFontKey = std::tuple<std::string, int, int>;

// Created at the first call. The map owns the fonts, so callers must not delete the handles they
// get.
std::map<TFontKey, TOwnedFont>& FontCache()
{
    static std::map<TFontKey, TOwnedFont> cache;
    return cache;
}

// Sets the text colours and background mode for one text call and puts back
// what the context had.
class TTextColors {
public:
    TTextColors(HDC dc, const TFont& font, const TBrush& brush, bool opaque)
        : FDC(dc), FText(GetTextColor(dc)), FBack(GetBkColor(dc)), FMode(GetBkMode(dc))
    {
        SetTextColor(dc, ColorToRGB(font.Color));
        SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
        // The background colour matters only in opaque mode; the destructor can still restore all
        // three values, since all were saved.
        if (opaque)
            SetBkColor(dc, ColorToRGB(brush.Color));
    }
    ~TTextColors()
    {
        SetTextColor(FDC, FText);
        SetBkColor(FDC, FBack);
        SetBkMode(FDC, FMode);
    }
    TTextColors(const TTextColors&) = delete;
    TTextColors& operator=(const TTextColors&) = delete;

private:
    HDC FDC;
    COLORREF FText, FBack;
    int FMode;
};

// The brush that fills a shape; none for a clear brush.
TOwnedBrush FillBrush(const TBrush& brush)
{
    return brush.Style == bsClear ? TOwnedBrush() : MakeSolidBrush(ColorToRGB(brush.Color));
}

// A clear brush has no handle, but the shape calls fill with whatever brush is selected. Selecting
// the stock null brush leaves the interior untouched.
HGDIOBJ Selectable(const TOwnedBrush& brush)
{
    return brush ? brush.Handle() : GetStockObject(NULL_BRUSH);
}

// Laid out like a BITMAPINFO with three colour entries, so its address can be cast to one. The
// masks must directly follow the header.
struct TDibInfo {
    BITMAPINFOHEADER Header;
    DWORD Masks[3];
};

TDibInfo DibInfo(int width, int height, TPixelFormat format)
{
    TDibInfo info = {};
    info.Header.biSize = sizeof info.Header;
    info.Header.biWidth = width;
    info.Header.biHeight = -height;  // top-down: scan line 0 is the top row
    info.Header.biPlanes = 1;
    info.Header.biBitCount = format == pf16bit ? 16 : format == pf24bit ? 24 : 32;
    // BI_BITFIELDS makes GDI read the masks as 5:6:5; without it, 16 bits would mean 5:5:5. The
    // other formats ignore them.
    info.Header.biCompression = format == pf16bit ? BI_BITFIELDS : BI_RGB;
    info.Masks[0] = 0xF800;
    info.Masks[1] = 0x07E0;
    info.Masks[2] = 0x001F;
    return info;
}
}  // namespace

HFONT TFont::Handle() const
{
    // Color is not part of the key: a GDI font has no colour, so fonts differing only in colour
    // share one handle and TTextColors applies the colour.
    TFontKey key{Name, Height, Style};
    auto& cache = FontCache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second.Handle();
    LOGFONTA font = {};
    // A negative height asks for the character height, without internal leading; a positive one
    // would mean the cell height.
    font.lfHeight = -Height;
    font.lfWeight = (Style & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (Style & fsItalic) != 0;
    font.lfUnderline = (Style & fsUnderline) != 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    // The structure is zeroed and at most 31 of its 32 characters are filled, so the name stays
    // terminated even when cut.
    Name.copy(font.lfFaceName, std::min(Name.size(), sizeof font.lfFaceName - 1));
    return cache.emplace(key, MakeFont(font)).first->second.Handle();
}

void FreeFontCache()
{
    // Deletes the fonts with their entries, so handles obtained earlier become invalid. None may
    // still be selected or in use.
    FontCache().clear();
}

// TCanvas

TCanvas::~TCanvas() = default;

HGDIOBJ TCanvas::PenHandle()
{
    // Drawing a cell takes several lines of few pens: keep the last one.
    if (FPen && FPenColor == Pen.Color && FPenWidth == Pen.Width)
        return FPen.Handle();
    // The assignment deletes the previous pen. That works because each drawing call deselects its
    // pen before returning.
    FPen = MakeSolidPen(Pen.Width, ColorToRGB(Pen.Color));
    FPenColor = Pen.Color;
    FPenWidth = Pen.Width;
    return FPen.Handle();
}

void TCanvas::MoveTo(int x, int y)
{
    MoveToEx(FDC, x, y, nullptr);
    FPenX = x;
    FPenY = y;
}

void TCanvas::LineTo(int x, int y)
{
    TSelectObject pen(FDC, PenHandle());
    // Starts from the canvas's own position, so the line joins up even if other code moved the
    // context's position in between.
    MoveToEx(FDC, FPenX, FPenY, nullptr);
    ::LineTo(FDC, x, y);
    FPenX = x;
    FPenY = y;
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // Declared before the selections, so it is destroyed after them: the brush is out of the
    // context when it is deleted.
    TOwnedBrush fill = FillBrush(Brush);
    TSelectObject pen(FDC, PenHandle());
    TSelectObject brush(FDC, Selectable(fill));
    ::Rectangle(FDC, left, top, right, bottom);
}

void TCanvas::FillRect(const RECT& r)
{
    if (Brush.Style == bsClear)
        return;
    TOwnedBrush brush = MakeSolidBrush(ColorToRGB(Brush.Color));
    ::FillRect(FDC, &r, brush.Handle());
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    TOwnedBrush fill = FillBrush(Brush);
    TSelectObject pen(FDC, PenHandle());
    TSelectObject brush(FDC, Selectable(fill));
    ::Ellipse(FDC, left, top, right, bottom);
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    TSelectObject font(FDC, Font.Handle());
    TTextColors colors(FDC, Font, Brush, Brush.Style != bsClear);
    ExtTextOutA(FDC, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::string& text)
{
    TSelectObject font(FDC, Font.Handle());
    // The background stays transparent whatever the brush style, unlike TextOut, which fills
    // behind the text unless the brush is clear.
    TTextColors colors(FDC, Font, Brush, false);
    ExtTextOutA(FDC, x, y, ETO_CLIPPED, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

int TCanvas::TextWidth(const std::string& text)
{
    TSelectObject font(FDC, Font.Handle());
    SIZE size{};
    GetTextExtentPoint32A(FDC, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    TDibInfo info = DibInfo(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
    SetDIBitsToDevice(FDC, x, y, bitmap.Width(), bitmap.Height(), 0, 0, 0, bitmap.Height(), bitmap.ScanLine(0),
                      reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

void TCanvas::StretchDraw(const RECT& r, const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    TDibInfo info = DibInfo(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
    SetStretchBltMode(FDC, COLORONCOLOR);
    StretchDIBits(FDC, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, bitmap.Width(), bitmap.Height(),
                  bitmap.ScanLine(0), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

void TCanvas::CopyRect(const RECT& dest, const TCanvas& source, const RECT& sourceRect)
{
    if (!source.Handle())
        return;
    int w = dest.right - dest.left, h = dest.bottom - dest.top;
    int sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    // Equal sizes take the plain copy; a 10 by 10 source onto a 20 by 10 destination goes on to
    // StretchBlt. COLORONCOLOR drops surplus rows and columns instead of blending them.
    if (w == sw && h == sh) {
        BitBlt(FDC, dest.left, dest.top, w, h, source.Handle(), sourceRect.left, sourceRect.top, SRCCOPY);
        return;
    }
    int oldMode = SetStretchBltMode(FDC, COLORONCOLOR);
    StretchBlt(FDC, dest.left, dest.top, w, h, source.Handle(), sourceRect.left, sourceRect.top, sw, sh, SRCCOPY);
    SetStretchBltMode(FDC, oldMode);
}

// TBitmap

TBitmap::~TBitmap()
{
    Release();
}

void TBitmap::Release()
{
    FHandle.Reset();
    // The pixel memory belongs to the DIB section and goes with it, so the pointer must not
    // outlive the handle.
    FBits = nullptr;
}

// Old pixels are discarded, even when the size is unchanged. A zero or negative size leaves the
// bitmap empty but still recorded; a failed creation throws and also leaves it empty.
void TBitmap::SetSize(int width, int height, TPixelFormat format)
{
    Release();
    FWidth = width;
    FHeight = height;
    FFormat = format;
    if (width <= 0 || height <= 0)
        return;
    TDibInfo info = DibInfo(width, height, format);
    void* bits = nullptr;
    FHandle = MakeDibSection(reinterpret_cast<BITMAPINFO*>(&info), &bits);
    if (!FHandle)
        throw std::runtime_error("Unable to create bitmap");
    FBits = static_cast<uint8_t*>(bits);
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    SetSize(source.Width(), source.Height(), source.PixelFormat());
    if (!FHandle)
        return;
    // Drawing still queued for the source must reach its memory before it is copied. Both bitmaps
    // now have the same width and format, hence equal row lengths, so one block copy suffices.
    GdiFlush();
    std::memcpy(FBits, source.FBits, static_cast<size_t>(RowBytes()) * FHeight);
}

int TBitmap::RowBytes() const
{
    int bytes = FWidth * (FFormat == pf16bit ? 2 : FFormat == pf24bit ? 3 : 4);
    // DIB rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, and (15
    // + 3) & ~3 gives 16.
    return (bytes + 3) & ~3;
}

void* TBitmap::ScanLine(int row) const
{
    if (!FBits || row < 0 || row >= FHeight)
        throw std::out_of_range("Scan line index out of range");
    return FBits + static_cast<size_t>(row) * RowBytes();
}

int TBitmap::LiveCount()
{
    return LiveGdiCounts().Bitmaps;
}

// The order of construction matters: the memory context comes first, then the canvas on it, then
// the selection of the bitmap. Destruction runs in reverse, so the bitmap is deselected before the
// context is deleted. The bitmap must outlive this canvas and keep its size meanwhile, since
// SetSize would delete the selected handle.
TBitmap::TBitmapCanvas::TBitmapCanvas(TBitmap& bitmap)
    : TMemoryDC(MakeMemoryDC(nullptr)), TCanvas(TMemoryDC::Handle()), FSelected(Handle(), bitmap.Handle())
{
}

TBitmap::TBitmapCanvas::~TBitmapCanvas()
{
    // Drawing still queued must reach the pixels before the bitmap is let go.
    GdiFlush();
}
