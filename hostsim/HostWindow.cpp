/*
 * Runs the main window and every call it makes into the loaded extension. Window messages reach
 * HandleMessage through WindowProc, and menu and button commands go on to Command, which calls the
 * extension or changes the preview or the active material; material changes come back through
 * ActiveChanged. Calls into the extension are wrapped in TExtensionCall, which keeps FCallDepth
 * above zero while they run. CloseWindow reads that depth and puts off unloading until it is back
 * at zero. Create has to come before LoadExtension, which writes the extension's name on the
 * button.
 */
#include "hostsim/HostWindow.h"

#include "hostsim/ShellStandIn.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

namespace {

const char MainClass[] = "QuillmereHostMainView";
const char PanelClass[] = "QuillmereHostPanel";
const int ButtonId = 100;
// The preview sits at 8,8 in the panel and measures at most 80 x 90, so it ends at 88,98 and fits
// in 104 x 112.
const int PanelX = 704, PanelY = 44, PanelWidth = 104, PanelHeight = 112;

template <typename Function>
Function Export(HMODULE module, const char* name)
{
    // The result is null when the module does not export the name; LoadExtension checks for that.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string LastErrorText()
{
    char text[512] = {};
    // The code has to be read before another system call can replace it.
    DWORD code = GetLastError();
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   sizeof text, nullptr);
    std::string s(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    // When the system has no text for the code, the zeroed buffer stays empty and the number is
    // given instead, such as "error 126".
    return s.empty() ? "error " + std::to_string(code) : s;
}

void RegisterClasses(WNDPROC mainProc)
{
    WNDCLASSA wc = {};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // A second THostWindow in the same process finds the classes registered already and uses them
    // as they are.
    if (!GetClassInfoA(instance, MainClass, &wc)) {
        wc.lpfnWndProc = mainProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = MainClass;
        RegisterClassA(&wc);
    }
    if (!GetClassInfoA(instance, PanelClass, &wc)) {
        // Clears what the main class left in the structure, so that the panel class starts from
        // zero.
        wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.hbrBackground = CreateSolidBrush(RGB(84, 90, 104));
        wc.lpszClassName = PanelClass;
        RegisterClassA(&wc);
    }
}

}  // namespace

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // Keeps the trailing separator, so "C:\sim\hostsim.exe" gives "C:\sim\" and names can be
    // appended directly.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

THostWindow::THostWindow(bool batch) : FBatch(batch), FPreview(FImages)
{
    const std::string folder = ProgramFolder();
    FImages.SetSearchFolders({folder, folder + "textures\\", folder + "bumps\\", folder + "envirmnt\\"});
    RegisterClasses(WindowProc);
}

THostWindow::~THostWindow()
{
    // The listener holds a pointer to this object, so it is removed before anything is taken down.
    hsim_SetChangeListener(nullptr, nullptr);
    UnloadExtension();
    // FMainView is null here if the window was already destroyed, because WM_NCDESTROY clears it.
    if (FMainView)
        DestroyWindow(FMainView);
}

void THostWindow::Create(int show)
{
    // WindowProc stores the handle in FMainView during this call, and WM_CREATE builds the menus
    // and children before it returns; the return value is therefore not needed.
    CreateWindowA(MainClass, "Host stand-in", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 900, 620, nullptr,
                  nullptr, GetModuleHandleA(nullptr), this);
    hsim_SetChangeListener(ActiveChanged, this);
    ShowWindow(FMainView, show);
    UpdateWindow(FMainView);
}

void THostWindow::CreateChildren()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    FButton = CreateWindowA("BUTTON", "(no extension)", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 8, 8,
                            120, 28, FMainView, reinterpret_cast<HMENU>(ButtonId), instance, nullptr);
    SendMessageA(FButton, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // A right click on a button sends its parent no WM_COMMAND, so ButtonProc has to catch it at
    // the button itself.
    SetWindowSubclass(FButton, ButtonProc, 1, reinterpret_cast<DWORD_PTR>(this));
    // A real host nests its preview inside a panel of the main view.
    FPreviewPanel = CreateWindowA(PanelClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, PanelX, PanelY, PanelWidth,
                                  PanelHeight, FMainView, nullptr, instance, nullptr);
    FPreview.Open(FPreviewPanel, PreviewX, PreviewY);
    FEditor.Create(FMainView, 8, 44);
}

void THostWindow::CreateMenus()
{
    HMENU bar = CreateMenu();
    HMENU extension = CreatePopupMenu();
    AppendMenuA(extension, MF_STRING, MenuDeactivate, "&Deactivate");
    AppendMenuA(extension, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(extension, MF_STRING, MenuExit, "E&xit");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(extension), "&Extension");
    FPreviewMenu = CreatePopupMenu();
    AppendMenuA(FPreviewMenu, MF_STRING, MenuPreviewOpen, "&Material Preview Window");
    AppendMenuA(FPreviewMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(FPreviewMenu, MF_STRING, MenuPreviewTitled, "80 x 90 with &title");
    AppendMenuA(FPreviewMenu, MF_STRING, MenuPreviewCompact, "80 x 78 &compact");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(FPreviewMenu), "&Preview");
    HMENU material = CreatePopupMenu();
    AppendMenuA(material, MF_STRING, MenuNoActive, "&No active material");
    AppendMenuA(material, MF_SEPARATOR, 0, nullptr);
    const auto& presets = FEditor.Presets();
    // The command id carries the preset's index: the third preset gets 232, and Command subtracts
    // MenuPresetBase to find it again.
    for (size_t i = 0; i < presets.size(); ++i)
        AppendMenuA(material, MF_STRING, MenuPresetBase + i, presets[i].Name.c_str());
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(material), "&Material");
    SetMenu(FMainView, bar);
}

void THostWindow::UpdatePreviewMenu()
{
    CheckMenuItem(FPreviewMenu, MenuPreviewOpen, FPreview.IsOpen() ? MF_CHECKED : MF_UNCHECKED);
    UINT layout = FPreview.Layout() == TPreviewLayout::Titled ? MenuPreviewTitled : MenuPreviewCompact;
    // Clears the mark on the other layout too, which needs the two ids to be neighbours.
    CheckMenuRadioItem(FPreviewMenu, MenuPreviewTitled, MenuPreviewCompact, layout, MF_BYCOMMAND);
}

void THostWindow::Report(const std::string& text)
{
    if (FBatch)
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        MessageBoxA(FMainView, text.c_str(), "Host", MB_OK | MB_ICONWARNING);
}

void THostWindow::LoadExtension()
{
    LoadExtension(ProgramFolder() + "tsx\\Quillmere2.tsx");
}

// Loads the extension; on any failure the host goes on without it.
void THostWindow::LoadExtension(const std::string& file)
{
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Report("Extension " + file + " not loaded: the file does not exist.");
        return;
    }
    HMODULE module = LoadLibraryA(file.c_str());
    if (!module) {
        Report("Extension " + file + " not loaded: " + LastErrorText());
        return;
    }
    // Done before the first exported function is called, so the redirection is already in place
    // when that code runs.
    RedirectShellExecute(module);
    TExtension e;
    e.Module = module;
    e.GetData = Export<TGetData>(module, "tsxGetData");
    e.LeftClick = Export<TLeftClick>(module, "tsxOnLeftClick");
    e.Deactivate = Export<TVoidCall>(module, "tsxDeactivate");
    e.RightClick = Export<TVoidCall>(module, "tsxOnRightClick");
    // All four functions are required; otherwise the module is released and FExtension stays as it
    // was.
    if (!e.GetData || !e.LeftClick || !e.Deactivate || !e.RightClick) {
        FreeLibrary(module);
        Report("Extension " + file +
               " not loaded: it does not export tsxGetData, tsxOnLeftClick, tsxDeactivate and tsxOnRightClick.");
        return;
    }
    unsigned char data[100] = {};
    {
        // The inner block ends the counted call as soon as GetData returns.
        TExtensionCall call(*this);
        e.GetData(data, 0);
    }
    // The name is read from the first 32 bytes and ends at the first zero, or after 32 characters
    // when there is none.
    e.Name.assign(reinterpret_cast<char*>(data), strnlen(reinterpret_cast<char*>(data), 32));
    FExtension = e;
    SetWindowTextA(FButton, e.Name.c_str());
    EnableWindow(FButton, TRUE);
}

void THostWindow::UnloadExtension()
{
    if (FExtension.Module)
        FreeLibrary(FExtension.Module);
    // Clearing the pointers makes later clicks and commands skip the extension, and a second
    // unload does not free the module again.
    FExtension = TExtension();
    if (FButton && IsWindow(FButton)) {
        SetWindowTextA(FButton, "(no extension)");
        EnableWindow(FButton, FALSE);
    }
}

void THostWindow::Dispatch(MSG& msg)
{
    // Gives the editor its keyboard navigation; a message it handles is already dispatched and
    // must not be sent again.
    if (IsDialogMessageA(FEditor.Handle(), &msg))
        return;
    TranslateMessage(&msg);
    if (!IsExtensionMessage(msg)) {
        DispatchMessageA(&msg);
        return;
    }
    TExtensionCall call(*this);
    DispatchMessageA(&msg);
}

bool THostWindow::IsExtensionMessage(const MSG& msg) const
{
    HMODULE module = FExtension.Module;
    if (!module)
        return false;
    // A window belongs to the extension when it was created with the module's instance handle.
    if (msg.hwnd && reinterpret_cast<HMODULE>(GetWindowLongPtrA(msg.hwnd, GWLP_HINSTANCE)) == module)
        return true;
    HMODULE owner = nullptr;
    // A timer with a callback may have no window, but lParam then holds the callback's address,
    // which tells the module it lies in. The lookup leaves the reference count alone; raising it
    // would keep the module loaded after FreeLibrary.
    return msg.message == WM_TIMER && msg.lParam &&
           GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCSTR>(msg.lParam), &owner) &&
           owner == module;
}

void THostWindow::ExtensionCallReturned()
{
    // Calls can nest: a button click inside a dispatched extension message makes the depth 2, and
    // a waiting close goes out when the outermost call has returned. It is posted, not handled
    // here, so that the current call stack unwinds first.
    if (--FCallDepth == 0 && FClosePending) {
        FClosePending = false;
        if (FMainView)
            PostMessageA(FMainView, WM_CLOSE, 0, 0);
    }
}

void THostWindow::CloseWindow()
{
    // A close that arrives while the extension runs (a box of it waits for an
    // answer in its own message loop) waits for that call to return: unloading
    // now would take the code from under it.
    if (FCallDepth > 0) {
        FClosePending = true;
        return;
    }
    UnloadExtension();
    DestroyWindow(FMainView);
}

void THostWindow::ClickExtension()
{
    // The button answers with WM_COMMAND to the main view, so this takes the same path through
    // Command as a user's click. SendMessageA returns after the extension's handler has.
    if (FExtension.LeftClick)
        SendMessageA(FButton, BM_CLICK, 0, 0);
}

void THostWindow::ActiveChanged(void* context)
{
    auto* self = static_cast<THostWindow*>(context);
    self->FPreview.MaterialChanged();
    self->FEditor.ScheduleRefresh();
}

LRESULT CALLBACK THostWindow::ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR data)
{
    auto* self = reinterpret_cast<THostWindow*>(data);
    // The message ends here when the extension takes it; without an extension the button handles
    // it as usual.
    if (message == WM_RBUTTONUP && self->FExtension.RightClick) {
        TExtensionCall call(*self);
        self->FExtension.RightClick();
        return 0;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void THostWindow::Command(UINT id)
{
    const auto& presets = FEditor.Presets();
    // Commands for the extension test its pointer first, so with none loaded they match no branch
    // and do nothing.
    if (id == ButtonId && FExtension.LeftClick) {
        TExtensionCall call(*this);
        FExtension.LeftClick();
    } else if (id == MenuDeactivate && FExtension.Deactivate) {
        TExtensionCall call(*this);
        FExtension.Deactivate();
    } else if (id == MenuExit)
        PostMessageA(FMainView, WM_CLOSE, 0, 0);
    else if (id == MenuPreviewOpen && FPreview.IsOpen())
        FPreview.Close();
    else if (id == MenuPreviewOpen)
        FPreview.Open(FPreviewPanel, PreviewX, PreviewY);
    else if (id == MenuPreviewTitled || id == MenuPreviewCompact)
        FPreview.SetLayout(id == MenuPreviewTitled ? TPreviewLayout::Titled : TPreviewLayout::Compact);
    else if (id == MenuNoActive)
        hsim_ClearActive();
    else if (id >= MenuPresetBase && id < MenuPresetBase + presets.size())
        hsim_MakeActive(&presets[id - MenuPresetBase].Material);
    // Refreshed after every command, since the preview may have been opened, closed or given
    // another layout.
    UpdatePreviewMenu();
}

LRESULT CALLBACK THostWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object pointer passed to CreateWindowA arrives with this message and is stored for all
    // later ones. Messages that come before it, such as WM_GETMINMAXINFO, find no pointer and get
    // the default handling.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<THostWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->FMainView = hwnd;
    }
    auto* self = reinterpret_cast<THostWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // This is the window's last message. Clearing the handles keeps the destructor and
    // UnloadExtension from using windows that are gone.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        self->FMainView = self->FButton = self->FPreviewPanel = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT THostWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The order matters: UpdatePreviewMenu needs the menu from CreateMenus and the preview
        // opened by CreateChildren.
        hsim_SetMainViewHwnd(FMainView);
        CreateMenus();
        CreateChildren();
        UpdatePreviewMenu();
        return 0;
    case WM_COMMAND:
        Command(LOWORD(wParam));
        return 0;
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(FMainView, &r);
        HBRUSH brush = CreateSolidBrush(RGB(58, 62, 70));
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        DeleteObject(brush);
        // The window class has no background brush, so the erasing is done here and 1 reports it
        // as finished.
        return 1;
    }
    case WM_CLOSE:
        // Not passed on to DefWindowProcA, which would destroy the window even while a close has
        // to wait.
        CloseWindow();
        return 0;
    case WM_DESTROY:
        // Child windows are destroyed after this message, so material changes must stop reaching
        // the preview and the editor now.
        hsim_SetChangeListener(nullptr, nullptr);
        if (QuitOnDestroy)
            PostQuitMessage(ExitCode);
        return 0;
    default:
        return DefWindowProcA(FMainView, message, wParam, lParam);
    }
}
