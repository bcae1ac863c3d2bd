// Top-level windows (forms) and the application object that owns them.
#pragma once
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"

#include <functional>
#include <vector>

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TForm;
class TBitBtn;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
// Replaces the modal loop of ShowModal (tests answer the dialog and return a result).
using TModalHook = std::function<int(TForm& form)>;

// Disables every enabled, visible top-level window of the thread but one for
// as long as it lives, and enables exactly those again, whichever way the
// scope ends: nothing but the modal window takes input meanwhile.
class TTaskWindowsDisabled {
public:
    explicit TTaskWindowsDisabled(HWND except = nullptr);
    ~TTaskWindowsDisabled();
    TTaskWindowsDisabled(const TTaskWindowsDisabled&) = delete;
    TTaskWindowsDisabled& operator=(const TTaskWindowsDisabled&) = delete;
    // Enables them now, before the scope ends.
    void Restore();

private:
    std::vector<HWND> FWindows;
};

// A top-level window: caption, client size, position, border, modeless and
// modal showing, and closing with a close action. It keeps its active control
// and gives it the focus back whenever the window is activated again.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void SetClientSize(int width, int height);
    int ClientWidth();
    int ClientHeight();
    void SetBorderStyle(TFormBorderStyle style);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderIcons(int icons);
    void SetWindowState(TWindowState state);
    TWindowState WindowState();
    TPosition Position = poDesigned;

    // Makes the window visible and brings it to the front (modeless).
    void ShowForm();
    void HideForm();
    // Asks OnClose for the close action and carries it out.
    void Close();
    // Shows the form and waits until ModalResult is set (a button with a
    // modal result, Enter, Escape, the title bar's close button), the whole
    // thread held meanwhile. A WM_QUIT that ends the wait is posted again.
    int ShowModal();
    int ModalResult = mrNone;
    bool Modal() const { return FModal; }

    // The control that has the focus, or gets it when the form is activated;
    // for a modal form without one, the first tab stop.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next (or previous) tab stop after a control.
    void SelectNext(TWinControl* current, bool forward);
    // Tab, Enter and Escape: true when the form used the key.
    bool DialogKey(WORD key, TWinControl* focused);
    // A button's mnemonic character: true when a button was clicked.
    bool DialogChar(char key);
    // Frees the form once the messages already queued for it are handled.
    void Release();
    // The window was destroyed while the form lives: by its owner window,
    // which takes its owned windows with it.
    bool HandleLost() const { return FHandleLost; }

    static void SetModalHook(TModalHook hook);

    TNotifyEvent OnCreate;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnResize;
    TNotifyEvent OnShow;  // each time the window becomes visible
    TNotifyEvent OnActivate;  // each time the window becomes the active one
    // The form sees every key before the focused control.
    bool KeyPreview = false;
    bool ShowHint = false;

    HWND HintWindow() override;
    HWND ExistingHintWindow() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Runs OnCreate; a derived form calls it at the end of its constructor.
    void DoCreate();
    // The same for a form with a creation of its own: runs create, then
    // OnCreate. When either throws, destroy undoes what was made so far (no
    // destructor runs for a form whose constructor failed) and the exception
    // goes on.
    void DoCreate(const std::function<void()>& create, const std::function<void()>& destroy);
    // The modal wait itself, without the hook of ShowModal.
    int RunModal();

private:
    friend class TWinControl;
    DWORD StyleBits() const;
    DWORD ExStyleBits() const;
    void ApplyClientSize();
    // The focus arrived at a control of the form (or at the form itself).
    void FocusChanged(TWinControl* control);
    bool Activated();
    TBitBtn* FindButton(const std::function<bool(TBitBtn*)>& wanted);

    TFormBorderStyle FBorderStyle = bsSizeable;
    int FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    int FClientWidth = 0, FClientHeight = 0;
    TWindowState FWindowState = wsNormal;
    bool FModal = false;
    bool FHandleLost = false;
    HWND FHintWindow = nullptr;
    TWinControl* FActiveControl = nullptr;
    TAliveToken FActiveAlive;
    TWinControl* FEntered = nullptr;  // OnEnter fired, OnExit not yet
    TAliveToken FEnteredAlive;
};

// The screen: a cursor that, while set, shows over every control of the
// module (a drag, a long operation).
class TScreen {
public:
    TCursor Cursor() const { return FCursor; }
    // Shows the cursor at once; crDefault gives each control its own again.
    void SetCursor(TCursor cursor);

private:
    TCursor FCursor = crDefault;
};

extern TScreen* Screen;

// The application object: owner of the forms created "with the application
// as owner", freed (with them) when the module unloads.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
};

extern TApplication* Application;
