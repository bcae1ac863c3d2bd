// Top-level windows (forms) and the application object that owns them.
#pragma once
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"

#include <functional>

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

class TForm;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
// Replaces the modal loop of ShowModal (tests answer the dialog and return a result).
using TModalHook = std::function<int(TForm& form)>;

// A top-level window: caption, client size, position, border, modeless and
// modal showing, and closing with a close action.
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
    int ShowModal();
    int ModalResult = mrNone;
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
    // The form sees every character before the focused control.
    bool KeyPreview = false;
    TKeyPressEvent OnKeyPress;
    bool ShowHint = false;

    HWND HintWindow() override;
    bool KeyPreviewHandled(char& key) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Runs OnCreate; a derived form calls it at the end of its constructor.
    void DoCreate();

private:
    DWORD StyleBits() const;
    DWORD ExStyleBits() const;
    void ApplyClientSize();

    TFormBorderStyle FBorderStyle = bsSizeable;
    int FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    int FClientWidth = 0, FClientHeight = 0;
    TWindowState FWindowState = wsNormal;
    bool FModal = false;
    bool FHandleLost = false;
    HWND FHintWindow = nullptr;
};

// The application object: owner of the forms created "with the application
// as owner", freed (with them) when the module unloads.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
};

extern TApplication* Application;
