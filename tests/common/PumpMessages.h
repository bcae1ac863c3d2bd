// Dispatches the thread's messages for at least `milliseconds` (at least once):
// timers fire and windows repaint while a test waits.
#pragma once
#include <windows.h>

inline void PumpMessages(DWORD milliseconds = 0)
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
