// What the benchmarks of the main window share: a clock, medians of repeated
// runs, the message pump, a repaint that waits for the paint, and the main
// window opened in the benchmark's own process on a host folder of its own.
#pragma once
#include "hostsim/HostControl.h"
#include "matlib/MaterialLibFile.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

inline double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Median milliseconds of `runs` runs; prepare runs untimed before each.
inline double Time(const std::function<void()>& work, const std::function<void()>& prepare = nullptr, int runs = 5)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        double start = Now();
        work();
        times.push_back(Now() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

inline void RepaintNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A temporary host folder, removed with its files (not its subfolders) at the end.
inline std::string BenchFolder(const std::string& name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + name + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// `libraries` files "Lib100.mlb", "Lib101.mlb", ... of `materials` materials
// each into folder, every thumbnail of its own; their paths.
inline std::vector<std::string> WriteLibraries(const std::string& folder, int libraries, int materials)
{
    std::vector<std::string> paths;
    TTfLibMaterial material;
    for (int l = 0; l < libraries; ++l) {
        std::string path = folder + "\\Lib" + std::to_string(100 + l) + ".mlb";
        TTfMaterialLibFile file(path);
        file.CreateForWrite();
        for (int m = 0; m < materials; ++m) {
            material.FName = "Material " + std::to_string(m);
            for (int i = 0; i < 56 * 56; ++i)
                material.FImage[i] = static_cast<uint16_t>(i * 37 + m * 1013 + l * 7);
            file.WriteMaterial(material);
        }
        file.Finish();
        paths.push_back(path);
    }
    return paths;
}

// The main window of a module loaded in this process, as the host's first
// left click opens it, with every message box answered No.
class TMainWindowSession {
public:
    explicit TMainWindowSession(const std::string& folder) : FFolder(folder)
    {
        hsim_Reset();
        FMainView = CreateWindowA("STATIC", "main view", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
        hsim_SetMainViewHwnd(FMainView);
        InitializeModule(GetModuleHandleA(nullptr));
        ExeFolder = folder + "\\";
        SetMessageHook([](const TMessageRequest&) { return IDNO; });
        new TTsxPlug(ConstructForm<TMainForm>, &MainForm, "Quillmere", "Wendlecroft", 0, nullptr, &MyAboutForm);
        TsxPlug->DoLeftClick();
        Pump();
    }
    ~TMainWindowSession()
    {
        FinalizeModule();
        delete TsxPlug;
        TsxPlug = nullptr;
        DestroyWindow(FMainView);
        DeleteFileA((FFolder + "\\Wendlecroft.ini").c_str());
        DeleteFileA((FFolder + "\\Quillmere.bin").c_str());
    }
    TMainWindowSession(const TMainWindowSession&) = delete;
    TMainWindowSession& operator=(const TMainWindowSession&) = delete;

    TMainForm& Form() const { return *static_cast<TMainForm*>(MainForm); }

private:
    std::string FFolder;
    HWND FMainView = nullptr;
};
