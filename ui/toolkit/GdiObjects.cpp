#include "ui/toolkit/GdiObjects.h"

namespace {
TGdiCounts Live;

// Returns a reference, so CountGdi changes the tally in place; BorrowedDC takes the default
// branch.
int& CounterOf(TGdiKind kind)
{
    switch (kind) {
    case TGdiKind::Pen: return Live.Pens;
    case TGdiKind::Brush: return Live.Brushes;
    case TGdiKind::Font: return Live.Fonts;
    case TGdiKind::Bitmap: return Live.Bitmaps;
    case TGdiKind::MemoryDC: return Live.MemoryDCs;
    default: return Live.BorrowedDCs;
    }
}
}  // namespace

void CountGdi(TGdiKind kind, int change)
{
    CounterOf(kind) += change;
}

TGdiCounts LiveGdiCounts()
{
    return Live;
}

TOwnedPen MakeSolidPen(int width, COLORREF color)
{
    return TOwnedPen(CreatePen(PS_SOLID, width, color));
}

TOwnedBrush MakeSolidBrush(COLORREF color)
{
    return TOwnedBrush(CreateSolidBrush(color));
}

TOwnedFont MakeFont(const LOGFONTA& font)
{
    return TOwnedFont(CreateFontIndirectA(&font));
}

TOwnedBitmap MakeDibSection(const BITMAPINFO* info, void** bits)
{
    return TOwnedBitmap(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0));
}

TOwnedBitmap MakeCompatibleBitmap(HDC dc, int width, int height)
{
    return TOwnedBitmap(CreateCompatibleBitmap(dc, width, height));
}

TMemoryDC MakeMemoryDC(HDC dc)
{
    return TMemoryDC(CreateCompatibleDC(dc));
}

TWindowDC::TWindowDC(HWND window) : FWindow(window)
{
    // GetDC(nullptr) would return the whole screen's context, so a null window must skip the call.
    if (window)
        FDC = GetDC(window);
    if (FDC)
        CountGdi(TGdiKind::BorrowedDC, 1);
}

TWindowDC::~TWindowDC()
{
    if (!FDC)
        return;
    ReleaseDC(FWindow, FDC);
    CountGdi(TGdiKind::BorrowedDC, -1);
}

bool TWindowDC::StillOwned() const
{
    return FDC && IsWindow(FWindow) && WindowFromDC(FDC) == FWindow;
}

void TWindowDC::Abandon()
{
    if (!FDC)
        return;
    FDC = nullptr;
    CountGdi(TGdiKind::BorrowedDC, -1);
}

TPaintDC::TPaintDC(HWND window) : FWindow(window), FDC(BeginPaint(window, &FPaint))
{
    if (FDC)
        CountGdi(TGdiKind::BorrowedDC, 1);
}

TPaintDC::~TPaintDC()
{
    // EndPaint also when BeginPaint gave no context: it ends the paint cycle.
    EndPaint(FWindow, &FPaint);
    if (FDC)
        CountGdi(TGdiKind::BorrowedDC, -1);
}
