// What a user's hands produce, for window tests: keys and mouse buttons go in
// through SendInput, so Windows routes them as it routes a user's (to the
// focus, to the window under the pointer, past disabled windows, through the
// title bar).
#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>

namespace UserInput {

// Handles the messages that arrive within the time given.
inline void Pump(DWORD milliseconds = 30)
{
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    } while (GetTickCount() - start < milliseconds);
}

// A top-level window that takes clicks as any application window does (one of
// the STATIC class lets them through to what lies below).
inline HWND CreatePlainWindow(const char* caption, int x, int y, int width, int height,
                              DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
{
    const char className[] = "QuillmereTestPlainWindow";
    WNDCLASSA wc = {};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) {
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = className;
        RegisterClassA(&wc);
    }
    return CreateWindowA(className, caption, style, x, y, width, height, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

inline void Key(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// A key pressed and released while the modifiers (VK_SHIFT, VK_MENU, ...) are held.
inline void PressKey(WORD key, std::initializer_list<WORD> modifiers = {})
{
    for (WORD m : modifiers)
        Key(m, false);
    Key(key, false);
    Key(key, true);
    for (auto it = modifiers.end(); it != modifiers.begin();)
        Key(*--it, true);
}

inline void Mouse(POINT screen, DWORD buttons)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535LL / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535LL / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | buttons;
    SendInput(1, &input, sizeof input);
}

inline void MoveMouse(POINT screen)
{
    Mouse(screen, 0);
}

inline void ClickScreen(POINT screen, bool right = false)
{
    Mouse(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    Mouse(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

inline POINT ScreenPoint(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// A click at a client point of a window (whatever lies on top there gets it).
inline void ClickAt(HWND window, int x, int y, bool right = false)
{
    ClickScreen(ScreenPoint(window, x, y), right);
}

// A click in the middle of a window's title bar: it activates the window.
inline void ClickTitleBar(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    ClickScreen(POINT{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 4});
}

// The middle of a window's close button, found by asking its frame.
inline POINT CloseButton(HWND window)
{
    auto isClose = [window](int x, int y) {
        return SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
    };
    RECT r;
    GetWindowRect(window, &r);
    for (int y = r.top + 1; y < r.top + 40; ++y)
        for (int x = r.right - 1; x > r.right - 60; --x) {
            if (!isClose(x, y))
                continue;
            int left = x, bottom = y;
            while (isClose(left - 1, y))
                --left;
            while (isClose(x, bottom + 1))
                ++bottom;
            return POINT{(left + x) / 2, (y + bottom) / 2};
        }
    return POINT{-1, -1};
}

inline std::function<void()>& PendingScript()
{
    static std::function<void()> script;
    return script;
}

inline void CALLBACK RunPendingScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    std::function<void()> script = std::move(PendingScript());
    PendingScript() = nullptr;
    if (script)
        script();
}

// Runs a script (the user's answer) once the next modal wait has begun: a
// thread timer fires inside that wait's own message loop.
inline void DuringTheWait(std::function<void()> script)
{
    PendingScript() = std::move(script);
    SetTimer(nullptr, 0, 60, RunPendingScript);
}

}  // namespace UserInput
