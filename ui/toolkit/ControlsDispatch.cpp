// The toolkit's window class, the window of a TWinControl (made, found from
// its handle, destroyed) and the dispatch of its messages.
#include "ui/toolkit/Controls.h"

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Forms.h"

#include <commctrl.h>

namespace {
const char ClassName[] = "QuillmereWindow";
HINSTANCE Instance = nullptr;
bool ClassRegistered = false;
int LiveWindows = 0;
const UINT_PTR SubclassId = 1;
}  // namespace

HINSTANCE ModuleInstance()
{
    return Instance ? Instance : GetModuleHandleA(nullptr);
}

void SetModuleInstance(HINSTANCE instance)
{
    Instance = instance;
}

LRESULT CALLBACK ToolkitWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
        control->FHandle = hwnd;
    }
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!control)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return control->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK ToolkitSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data)
{
    return reinterpret_cast<TWinControl*>(data)->Dispatch(message, wParam, lParam);
}

const char* ToolkitWindowClass()
{
    if (!ClassRegistered) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ToolkitWindowProc;
        wc.hInstance = ModuleInstance();
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = ClassName;
        RegisterClassExA(&wc);
        ClassRegistered = true;
    }
    return ClassName;
}

void UnregisterToolkitClasses()
{
    if (ClassRegistered)
        UnregisterClassA(ClassName, ModuleInstance());
    ClassRegistered = false;
}

// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl()
{
    DestroyHandle();
    for (TControl* child : FControls)
        child->FParent = nullptr;
    FControls.clear();
}

HWND TWinControl::Handle()
{
    if (!FHandle)
        CreateWnd();
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params.Caption = FCaption;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (FVisible ? WS_VISIBLE : 0) |
                   (FEnabled ? 0 : WS_DISABLED) | (TabStop ? WS_TABSTOP : 0);
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    HWND parent = FParent ? FParent->Handle() : params.WndParent;
    bool scrolled = InScrolledView();
    int sliceTop = 0;
    RECT placed = scrolled ? WindowInView(sliceTop) : RECT{};
    if (scrolled) {
        params.Y = placed.top;
        params.Height = placed.bottom - placed.top;
    }
    bool own = params.WinClassName.empty();
    const char* className = own ? ToolkitWindowClass() : params.WinClassName.c_str();
    HWND hwnd = CreateWindowExA(params.ExStyle, className, params.Caption.c_str(), params.Style,
                                params.X, params.Y, params.Width, params.Height, parent, nullptr,
                                ModuleInstance(), own ? this : nullptr);
    if (!hwnd)
        throw std::runtime_error("Unable to create window");
    FPlaced = placed;
    FSliceTop = sliceTop;
    if (!own) {
        FHandle = hwnd;
        FSubclassed = true;
        SetWindowSubclass(hwnd, ToolkitSubclassProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    }
    ++LiveWindows;
    if (!own)
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
    HandleCreated();
    UpdateHintTool();
    for (TControl* child : FControls) {
        if (auto* win = dynamic_cast<TWinControl*>(child)) {
            if (win->WindowWanted())
                win->HandleNeeded();
        } else {
            child->UpdateHintTool();
        }
    }
    Realign();
}

void TWinControl::FontChanged()
{
    if (FHandle && FSubclassed)
        SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
    Invalidate();
    for (TControl* child : FControls)
        if (child->ParentFont)
            child->FontChanged();
}

void TWinControl::DestroyHandle()
{
    if (FHandle)
        DestroyWindow(FHandle);
}

void TWinControl::WindowDestroyed()
{
    // The tooltip may outlive this window (the control's parent went, or the
    // control itself); its tool would stay behind.
    RemoveHintTool();
    if (FSubclassed)
        RemoveWindowSubclass(FHandle, ToolkitSubclassProc, SubclassId);
    else
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
    FHandle = nullptr;
    FSubclassed = false;
    FPlaced = RECT{};
    FSliceTop = 0;
    FCapture = FPressed = nullptr;
    --LiveWindows;
}

TWinControl* TWinControl::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    DWORD_PTR data = 0;
    if (GetWindowSubclass(hwnd, ToolkitSubclassProc, SubclassId, &data))
        return reinterpret_cast<TWinControl*>(data);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, ClassName) != 0)
        return nullptr;
    if (reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)) != ModuleInstance())
        return nullptr;
    return reinterpret_cast<TWinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

int TWinControl::LiveWindowCount()
{
    return LiveWindows;
}

TToolkitCounts ToolkitCounts()
{
    return TToolkitCounts{LiveWindows, LiveGdiCounts()};
}

LRESULT TWinControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return WndProc(message, wParam, lParam);
    } catch (...) {
        HandleException(std::current_exception());
        return 0;
    }
}

namespace {
// The child window a notification message comes from.
HWND NotifyingChild(HWND self, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
        return reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_MEASUREITEM:
        return GetDlgItem(self, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
    default:
        return nullptr;
    }
}

bool IsInputMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           message == WM_CONTEXTMENU;
}
}  // namespace

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows holds back the user's input from a disabled window, but not
    // what is posted to it.
    if (!FEnabled && IsInputMessage(message))
        return 0;
    if (HWND child = NotifyingChild(FHandle, message, wParam, lParam)) {
        if (TWinControl* control = FromHandle(child); control && control != this) {
            LRESULT result = 0;
            if (control->Notification(message, wParam, lParam, result))
                return result;
        }
    }
    switch (message) {
    case WM_WINDOWPOSCHANGED:
        // Inside a scroll box the window shows a part of the control only.
        if (!FSettingBounds && !InScrolledView())
            ReadBoundsFromWindow();
        break;
    case WM_PAINT:
        if (OwnClass()) {
            TPaintDC paint(FHandle);
            PaintTo(paint.Handle());
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (OwnClass()) {
            PaintTo(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        if (OwnClass())
            return 1;
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
        TAliveToken alive = AliveToken();
        bool consumed = HandleMouse(message, wParam, lParam);
        if (!alive.Alive())
            return 0;
        // The default handling turns the right button's release into WM_CONTEXTMENU.
        if (consumed && message != WM_RBUTTONUP)
            return 0;
        break;
    }
    case WM_CONTEXTMENU:
        if (HandleContextMenu(lParam))
            return 0;
        break;
    case WM_SETFOCUS: {
        LRESULT result = DefaultHandler(message, wParam, lParam);
        FocusArrived();
        return result;
    }
    case WM_KILLFOCUS: {
        LRESULT result = DefaultHandler(message, wParam, lParam);
        if (!ParentForm())
            DoExit();
        return result;
    }
    case WM_KEYDOWN:
        if (HandleKeyDown(wParam, lParam))
            return 0;
        break;
    case WM_KEYUP:
        if (HandleKeyUp(wParam))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        // Shift+F10 asks for the context menu, as the default handling has it;
        // answered here so that the key's release does not go on to open the
        // window menu as F10 alone does (Wine's default handling does both).
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
            SendMessageA(FHandle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(FHandle), MAKELPARAM(-1, -1));
            return 0;
        }
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (HandleChar(wParam, message == WM_SYSCHAR))
            return 0;
        break;
    case WM_SETCURSOR:
        if (HandleSetCursor(wParam, lParam))
            return TRUE;
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a message box, say): the windowless
        // child that held it lets go, and the next press goes where it lands.
        if (reinterpret_cast<HWND>(lParam) != FHandle)
            FCapture = FPressed = nullptr;
        break;
    case WM_NCDESTROY: {
        LRESULT result = DefaultHandler(message, wParam, lParam);
        WindowDestroyed();
        return result;
    }
    default:
        break;
    }
    return DefaultHandler(message, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (FSubclassed)
        return DefSubclassProc(FHandle, message, wParam, lParam);
    return DefWindowProcA(FHandle, message, wParam, lParam);
}
