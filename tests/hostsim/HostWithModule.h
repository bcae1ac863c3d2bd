// The host stand-in's window with the real module beside the test program,
// driven through the host's own message loop, and finders for the windows
// the module shows.
#pragma once
#include "hostsim/HostWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

inline std::string TextOf(HWND hwnd)
{
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

struct TWindowFind {
    std::function<bool(HWND)> Wanted;
    HWND Found = nullptr;
};

inline BOOL CALLBACK FindWantedWindow(HWND hwnd, LPARAM data)
{
    auto* find = reinterpret_cast<TWindowFind*>(data);
    if (!find->Wanted(hwnd))
        return TRUE;
    find->Found = hwnd;
    return FALSE;
}

inline HWND FindTopLevel(const std::function<bool(HWND)>& wanted)
{
    TWindowFind find{wanted};
    EnumThreadWindows(GetCurrentThreadId(), FindWantedWindow, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

inline HWND FindChild(HWND parent, const std::function<bool(HWND)>& wanted)
{
    TWindowFind find{wanted};
    EnumChildWindows(parent, FindWantedWindow, reinterpret_cast<LPARAM>(&find));
    return find.Found;
}

inline POINT Center(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class THostWithModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        hsim_Reset();
        Host.QuitOnDestroy = false;
        Host.Create(SW_SHOW);
        Host.LoadExtension(ProgramFolder() + "Quillmere2.tsx");
        MainView = Host.MainView();
        PumpHost(150);
    }

    // The host program's own loop, for the time given or until the condition holds.
    void PumpHost(DWORD milliseconds, const std::function<bool()>& done = nullptr)
    {
        DWORD start = GetTickCount();
        do {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                Host.Dispatch(msg);
            if (done && done())
                return;
            Sleep(1);
        } while (GetTickCount() - start < milliseconds);
    }

    // The extension's button, named after the extension.
    HWND ExtensionButton()
    {
        return FindChild(MainView, [](HWND w) { return TextOf(w) == "Quillmere"; });
    }

    THostWindow Host{true};
    HWND MainView = nullptr;
};
