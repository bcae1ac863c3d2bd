// What a user's mouse and keyboard produce, posted to the window that would
// receive it, and the message loop that delivers it.
#pragma once
#include <windows.h>

#include <string>

// Handles every queued message, then keeps handling them for a while.
inline void PumpMessages(DWORD milliseconds = 0)
{
    DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (milliseconds)
            Sleep(1);
    } while (static_cast<int>(end - GetTickCount()) > 0);
}

inline POINT ScreenPoint(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// A press and release of a mouse button at a screen point, on the window the
// system finds under it.
inline HWND ClickAt(POINT screen, bool right = false)
{
    HWND target = WindowFromPoint(screen);
    POINT client = screen;
    ScreenToClient(target, &client);
    LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageA(target, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageA(target, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    PumpMessages();
    return target;
}

// A click at a client point of a window (which must be the topmost there).
inline HWND ClickIn(HWND window, int x, int y, bool right = false)
{
    return ClickAt(ScreenPoint(window, x, y), right);
}

// A double click at a client point, as the system reports one.
inline void DoubleClickIn(HWND window, int x, int y)
{
    POINT screen = ScreenPoint(window, x, y);
    HWND target = WindowFromPoint(screen);
    ScreenToClient(target, &screen);
    LPARAM at = MAKELPARAM(screen.x, screen.y);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
    PostMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
    PumpMessages();
}

// A key pressed and released on the window that has the focus, left in the
// queue for whichever message loop runs next (a dialog's own, say).
inline void PostKey(WORD key)
{
    HWND focus = GetFocus();
    UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    PostMessageA(focus, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageA(focus, WM_KEYUP, key, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

// Lower-case letters, digits and '.' typed key by key, left in the queue.
inline void PostText(const std::string& text)
{
    for (char c : text)
        PostKey(static_cast<WORD>(VkKeyScanA(c) & 0xFF));
}

inline void PressKey(WORD key)
{
    PostKey(key);
    PumpMessages();
}

inline void TypeText(const std::string& text)
{
    PostText(text);
    PumpMessages();
}
