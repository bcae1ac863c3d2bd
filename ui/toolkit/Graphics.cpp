#include "ui/toolkit/Graphics.h"

#include <cstring>
#include <map>
#include <tuple>

TColor ColorToRGB(TColor color)
{
    return (color & 0xFF000000) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}

namespace {
using TFontKey = std::tuple<std::string, int, int>;

std::map<TFontKey, HFONT>& FontCache()
{
    static std::map<TFontKey, HFONT> cache;
    return cache;
}

int LiveBitmaps = 0;

// Selects a GDI object for one drawing call and restores the previous one.
class TSelect {
public:
    TSelect(HDC dc, HGDIOBJ object, bool owned) : FDC(dc), FObject(object), FOwned(owned)
    {
        FOld = SelectObject(dc, object);
    }
    ~TSelect()
    {
        SelectObject(FDC, FOld);
        if (FOwned)
            DeleteObject(FObject);
    }
    TSelect(const TSelect&) = delete;
    TSelect& operator=(const TSelect&) = delete;

private:
    HDC FDC;
    HGDIOBJ FObject, FOld;
    bool FOwned;
};

// Sets the text colours and background mode for one text call and puts back
// what the context had.
class TTextColors {
public:
    TTextColors(HDC dc, const TFont& font, const TBrush& brush, bool opaque)
        : FDC(dc), FText(GetTextColor(dc)), FBack(GetBkColor(dc)), FMode(GetBkMode(dc))
    {
        SetTextColor(dc, ColorToRGB(font.Color));
        SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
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

HGDIOBJ MakePen(const TPen& pen)
{
    return CreatePen(PS_SOLID, pen.Width, ColorToRGB(pen.Color));
}

HGDIOBJ MakeBrush(const TBrush& brush)
{
    if (brush.Style == bsClear)
        return GetStockObject(NULL_BRUSH);
    return CreateSolidBrush(ColorToRGB(brush.Color));
}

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
    info.Header.biCompression = format == pf16bit ? BI_BITFIELDS : BI_RGB;
    info.Masks[0] = 0xF800;
    info.Masks[1] = 0x07E0;
    info.Masks[2] = 0x001F;
    return info;
}
}  // namespace

HFONT TFont::Handle() const
{
    TFontKey key{Name, Height, Style};
    auto& cache = FontCache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    HFONT font = CreateFontA(-Height, 0, 0, 0, (Style & fsBold) ? FW_BOLD : FW_NORMAL, (Style & fsItalic) != 0,
                             (Style & fsUnderline) != 0, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, Name.c_str());
    cache[key] = font;
    return font;
}

void FreeFontCache()
{
    for (auto& entry : FontCache())
        DeleteObject(entry.second);
    FontCache().clear();
}

// TCanvas

TCanvas::~TCanvas()
{
    if (FPenHandle)
        DeleteObject(FPenHandle);
}

HGDIOBJ TCanvas::PenHandle()
{
    // Drawing a cell takes several lines of few pens: keep the last one.
    if (FPenHandle && FPenColor == Pen.Color && FPenWidth == Pen.Width)
        return FPenHandle;
    if (FPenHandle)
        DeleteObject(FPenHandle);
    FPenHandle = MakePen(Pen);
    FPenColor = Pen.Color;
    FPenWidth = Pen.Width;
    return FPenHandle;
}

void TCanvas::MoveTo(int x, int y)
{
    MoveToEx(FDC, x, y, nullptr);
    FPenX = x;
    FPenY = y;
}

void TCanvas::LineTo(int x, int y)
{
    TSelect pen(FDC, PenHandle(), false);
    MoveToEx(FDC, FPenX, FPenY, nullptr);
    ::LineTo(FDC, x, y);
    FPenX = x;
    FPenY = y;
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    TSelect pen(FDC, PenHandle(), false);
    TSelect brush(FDC, MakeBrush(Brush), Brush.Style != bsClear);
    ::Rectangle(FDC, left, top, right, bottom);
}

void TCanvas::FillRect(const RECT& r)
{
    if (Brush.Style == bsClear)
        return;
    HBRUSH brush = CreateSolidBrush(ColorToRGB(Brush.Color));
    ::FillRect(FDC, &r, brush);
    DeleteObject(brush);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    TSelect pen(FDC, PenHandle(), false);
    TSelect brush(FDC, MakeBrush(Brush), Brush.Style != bsClear);
    ::Ellipse(FDC, left, top, right, bottom);
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    TSelect font(FDC, Font.Handle(), false);
    TTextColors colors(FDC, Font, Brush, Brush.Style != bsClear);
    ExtTextOutA(FDC, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::string& text)
{
    TSelect font(FDC, Font.Handle(), false);
    TTextColors colors(FDC, Font, Brush, false);
    ExtTextOutA(FDC, x, y, ETO_CLIPPED, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

int TCanvas::TextWidth(const std::string& text)
{
    TSelect font(FDC, Font.Handle(), false);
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
    if (w == sw && h == sh) {
        BitBlt(FDC, dest.left, dest.top, w, h, source.Handle(), sourceRect.left, sourceRect.top, SRCCOPY);
        return;
    }
    int oldMode = SetStretchBltMode(FDC, COLORONCOLOR);
    StretchBlt(FDC, dest.left, dest.top, w, h, source.Handle(), sourceRect.left, sourceRect.top, sw, sh, SRCCOPY);
    SetStretchBltMode(FDC, oldMode);
}

TWindowCanvas::TWindowCanvas(HWND window) : TCanvas(window ? GetDC(window) : nullptr), FWindow(window) {}

TWindowCanvas::~TWindowCanvas()
{
    if (Handle())
        ReleaseDC(FWindow, Handle());
}

// TBitmap

TBitmap::~TBitmap()
{
    Release();
}

void TBitmap::Release()
{
    if (FHandle) {
        DeleteObject(FHandle);
        --LiveBitmaps;
    }
    FHandle = nullptr;
    FBits = nullptr;
}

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
    FHandle = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!FHandle)
        throw std::runtime_error("Unable to create bitmap");
    FBits = static_cast<uint8_t*>(bits);
    ++LiveBitmaps;
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this)
        return;
    SetSize(source.Width(), source.Height(), source.PixelFormat());
    if (!FHandle)
        return;
    GdiFlush();
    std::memcpy(FBits, source.FBits, static_cast<size_t>(RowBytes()) * FHeight);
}

int TBitmap::RowBytes() const
{
    int bytes = FWidth * (FFormat == pf16bit ? 2 : FFormat == pf24bit ? 3 : 4);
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
    return LiveBitmaps;
}

TBitmap::TBitmapCanvas::TBitmapCanvas(TBitmap& bitmap) : TCanvas(CreateCompatibleDC(nullptr))
{
    FOld = SelectObject(Handle(), bitmap.Handle());
}

TBitmap::TBitmapCanvas::~TBitmapCanvas()
{
    GdiFlush();
    SelectObject(Handle(), FOld);
    DeleteDC(Handle());
}
