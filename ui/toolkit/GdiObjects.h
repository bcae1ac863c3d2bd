// The GDI objects and device contexts the toolkit holds, each in a wrapper
// that counts it while it lives, so that a test can see whether anything is
// left behind. Owning wrappers (TOwned..., TMemoryDC) delete their handle;
// borrowing ones (TWindowDC, TPaintDC, TSelectObject) give back what they
// borrowed and never delete it. Every GDI object and device context of the
// module is made here, through the Make... functions and the borrowing
// wrappers.
#pragma once
#include <windows.h>

#include <utility>

enum class TGdiKind { Pen, Brush, Font, Bitmap, MemoryDC, BorrowedDC };

// How many of each kind the toolkit holds at this moment.
struct TGdiCounts {
    int Pens = 0;
    int Brushes = 0;
    int Fonts = 0;
    int Bitmaps = 0;
    int MemoryDCs = 0;
    int BorrowedDCs = 0;  // from GetDC and BeginPaint
    bool operator==(const TGdiCounts&) const = default;
};
TGdiCounts LiveGdiCounts();

// The one place where the counts change; for the wrappers below.
void CountGdi(TGdiKind kind, int change);

// Owns one GDI object (or, for TMemoryDC, a memory device context) and
// deletes it when it goes; empty when the system could not make it.
template <TGdiKind Kind, class THandle>
class TOwnedGdi {
public:
    TOwnedGdi() = default;
    explicit TOwnedGdi(THandle handle) : FHandle(handle)
    {
        if (FHandle)
            CountGdi(Kind, 1);
    }
    ~TOwnedGdi() { Reset(); }
    TOwnedGdi(TOwnedGdi&& other) noexcept : FHandle(std::exchange(other.FHandle, nullptr)) {}
    TOwnedGdi& operator=(TOwnedGdi&& other) noexcept
    {
        if (this != &other) {
            Reset();
            FHandle = std::exchange(other.FHandle, nullptr);
        }
        return *this;
    }

    THandle Handle() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }
    void Reset()
    {
        if (!FHandle)
            return;
        if constexpr (Kind == TGdiKind::MemoryDC)
            DeleteDC(FHandle);
        else
            DeleteObject(FHandle);
        FHandle = nullptr;
        CountGdi(Kind, -1);
    }

private:
    THandle FHandle = nullptr;
};

using TOwnedPen = TOwnedGdi<TGdiKind::Pen, HPEN>;
using TOwnedBrush = TOwnedGdi<TGdiKind::Brush, HBRUSH>;
using TOwnedFont = TOwnedGdi<TGdiKind::Font, HFONT>;
using TOwnedBitmap = TOwnedGdi<TGdiKind::Bitmap, HBITMAP>;
using TMemoryDC = TOwnedGdi<TGdiKind::MemoryDC, HDC>;

TOwnedPen MakeSolidPen(int width, COLORREF color);
TOwnedBrush MakeSolidBrush(COLORREF color);
TOwnedFont MakeFont(const LOGFONTA& font);
// A DIB section of the given layout; *bits receives its pixels.
TOwnedBitmap MakeDibSection(const BITMAPINFO* info, void** bits);
TOwnedBitmap MakeCompatibleBitmap(HDC dc, int width, int height);
// A memory device context compatible with dc (nullptr: with the screen).
TMemoryDC MakeMemoryDC(HDC dc);

// The device context of a window's client area (GetDC), released when it
// goes. A null window, or one that is gone, gives none (Handle() is null).
class TWindowDC {
public:
    explicit TWindowDC(HWND window);
    ~TWindowDC();
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Handle() const { return FDC; }
    HWND Window() const { return FWindow; }
    // Whether the context is still the window's: a window that goes takes
    // its contexts back, and the system may hand one to another window.
    bool StillOwned() const;
    // Forgets a context the system has taken back, without releasing it.
    void Abandon();

private:
    HWND FWindow;
    HDC FDC = nullptr;
};

// BeginPaint and the EndPaint that must follow it, also when painting fails.
class TPaintDC {
public:
    explicit TPaintDC(HWND window);
    ~TPaintDC();
    TPaintDC(const TPaintDC&) = delete;
    TPaintDC& operator=(const TPaintDC&) = delete;
    HDC Handle() const { return FDC; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint;
    HDC FDC;
};

// Selects an object into a device context for its lifetime and then puts
// back what was selected before; the object stays its owner's.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) : FDC(dc), FOld(SelectObject(dc, object)) {}
    ~TSelectObject() { SelectObject(FDC, FOld); }
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;

private:
    HDC FDC;
    HGDIOBJ FOld;
};
