// The host stand-in's window with the real module beside the test program,
// driven through the host's own message loop (the finders for the windows the
// module shows are the host's own).
#pragma once
#include "hostsim/HostWindow.h"
#include "hostsim/WindowSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

    // The visible window of that caption once it has appeared, or nullptr.
    HWND AwaitWindow(const std::string& caption)
    {
        HWND found = nullptr;
        PumpHost(3000, [&] { return (found = VisibleWindowNamed(caption)) != nullptr; });
        return found;
    }

    // The extension's button, named after the extension.
    HWND ExtensionButton()
    {
        return FindChild(MainView, [](HWND w) { return TextOf(w) == "Quillmere"; });
    }

    THostWindow Host{true};
    HWND MainView = nullptr;
};
