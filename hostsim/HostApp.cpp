// The host stand-in application: the main view window, the extension's button,
// and the loading and unloading of tsx\Quillmere2.tsx from the program's folder.
//
//   hostsim [--batch] [--screenshot FILE]
//   --batch           load errors go to standard error instead of a message box
//   --screenshot FILE clicks the extension's button, photographs the screen
//                     area of the host and its extension windows into FILE
//                     (PNG) and exits; implies --batch
#include "hostsim/HostControl.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FILE_OPS
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

const char MainClass[] = "QuillmereHostMainView";
const int ButtonId = 100;
const UINT MenuDeactivate = 200, MenuExit = 201;
const UINT_PTR ScreenshotTimer = 1;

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

struct THost {
    HWND MainView = nullptr;
    HWND Button = nullptr;
    TExtension Extension;
    bool Batch = false;
    std::string ScreenshotFile;
    int ExitCode = 0;
};

THost Host;

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

template <typename Function>
Function Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void Report(const std::string& text)
{
    if (Host.Batch)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        MessageBoxA(Host.MainView, text.c_str(), "Host", MB_OK | MB_ICONWARNING);
}

std::string LastErrorText()
{
    char text[512] = {};
    DWORD code = GetLastError();
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   sizeof text, nullptr);
    std::string s(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s.empty() ? "error " + std::to_string(code) : s;
}

// Loads the extension; on any failure the host goes on without it.
void LoadExtension()
{
    std::string file = ProgramFolder() + "tsx\\Quillmere2.tsx";
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Report("Extension " + file + " not loaded: the file does not exist.");
        return;
    }
    HMODULE module = LoadLibraryA(file.c_str());
    if (!module) {
        Report("Extension " + file + " not loaded: " + LastErrorText());
        return;
    }
    TExtension e;
    e.Module = module;
    e.GetData = Export<TGetData>(module, "tsxGetData");
    e.LeftClick = Export<TLeftClick>(module, "tsxOnLeftClick");
    e.Deactivate = Export<TVoidCall>(module, "tsxDeactivate");
    e.RightClick = Export<TVoidCall>(module, "tsxOnRightClick");
    if (!e.GetData || !e.LeftClick || !e.Deactivate || !e.RightClick) {
        FreeLibrary(module);
        Report("Extension " + file +
               " not loaded: it does not export tsxGetData, tsxOnLeftClick, tsxDeactivate and tsxOnRightClick.");
        return;
    }
    unsigned char data[100] = {};
    e.GetData(data, 0);
    e.Name.assign(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), 32));
    Host.Extension = e;
    SetWindowTextA(Host.Button, e.Name.c_str());
    EnableWindow(Host.Button, TRUE);
}

void UnloadExtension()
{
    if (Host.Extension.Module)
        FreeLibrary(Host.Extension.Module);
    Host.Extension = TExtension();
}

// The screen area of the host window and every window it owns.
BOOL CALLBACK UniteOwnedWindow(HWND hwnd, LPARAM param)
{
    auto* area = reinterpret_cast<RECT*>(param);
    if (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == Host.MainView) {
        RECT r;
        GetWindowRect(hwnd, &r);
        UnionRect(area, area, &r);
    }
    return TRUE;
}

void WritePng(void* context, void* data, int size)
{
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE*>(context));
}

bool SaveScreenshot(const std::string& file)
{
    RECT area;
    GetWindowRect(Host.MainView, &area);
    EnumWindows(UniteOwnedWindow, reinterpret_cast<LPARAM>(&area));
    int w = area.right - area.left, h = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    auto* px = static_cast<unsigned char*>(bits);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        rgb[i * 3] = px[i * 4 + 2];
        rgb[i * 3 + 1] = px[i * 4 + 1];
        rgb[i * 3 + 2] = px[i * 4];
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return false;
    bool ok = stbi_write_png_to_func(WritePng, f, w, h, 3, rgb.data(), w * 3) != 0;
    return std::fclose(f) == 0 && ok;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_RBUTTONUP && Host.Extension.RightClick) {
        Host.Extension.RightClick();
        return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void CreateMenus(HWND hwnd)
{
    HMENU bar = CreateMenu();
    HMENU extension = CreatePopupMenu();
    AppendMenuA(extension, MF_STRING, MenuDeactivate, "&Deactivate");
    AppendMenuA(extension, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(extension, MF_STRING, MenuExit, "E&xit");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(extension), "&Extension");
    SetMenu(hwnd, bar);
}

LRESULT CALLBACK MainViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        Host.MainView = hwnd;
        hsim_SetMainViewHwnd(hwnd);
        CreateMenus(hwnd);
        Host.Button = CreateWindowA("BUTTON", "(no extension)", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON,
                                    8, 8, 120, 28, hwnd, reinterpret_cast<HMENU>(ButtonId), nullptr, nullptr);
        SendMessageA(Host.Button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        SetWindowSubclass(Host.Button, ButtonProc, 1, 0);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == ButtonId && Host.Extension.LeftClick)
            Host.Extension.LeftClick();
        else if (LOWORD(wParam) == MenuDeactivate && Host.Extension.Deactivate)
            Host.Extension.Deactivate();
        else if (LOWORD(wParam) == MenuExit)
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_TIMER:
        if (wParam == ScreenshotTimer) {
            KillTimer(hwnd, ScreenshotTimer);
            if (!SaveScreenshot(Host.ScreenshotFile)) {
                std::fprintf(stderr, "cannot write %s\n", Host.ScreenshotFile.c_str());
                Host.ExitCode = 1;
            }
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(RGB(58, 62, 70));
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_CLOSE:
        UnloadExtension();
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(Host.ExitCode);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void ParseArguments()
{
    for (int i = 1; i < __argc; ++i) {
        std::string a = __argv[i];
        if (a == "--batch")
            Host.Batch = true;
        else if (a == "--screenshot" && i + 1 < __argc) {
            Host.ScreenshotFile = __argv[++i];
            Host.Batch = true;
        }
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    ParseArguments();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainViewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = MainClass;
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA(MainClass, "Host stand-in", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 760, 560,
                              nullptr, nullptr, instance, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    LoadExtension();
    if (!Host.ScreenshotFile.empty()) {
        if (Host.Extension.LeftClick)
            SendMessageA(Host.Button, BM_CLICK, 0, 0);
        SetTimer(hwnd, ScreenshotTimer, 1500, nullptr);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
