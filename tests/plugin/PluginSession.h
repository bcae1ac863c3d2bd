// The plug-in frame in-process for one test: a hidden host main view window
// and the module's start-up before it, the unload and a clean slate after it.
#pragma once
#include "hostsim/HostControl.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "ui/toolkit/Forms.h"

#include <windows.h>

// Returns the main view window the host functions report.
inline HWND StartPluginSession()
{
    hsim_Reset();
    HWND mainView = CreateWindowA("STATIC", "main view", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    hsim_SetMainViewHwnd(mainView);
    InitializeModule(GetModuleHandleA(nullptr));
    return mainView;
}

inline void EndPluginSession(HWND mainView)
{
    if (Application)
        FinalizeModule();
    delete TsxPlug;
    TsxPlug = nullptr;
    MainForm = MyAboutForm = nullptr;
    DestroyWindow(mainView);
}
