// The host stand-in application. At its start it makes a demo folder that
// was copied or moved into its folder a demo of its own (DemoFolder.h).
//
//   hostsim [--batch] [--screenshot FILE] [--host-shot FILE] [--librarian-shot FILE] [--record FILE]
//           [--manual-pictures FOLDER]
//   --batch               load errors go to standard error instead of a message box
//   --screenshot FILE     clicks the extension's button, photographs the host
//                         window and every extension window together into FILE
//                         (PNG) and exits; implies --batch
//   --host-shot FILE      likewise, the host window with its preview alone,
//                         taken before the extension's button is clicked
//   --librarian-shot FILE likewise, the extension's main window alone
//   --record FILE         at exit, writes the host's active material, its live
//                         materials and the host calls made to FILE (JSON)
//   --manual-pictures FOLDER
//                         tours the extension's windows, writes the pictures of
//                         the user's manual into FOLDER and exits; implies --batch
#include "hostsim/DemoFolder.h"
#include "hostsim/HostScreenshot.h"
#include "hostsim/HostWindow.h"
#include "hostsim/ManualTour.h"
#include "hostsim/SessionRecord.h"
#include "rtl/FolderTools.h"

#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct TOptions {
    bool Batch = false;
    std::string Screenshot, HostShot, LibrarianShot, Record, ManualPictures;
    bool Photographs() const { return !Screenshot.empty() || !HostShot.empty() || !LibrarianShot.empty(); }
};

TOptions Options;
std::unique_ptr<THostWindow> Host;
const UINT SettleTime = 500, OpenTime = 1500, MoveTime = 400;
int ShotStep = 0;

TOptions ParseArguments()
{
    TOptions options;
    for (int i = 1; i < __argc; ++i) {
        std::string a = __argv[i];
        bool hasValue = i + 1 < __argc;
        if (a == "--batch")
            options.Batch = true;
        else if (a == "--screenshot" && hasValue)
            options.Screenshot = __argv[++i];
        else if (a == "--host-shot" && hasValue)
            options.HostShot = __argv[++i];
        else if (a == "--librarian-shot" && hasValue)
            options.LibrarianShot = __argv[++i];
        else if (a == "--record" && hasValue)
            options.Record = __argv[++i];
        else if (a == "--manual-pictures" && hasValue)
            options.ManualPictures = __argv[++i];
    }
    options.Batch = options.Batch || options.Photographs() || !options.ManualPictures.empty();
    return options;
}

void Save(const RECT& area, const std::string& file)
{
    if (file.empty())
        return;
    if (!SaveScreenArea(area, file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        Host->ExitCode = 1;
    }
}

// The photographs are taken in steps, each after the windows had time to paint.
void CALLBACK TakePhotographs(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    HWND main = Host->MainView();
    std::vector<HWND> extension = ExtensionWindows(main);
    HWND librarian = LargestWindow(extension);
    switch (ShotStep++) {
    case 0:
        Save(WindowsArea({main}), Options.HostShot);
        Host->ClickExtension();
        SetTimer(nullptr, 0, Host->HasExtension() ? OpenTime : 1, TakePhotographs);
        return;
    case 1: {
        std::vector<HWND> all = extension;
        all.push_back(main);
        MoveOntoScreen(all);
        if (librarian)
            MoveOntoScreen({librarian});
        SetTimer(nullptr, 0, extension.empty() ? 1 : MoveTime, TakePhotographs);
        return;
    }
    default: {
        std::vector<HWND> all = extension;
        all.push_back(main);
        Save(WindowsArea(all), Options.Screenshot);
        if (!Options.LibrarianShot.empty() && !librarian) {
            std::fprintf(stderr, "no librarian window to photograph\n");
            Host->ExitCode = 1;
        } else if (librarian) {
            Save(WindowsArea({librarian}), Options.LibrarianShot);
        }
        PostMessageA(main, WM_CLOSE, 0, 0);
    }
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    Options = ParseArguments();
    // A demo folder copied or moved here is made a demo of its own before
    // the librarian reads anything of it.
    const std::string folder = StripTrailingBackslash(ProgramFolder());
    if (PrepareDemoFolder(folder) == TDemoFolderChange::Moved)
        std::fprintf(stderr, "demo folder: its paths now name %s\n", folder.c_str());
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The host starts with an active material, as a real host does.
    hsim_MakeActive(&MaterialPresets().front().Material);
    Host = std::make_unique<THostWindow>(Options.Batch);
    Host->Create(show);
    Host->LoadExtension();
    if (Options.Photographs())
        SetTimer(nullptr, 0, SettleTime, TakePhotographs);
    else if (!Options.ManualPictures.empty())
        StartManualTour(*Host, Options.ManualPictures);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        Host->Dispatch(msg);
    int exitCode = Host->ExitCode;
    Host.reset();
    if (!Options.Record.empty() && !WriteSessionRecord(Options.Record, ReadSessionRecord())) {
        std::fprintf(stderr, "cannot write %s\n", Options.Record.c_str());
        exitCode = 1;
    }
    return exitCode;
}
