// What a user's mouse and keyboard produce, sent through the system's input
// queue, which Windows routes as it routes a user's: to the focus, to the
// window under the pointer, past disabled windows, through title bars. It
// tells a double click from two clicks, activates the window a click lands
// on and keeps the keyboard's state, so accelerators and GetKeyState see the
// keys too. Under Wine the window that gets a key or a button is chosen when
// it is sent, not when a message loop takes it.
#pragma once
#include "tests/common/PumpMessages.h"

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

// A window's caption (or an edit's text) as the system has it.
inline std::string WindowCaption(HWND window)
{
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline POINT ScreenPoint(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

inline void SendKey(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// A key pressed and released while the modifiers (VK_SHIFT, VK_MENU, ...) are held.
inline void SendKeyPress(WORD key, std::initializer_list<WORD> modifiers = {})
{
    for (WORD m : modifiers)
        SendKey(m, false);
    SendKey(key, false);
    SendKey(key, true);
    for (auto it = modifiers.end(); it != modifiers.begin();)
        SendKey(*--it, true);
}

// A menu of a window's menu bar chosen from the keyboard: Alt, then the
// mnemonic of each level (the menu, then its item).
inline void SendMenuChoice(HWND window, std::initializer_list<WORD> mnemonics)
{
    SetForegroundWindow(window);
    SetFocus(window);
    SendKeyPress(VK_MENU);
    for (WORD key : mnemonics)
        SendKeyPress(key);
    PumpMessages(200);
}

// A key pressed in a control given the focus, as after clicking into it.
inline void SendKeyTo(HWND control, WORD key)
{
    SetForegroundWindow(GetAncestor(control, GA_ROOT));
    SetFocus(control);
    SendKeyPress(key);
    PumpMessages();
}

// The last button press sent: a press of that button near it, within the
// double-click time, is the second of a double click.
struct TLastPress {
    POINT At{-10000, -10000};
    DWORD Button = 0;  // its MOUSEEVENTF_...DOWN flag
    DWORD Time = 0;
};

inline TLastPress& LastPress()
{
    static TLastPress last;
    return last;
}

inline void SendMouse(POINT screen, DWORD buttons)
{
    const DWORD presses = buttons & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_MIDDLEDOWN);
    if (presses)
        LastPress() = {screen, presses, GetTickCount()};
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535LL / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535LL / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | buttons;
    SendInput(1, &input, sizeof input);
}

inline void SendMouseMove(POINT screen)
{
    SendMouse(screen, 0);
}

// One mouse button: what SendMouse is given for its press and its release.
struct TMouseButtonInput {
    DWORD Down, Up;
    const char* Name;
};
constexpr TMouseButtonInput LeftButton{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, "left"};
constexpr TMouseButtonInput RightButton{MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, "right"};
constexpr TMouseButtonInput MiddleButton{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, "middle"};

inline void SendClick(POINT screen, const TMouseButtonInput& button)
{
    SendMouse(screen, button.Down);
    SendMouse(screen, button.Up);
}

inline void SendClick(POINT screen, bool right = false)
{
    SendClick(screen, right ? RightButton : LeftButton);
}

// Two clicks of a button in quick succession at one point: the system reports
// the second press as a double click (if the first is not itself the second
// of an earlier pair).
inline void SendDoubleClick(POINT screen, const TMouseButtonInput& button)
{
    SendClick(screen, button);
    SendClick(screen, button);
}

// Text typed character by character: letters, digits and blanks as their
// keys (capitals with Shift), any other character of the ANSI code page as
// the character itself, the way an input method or the on-screen keyboard
// sends it.
inline void SendText(const std::string& text)
{
    for (char c : text) {
        SHORT key = static_cast<unsigned char>(c) < 0x80 ? VkKeyScanA(c) : -1;
        if (key != -1) {
            WORD vk = LOBYTE(key);
            if (HIBYTE(key) & 1)
                SendKeyPress(vk, {VK_SHIFT});
            else
                SendKeyPress(vk);
            continue;
        }
        wchar_t wide = 0;
        MultiByteToWideChar(CP_ACP, 0, &c, 1, &wide, 1);
        INPUT inputs[2] = {};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<WORD>(wide);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// Notches of the mouse wheel where the pointer is; positive turns it away
// from the user (up the page).
inline void SendWheel(int notches)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &input, sizeof input);
}

// A click at a client point of a window (whatever lies on top there gets it).
inline void SendClickIn(HWND window, int x, int y, bool right = false)
{
    SendClick(ScreenPoint(window, x, y), right);
}

// A click in the middle of a window's title bar: it activates the window.
inline void SendTitleBarClick(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    SendClick(POINT{(r.left + r.right) / 2, r.top + GetSystemMetrics(SM_CYFRAME) + 4});
}

// Waits, if a press of this button (a MOUSEEVENTF_...DOWN flag) at this point
// would make a double click with the last one, until it no longer does.
inline void AwaitSingleClick(POINT at, DWORD button)
{
    const TLastPress& last = LastPress();
    const DWORD since = GetTickCount() - last.Time;
    const bool samePlace = std::abs(at.x - last.At.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                           std::abs(at.y - last.At.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    if ((last.Button & button) && samePlace && since <= GetDoubleClickTime())
        Sleep(GetDoubleClickTime() - since + 50);
}

// A single click of a mouse button at a screen point: the pointer moves
// there, then the button goes down and up; the window the system finds under
// the point gets them.
inline HWND ClickAt(POINT screen, const TMouseButtonInput& button)
{
    AwaitSingleClick(screen, button.Down);
    HWND target = WindowFromPoint(screen);
    SendMouseMove(screen);
    SendClick(screen, button);
    PumpMessages();
    return target;
}

inline HWND ClickAt(POINT screen, bool right = false)
{
    return ClickAt(screen, right ? RightButton : LeftButton);
}

// A click at a client point of a window (which must be the topmost there).
inline HWND ClickIn(HWND window, int x, int y, bool right = false)
{
    return ClickAt(ScreenPoint(window, x, y), right);
}

// A double click at a client point: two presses and releases of the left
// button in quick succession. Whether the window gets WM_LBUTTONDBLCLK is for
// the system to say (its class must ask for double clicks).
inline void DoubleClickIn(HWND window, int x, int y)
{
    const POINT screen = ScreenPoint(window, x, y);
    AwaitSingleClick(screen, LeftButton.Down);  // a new double click, not the end of one
    SendMouseMove(screen);
    SendDoubleClick(screen, LeftButton);
    PumpMessages();
}

// A key pressed and released, left in the queue for whichever message loop
// takes it next (a dialog's own, say); the window that has the focus now
// gets it.
inline void PostKey(WORD key)
{
    SendKeyPress(key);
}

// Text typed character by character, left in the queue.
inline void PostText(const std::string& text)
{
    SendText(text);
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
