#include "ui/toolkit/Forms.h"

#include "ui/toolkit/Dialogs.h"

#include <commctrl.h>


TApplication* Application = nullptr;

namespace {
const UINT CM_RELEASE = WM_APP + 0x100;

TModalHook& ModalHook()
{
    static TModalHook hook;
    return hook;
}

TScreen ScreenObject;

struct TCollect {
    HWND Except;
    std::vector<HWND>* Windows;
};

BOOL CALLBACK CollectEnabledWindow(HWND hwnd, LPARAM data)
{
    auto* collect = reinterpret_cast<TCollect*>(data);
    if (hwnd != collect->Except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
        collect->Windows->push_back(hwnd);
    return TRUE;
}
}  // namespace

TScreen* Screen = &ScreenObject;

void TScreen::SetCursor(TCursor cursor)
{
    FCursor = cursor;
    if (cursor != crDefault) {
        ::SetCursor(CursorHandle(cursor));
        return;
    }
    // The window under the mouse chooses its cursor again.
    POINT p{};
    GetCursorPos(&p);
    HWND under = WindowFromPoint(p);
    if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) {
        ::SetCursor(CursorHandle(crArrow));
        return;
    }
    LRESULT hit = SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
}

TTaskWindowsDisabled::TTaskWindowsDisabled(HWND except)
{
    TCollect collect{except, &FWindows};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&collect));
    for (HWND hwnd : FWindows)
        EnableWindow(hwnd, FALSE);
}

TTaskWindowsDisabled::~TTaskWindowsDisabled()
{
    Restore();
}

void TTaskWindowsDisabled::Restore()
{
    for (HWND hwnd : FWindows)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    FWindows.clear();
}

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    FVisible = false;
    FLeft = FTop = CW_USEDEFAULT;
    ParentColor = false;
    ParentFont = false;
}

TForm* TControl::ParentForm()
{
    TControl* c = this;
    while (c->Parent())
        c = c->Parent();
    return dynamic_cast<TForm*>(c);
}

HWND TForm::HintWindow()
{
    if (!ShowHint || !HandleAllocated())
        return nullptr;
    if (!FHintWindow || !IsWindow(FHintWindow)) {
        FHintWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                                      nullptr, ModuleInstance(), nullptr);
    }
    return FHintWindow;
}

HWND TForm::ExistingHintWindow()
{
    return FHintWindow && IsWindow(FHintWindow) ? FHintWindow : nullptr;
}

void TForm::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (OnResize)
        OnResize(this);
}

TForm::~TForm()
{
    if (OnDestroy)
        OnDestroy(this);
    // The controls go before the window, while their parent still exists.
    DestroyComponents();
    DestroyHandle();
}

void TForm::SetModalHook(TModalHook hook)
{
    ModalHook() = std::move(hook);
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoCreate(const std::function<void()>& create, const std::function<void()>& destroy)
{
    try {
        create();
        DoCreate();
    } catch (...) {
        destroy();
        throw;
    }
}

DWORD TForm::StyleBits() const
{
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (FBorderStyle) {
    case bsNone: style |= WS_POPUP; break;
    case bsSingle: case bsToolWindow: style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: case bsSizeToolWin: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog: style |= WS_CAPTION | WS_DLGFRAME; break;
    }
    if (FBorderStyle != bsNone && (FBorderIcons & biSystemMenu))
        style |= WS_SYSMENU;
    bool iconsAllowed = FBorderStyle == bsSingle || FBorderStyle == bsSizeable;
    if (iconsAllowed && (FBorderIcons & biMinimize))
        style |= WS_MINIMIZEBOX;
    if (iconsAllowed && (FBorderIcons & biMaximize))
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD TForm::ExStyleBits() const
{
    switch (FBorderStyle) {
    case bsDialog: return WS_EX_DLGMODALFRAME;
    case bsToolWindow: case bsSizeToolWin: return WS_EX_TOOLWINDOW;
    default: return 0;
    }
}

void TForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style = StyleBits();
    params.ExStyle = ExStyleBits();
    params.WndParent = nullptr;
}

void TForm::CreateWnd()
{
    if (FClientWidth > 0 || FClientHeight > 0) {
        RECT r{0, 0, FClientWidth, FClientHeight};
        AdjustWindowRectEx(&r, StyleBits(), FALSE, ExStyleBits());
        FWidth = r.right - r.left;
        FHeight = r.bottom - r.top;
    }
    if (Position == poScreenCenter || FLeft == CW_USEDEFAULT) {
        FLeft = (GetSystemMetrics(SM_CXSCREEN) - FWidth) / 2;
        FTop = (GetSystemMetrics(SM_CYSCREEN) - FHeight) / 2;
    }
    TWinControl::CreateWnd();
    FHandleLost = false;
    if (FVisible)
        ShowWindow(Handle(), SW_SHOWNORMAL);
}

void TForm::SetClientSize(int width, int height)
{
    FClientWidth = width;
    FClientHeight = height;
    if (HandleAllocated())
        ApplyClientSize();
    else
        Realign();
}

void TForm::ApplyClientSize()
{
    RECT r{0, 0, FClientWidth, FClientHeight};
    AdjustWindowRectEx(&r, GetWindowLongA(Handle(), GWL_STYLE), FALSE, GetWindowLongA(Handle(), GWL_EXSTYLE));
    SetBounds(FLeft, FTop, r.right - r.left, r.bottom - r.top);
}

int TForm::ClientWidth()
{
    return HandleAllocated() ? TWinControl::ClientWidth() : FClientWidth;
}

int TForm::ClientHeight()
{
    return HandleAllocated() ? TWinControl::ClientHeight() : FClientHeight;
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == FBorderStyle)
        return;
    FBorderStyle = style;
    if (!HandleAllocated())
        return;
    // Keep the client area while the frame changes.
    FClientWidth = ClientWidth();
    FClientHeight = ClientHeight();
    SetWindowLongA(Handle(), GWL_STYLE, StyleBits() | (IsWindowVisible(Handle()) ? WS_VISIBLE : 0));
    SetWindowLongA(Handle(), GWL_EXSTYLE, ExStyleBits());
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyClientSize();
}

void TForm::SetBorderIcons(int icons)
{
    FBorderIcons = icons;
}

void TForm::SetWindowState(TWindowState state)
{
    FWindowState = state;
    if (HandleAllocated() && IsWindowVisible(Handle()))
        ShowWindow(Handle(), state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

TWindowState TForm::WindowState()
{
    if (HandleAllocated()) {
        if (IsZoomed(Handle()))
            return wsMaximized;
        if (IsIconic(Handle()))
            return wsMinimized;
        if (IsWindowVisible(Handle()))
            return wsNormal;
    }
    return FWindowState;
}

void TForm::ShowForm()
{
    FVisible = true;
    HWND hwnd = Handle();
    int show = FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
             : FWindowState == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    if (!IsWindowVisible(hwnd))
        ShowWindow(hwnd, show);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
}

void TForm::HideForm()
{
    FVisible = false;
    if (HandleAllocated())
        ShowWindow(Handle(), SW_HIDE);
}

void TForm::Close()
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (FModal) {
        if (action != caNone && ModalResult == mrNone)
            ModalResult = mrCancel;
        return;
    }
    switch (action) {
    case caHide: HideForm(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    case caNone: break;
    }
}

void TForm::Release()
{
    if (HandleAllocated())
        PostMessageA(Handle(), CM_RELEASE, 0, 0);
    else
        delete this;
}

int TForm::ShowModal()
{
    ModalResult = mrNone;
    if (!ModalHook())
        return RunModal();
    TTaskWindowsDisabled disabled;
    return ModalHook()(*this);
}

namespace {
// Runs an action when the scope ends, whichever way it ends.
template <typename Action>
class TOnScopeExit {
public:
    explicit TOnScopeExit(Action action) : FAction(std::move(action)) {}
    ~TOnScopeExit() { FAction(); }
    TOnScopeExit(const TOnScopeExit&) = delete;
    TOnScopeExit& operator=(const TOnScopeExit&) = delete;

private:
    Action FAction;
};
}  // namespace

int TForm::RunModal()
{
    ModalResult = mrNone;
    HWND previous = GetActiveWindow();
    HWND self = Handle();
    TAliveToken alive = AliveToken();
    // A long operation's hourglass does not hide the buttons of the wait.
    TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    bool quit = false;
    MSG msg{};
    {
        TTaskWindowsDisabled disabled(self);
        // On every way out the other windows take input again, the window that
        // was active before is active again, and only then the form hides.
        TOnScopeExit end([&] {
            disabled.Restore();
            Screen->SetCursor(cursor);
            if (previous && previous != self && IsWindow(previous))
                SetActiveWindow(previous);
            if (alive.Alive()) {
                FModal = false;
                HideForm();
            }
        });
        FModal = true;
        ShowForm();
        while (alive.Alive() && ModalResult == mrNone) {
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got <= 0) {
                quit = got == 0;
                if (alive.Alive())
                    ModalResult = mrCancel;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // The loop that runs after this one must end too.
    if (quit)
        PostQuitMessage(static_cast<int>(msg.wParam));
    return alive.Alive() ? ModalResult : mrCancel;
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE || HIWORD(wParam))
            break;
        if (OnActivate) {
            TAliveToken alive = AliveToken();
            OnActivate(this);
            if (!alive.Alive())
                return 0;
        }
        if (Activated())
            return 0;
        break;
    case WM_SHOWWINDOW:
        if (wParam && OnShow)
            OnShow(this);
        break;
    default:
        break;
    }
    if (message == CM_RELEASE) {
        delete this;
        return 0;
    }
    if (message == WM_NCDESTROY)
        FHandleLost = true;
    return TWinControl::WndProc(message, wParam, lParam);
}
