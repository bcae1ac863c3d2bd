// Controls and windowed controls: geometry, parent and child links, lazy window
// creation, and the message dispatch that catches every exception.
#pragma once
#include "ui/toolkit/Classes.h"

#include <windows.h>

#include <string>
#include <vector>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// What a window is made with; CreateParams overrides adjust it.
struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    std::string WinClassName;  // empty: the toolkit's own window class
};

class TWinControl;

// Anything with a place and size inside a parent.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    const std::string& Caption() const { return FCaption; }
    virtual void SetCaption(const std::string& caption);

    std::string Hint;
    TNotifyEvent OnClick;

    virtual void Invalidate();

protected:
    friend class TWinControl;
    virtual void BoundsChanged() {}
    void RequestParentLayout();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    TAlign FAlign = alNone;
    std::string FCaption;
};

// A control with its own window handle, created when first needed.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    HWND Handle();  // creates the window (and its parents') when needed
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    void DestroyHandle();

    const std::vector<TControl*>& Controls() const { return FControls; }

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetCaption(const std::string& caption) override;
    void Invalidate() override;
    void SetFocus();
    bool Focused() const;

    int ClientWidth();
    int ClientHeight();

    // Places the aligned children, in creation order, as the class library does.
    void Realign();

    // The object of a window made by the toolkit, or nullptr.
    static TWinControl* FromHandle(HWND hwnd);
    // Live windows made by the toolkit (leak checks: Wine has no GDI counts).
    static int LiveWindowCount();

    // Entry of every message; catches every exception and reports it.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification (WM_COMMAND, WM_NOTIFY, ...) reflected from the parent.
    virtual bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
    virtual void HandleCreated() {}
    void BoundsChanged() override;
    void ReadBoundsFromWindow();

private:
    friend class TControl;
    friend LRESULT CALLBACK ToolkitWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ToolkitSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void WindowDestroyed();

    HWND FHandle = nullptr;
    bool FSubclassed = false;
    bool FSettingBounds = false;
    bool FAligning = false;
    std::vector<TControl*> FControls;
};

const char* ToolkitWindowClass();
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);
// Unregisters the toolkit's window classes (the module unloads).
void UnregisterToolkitClasses();
