// The host stand-in's main view window: the extension's button, the menus,
// a panel holding the Material Preview Window, and the material editor. It
// loads tsx\Quillmere2.tsx from the program's folder and unloads it before
// the window goes, never while a call into the extension is still running.
// What the extension asks the shell to open goes to the shell stand-in.
#pragma once
#include "hostsim/MaterialEditor.h"
#include "hostsim/PreviewWindow.h"

#include <windows.h>

#include <string>

// Menu commands of the main view window.
enum : UINT {
    MenuDeactivate = 200,
    MenuExit = 201,
    MenuPreviewOpen = 210,     // opens or closes the preview
    MenuPreviewTitled = 211,   // 80 x 90 with a 14-pixel strip
    MenuPreviewCompact = 212,  // 80 x 78 with a 2-pixel strip
    MenuNoActive = 220,
    MenuPresetBase = 230,      // + index of the preset to make active
};

class THostWindow {
public:
    static const int PreviewX = 8, PreviewY = 8;

    // `batch`: messages go to standard error instead of message boxes.
    explicit THostWindow(bool batch);
    ~THostWindow();
    THostWindow(const THostWindow&) = delete;
    THostWindow& operator=(const THostWindow&) = delete;

    void Create(int show);
    void LoadExtension();  // tsx\Quillmere2.tsx in the program's folder
    void LoadExtension(const std::string& file);
    void UnloadExtension();
    // Dispatches one message of the program's loop; one for a window or a
    // timer of the extension counts as a call into it.
    void Dispatch(MSG& msg);
    bool HasExtension() const { return FExtension.Module != nullptr; }
    void ClickExtension();

    HWND MainView() const { return FMainView; }
    HWND PreviewPanel() const { return FPreviewPanel; }
    TPreviewWindow& Preview() { return FPreview; }
    TMaterialEditor& Editor() { return FEditor; }
    // Whether destroying the main view ends the message loop (the program's
    // window does; a test's does not).
    bool QuitOnDestroy = true;
    int ExitCode = 0;

private:
    using TGetData = void (*)(void*, uint32_t);
    using TLeftClick = int32_t (*)();
    using TVoidCall = void (*)();
    struct TExtension {
        HMODULE Module = nullptr;
        TGetData GetData = nullptr;
        TLeftClick LeftClick = nullptr;
        TVoidCall Deactivate = nullptr;
        TVoidCall RightClick = nullptr;
        std::string Name;
    };

    // Counts a call into the extension for as long as it runs.
    class TExtensionCall {
    public:
        explicit TExtensionCall(THostWindow& host) : FHost(host) { ++FHost.FCallDepth; }
        ~TExtensionCall() { FHost.ExtensionCallReturned(); }
        TExtensionCall(const TExtensionCall&) = delete;
        TExtensionCall& operator=(const TExtensionCall&) = delete;

    private:
        THostWindow& FHost;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    static void ActiveChanged(void* context);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateChildren();
    void CreateMenus();
    void Command(UINT id);
    void UpdatePreviewMenu();
    void Report(const std::string& text);
    bool IsExtensionMessage(const MSG& msg) const;
    void ExtensionCallReturned();
    void CloseWindow();

    bool FBatch;
    HWND FMainView = nullptr;
    HWND FButton = nullptr;
    HWND FPreviewPanel = nullptr;
    HMENU FPreviewMenu = nullptr;
    TExtension FExtension;
    int FCallDepth = 0;
    bool FClosePending = false;
    TPreviewImages FImages;
    TPreviewWindow FPreview;
    TMaterialEditor FEditor;
};

std::string ProgramFolder();
