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

// Dispatches the thread's messages until the condition holds, for at most
// `milliseconds`; whether it holds. For what real input leads to after the
// system has delivered it, which a busy machine may take a while to do.
template <class TCondition>
bool PumpUntil(TCondition condition, DWORD milliseconds = 5000)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= milliseconds)
            return false;
        PumpMessages(5);
    }
    return true;
}
