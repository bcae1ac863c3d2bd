/*
 * Finds the process's windows, works out the rectangle they cover, shifts them onto the primary
 * screen and copies pixels from the screen into an image file. WindowsArea supplies the rectangle
 * both for moving and for saving. Pixels come from the screen itself, so windows have to be moved
 * and painted before SaveScreenArea runs, and whatever covers them is photographed too.
 */
#include "hostsim/HostScreenshot.h"

#include "hostsim/ImageWriter.h"

#include <algorithm>

namespace {

struct TWindowSearch {
    HWND MainView;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<TWindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (hwnd != search->MainView && process == GetCurrentProcessId() && IsWindowVisible(hwnd))
        search->Found.push_back(hwnd);
    // TRUE keeps the enumeration going to the last top-level window.
    return TRUE;
}

RECT ScreenRect()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Area(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return (r.right - r.left) * (r.bottom - r.top);
}

}  // namespace

std::vector<HWND> ExtensionWindows(HWND mainView)
{
    TWindowSearch search{mainView, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND LargestWindow(const std::vector<HWND>& windows)
{
    auto largest = std::max_element(windows.begin(), windows.end(),
                                    [](HWND a, HWND b) { return Area(a) < Area(b); });
    // max_element returns end() for an empty list, which must not be dereferenced.
    return largest == windows.end() ? nullptr : *largest;
}

RECT WindowsArea(const std::vector<HWND>& windows)
{
    RECT area = {};
    for (HWND hwnd : windows) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // UnionRect ignores an empty rectangle, so the zero start value does not pull the area
        // towards 0,0.
        UnionRect(&area, &area, &r);
    }
    return area;
}

void MoveOntoScreen(const std::vector<HWND>& windows)
{
    RECT area = WindowsArea(windows), screen = ScreenRect();
    int dx = 0, dy = 0;
    // On a screen 1024 wide, a group from 900 to 1100 gets dx = -76. One from 0 to 1200 first gets
    // -176, then the left edge check sets it back to 0, so the left edge wins.
    if (area.right > screen.right)
        dx = screen.right - area.right;
    if (area.left + dx < screen.left)
        dx = screen.left - area.left;
    if (area.bottom > screen.bottom)
        dy = screen.bottom - area.bottom;
    if (area.top + dy < screen.top)
        dy = screen.top - area.top;
    if (dx == 0 && dy == 0)
        return;
    for (HWND hwnd : windows) {
        RECT r;
        GetWindowRect(hwnd, &r);
        SetWindowPos(hwnd, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool SaveScreenArea(const RECT& wanted, const std::string& file)
{
    RECT area, screen = ScreenRect();
    if (!IntersectRect(&area, &wanted, &screen))
        return false;
    const int w = area.right - area.left, h = area.bottom - area.top;
    HDC screenDc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screenDc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows run top down, the order the copy loop below reads them in.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    TRgbImage picture;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, w, h, screenDc, area.left, area.top, SRCCOPY);
        // GDI may batch drawing, so the copy must be finished before the bits are read directly.
        GdiFlush();
        picture = TRgbImage(w, h);
        const auto* px = static_cast<const unsigned char*>(bits);
        // Each 32-bit pixel is stored blue, green, red, unused; the image wants red first. Rows of
        // 4-byte pixels need no padding, so one index covers the whole picture.
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            picture.Pixels[i * 3] = px[i * 4 + 2];
            picture.Pixels[i * 3 + 1] = px[i * 4 + 1];
            picture.Pixels[i * 3 + 2] = px[i * 4];
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screenDc);
    return WriteImageFile(file, picture);
}
