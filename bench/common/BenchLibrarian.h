// The librarian as the Windows benchmarks open it: a host folder of their own
// in the temporary folder, the host stand-in's main view, the module started
// and its main window opened by the host's left click; questions answered No.
#pragma once
#include "bench/common/WinBench.h"
#include "hostsim/HostControl.h"
#include "library/FolderTools.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

#include <string>

// A new folder in the temporary folder, named after the benchmark and the process.
inline std::string MakeBenchFolder(const std::string& name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "qm_bench_" + name + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

class TBenchLibrarian {
public:
    // `folder` becomes the host program's folder.
    explicit TBenchLibrarian(const std::string& folder)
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
    // The module unloaded as the host unloads it; the folder's settings and
    // state files removed.
    ~TBenchLibrarian()
    {
        FinalizeModule();
        delete TsxPlug;
        TsxPlug = nullptr;
        DestroyWindow(FMainView);
        for (const char* name : {"Wendlecroft.ini", "Quillmere.bin"})
            DeleteFileA((ExeFolder + name).c_str());
    }
    TBenchLibrarian(const TBenchLibrarian&) = delete;
    TBenchLibrarian& operator=(const TBenchLibrarian&) = delete;

    TMainForm& Form() const { return *static_cast<TMainForm*>(MainForm); }

private:
    HWND FMainView = nullptr;
};
