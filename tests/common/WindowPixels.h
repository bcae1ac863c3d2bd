// What a window shows, read back from its device context.
#pragma once
#include "ui/toolkit/GdiObjects.h"

#include <windows.h>

// The colour at one of the window's client points.
inline COLORREF WindowPixel(HWND window, int x, int y)
{
    TWindowDC dc(window);
    return GetPixel(dc.Handle(), x, y);
}

// The darkest colour in a rectangle of the window's client area: its text's,
// on a light background.
inline COLORREF DarkestPixel(HWND window, const RECT& r)
{
    TWindowDC dc(window);
    COLORREF darkest = RGB(255, 255, 255);
    auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (COLORREF c = GetPixel(dc.Handle(), x, y); sum(c) < sum(darkest))
                darkest = c;
    return darkest;
}
