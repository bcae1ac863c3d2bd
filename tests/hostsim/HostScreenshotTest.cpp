// Screenshots of windows that stand partly off the screen: they are moved on
// together and photographed whole.
#include "hostsim/HostScreenshot.h"
#include "hostsim/PreviewImages.h"
#include "tests/common/PumpMessages.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

namespace {

HWND Plain(int x, int y, int w, int h, COLORREF color)
{
    static const char* className = "QuillmereShotProbe";
    WNDCLASSA wc = {};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        RegisterClassA(&wc);
    }
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, className, "", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    SetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(CreateSolidBrush(color)));
    InvalidateRect(hwnd, nullptr, TRUE);
    return hwnd;
}

TEST(HostScreenshot, WindowsPastTheScreenEdgeAreMovedOnTogetherAndShownWhole)
{
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    HWND host = Plain(screenW - 400, 100, 300, 200, RGB(0, 0, 255));
    HWND librarian = Plain(screenW - 200, screenH - 150, 320, 240, RGB(255, 0, 0));
    PumpMessages(50);
    MoveOntoScreen({host, librarian});
    PumpMessages(100);
    RECT h, l;
    GetWindowRect(host, &h);
    GetWindowRect(librarian, &l);
    EXPECT_EQ(screenW, l.right);
    EXPECT_EQ(screenH, l.bottom);
    EXPECT_EQ(200, l.left - h.left);  // moved together
    EXPECT_EQ(screenH - 150 - 100, l.top - h.top);

    TTempFolder folder("shot");
    std::string path = folder.Path("shot.png");
    ASSERT_TRUE(SaveScreenArea(WindowsArea({librarian}), path));
    TRgbImage shot;
    ASSERT_TRUE(LoadImageFile(path, shot));
    EXPECT_EQ(320, shot.Width);
    EXPECT_EQ(240, shot.Height);
    const uint8_t* corner = shot.At(319, 239);
    EXPECT_EQ(255, corner[0]);
    EXPECT_EQ(0, corner[2]);
    DestroyWindow(host);
    DestroyWindow(librarian);
}

}  // namespace
