// Controls and windowed controls: geometry, parent and child links, lazy window
// creation, and the message dispatch that catches every exception.
#pragma once
#include "ui/toolkit/Classes.h"
#include "ui/toolkit/Graphics.h"

#include <windows.h>

#include <string>
#include <vector>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, int shift, int x, int y)>;
// A key set to 0 by a handler is consumed.
using TKeyEvent = std::function<void(TObject* sender, WORD& key, int shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// Mouse cursors; crDefault leaves the choice to the parent or the window class.
enum TCursor { crDefault, crArrow, crHourGlass, crSizeWE, crSizeNS, crHandPoint };
// The system cursor of a TCursor; nullptr for crDefault.
HCURSOR CursorHandle(TCursor cursor);

class TPopupMenu;
class TForm;

// Everything the toolkit holds at one moment: its live windows and the GDI
// objects and device contexts of GdiObjects.h. Leak checks compare two
// readings (under Wine GetGuiResources always gives 0).
struct TToolkitCounts {
    int Windows = 0;
    TGdiCounts Gdi;
    bool operator==(const TToolkitCounts&) const = default;
};
TToolkitCounts ToolkitCounts();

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

    // A disabled control gets no mouse or keyboard input and paints itself
    // disabled; a windowless one lets its parent have the clicks.
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);
    // Whether this control and every parent are enabled and visible.
    bool EnabledAndShowing() const;
    // The cursor over the control (crDefault: its parent's).
    TCursor Cursor = crDefault;

    // The text of the control's tooltip; SetHint also changes a tooltip that
    // already shows it.
    std::string Hint;
    void SetHint(const std::string& hint);
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TPopupMenu* PopupMenu = nullptr;

    // Colour and font, taken from the parent while ParentColor / ParentFont hold.
    void SetColor(TColor color);
    TColor Color() const;
    void SetFont(const TFont& font);
    const TFont& Font() const;
    bool ParentColor = true;
    bool ParentFont = true;

    virtual void Invalidate();
    // Invalidates and paints at once, not at the next chance of the message loop.
    void Repaint();
    POINT ClientToScreen(POINT point);
    // The form this control sits on, or nullptr.
    TForm* ParentForm();

    // The typed hooks of mouse input, in client coordinates.
    virtual void MouseDown(TMouseButton button, int shift, int x, int y);
    virtual void MouseUp(TMouseButton button, int shift, int x, int y);
    virtual void MouseMove(int shift, int x, int y) {}
    virtual void Click();
    virtual void DblClick();
    // Drawing of a windowless control, in its own coordinates.
    virtual void Paint(TCanvas& canvas) {}

protected:
    friend class TWinControl;
    virtual void BoundsChanged() {}
    virtual void FontChanged();
    void RequestParentLayout();
    void UpdateHintTool();
    // Takes the control's tool out of its form's tooltip window, when the
    // control or its window goes; never makes a tooltip window for it.
    void RemoveHintTool();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    TAlign FAlign = alNone;
    bool FEnabled = true;
    std::string FCaption;
    TColor FColor = clBtnFace;
    TFont FFont;
    bool FHintRegistered = false;
};

// A windowless control, painted and hit-tested by its parent.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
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
    void SetEnabled(bool enabled) override;
    // Gives the control the focus and makes it its form's active control.
    void SetFocus();
    bool Focused() const;
    bool CanFocus() const { return EnabledAndShowing(); }

    // Tab navigation: TabStop controls in TabOrder (creation order in the
    // parent unless set), depth first.
    bool TabStop = false;
    int TabOrder() const;
    void SetTabOrder(int order);
    // This control's windowed descendants in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;

    TNotifyEvent OnEnter;  // the control becomes its form's active control
    TNotifyEvent OnExit;   // another control becomes the active one
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Inside a scroll box the client area is the whole control, without a
    // frame of its own.
    int ClientWidth();
    int ClientHeight();

    // Inside a scroll box a control's window covers only the part of it in
    // view: bounds, mouse input and painting stay in the control's own
    // coordinates, and its window shows them from SliceTop() down. The
    // window is made when the control first comes into view (or when its
    // Handle() is asked for); a control out of view keeps a window of no
    // height, which nothing paints.
    int SliceTop() const { return FSliceTop; }

    // Places the aligned children, in creation order, as the class library does.
    void Realign();
    // Makes a child the first of its alignment (a top-aligned one goes to the top).
    void MoveToAlignFront(TControl* child);
    // Holds the layout of the children while many of them change; the last
    // EnableAlign lays them out once.
    void DisableAlign() { ++FAlignLock; }
    void EnableAlign();

    // The object of a window made by the toolkit, or nullptr.
    static TWinControl* FromHandle(HWND hwnd);
    // Live windows made by the toolkit (leak checks: Wine has no GDI counts).
    static int LiveWindowCount();

    // Entry of every message; catches every exception and reports it.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // Paints the window's client area (and its windowless children) into dc.
    void PaintTo(HDC dc);
    // The windowless child under a client point, or nullptr.
    TControl* ControlAtPos(int x, int y);

    // Children are laid out inside this part of the client area.
    virtual RECT AlignArea();
    // A child moved or changed size (scroll boxes recompute their range).
    virtual void ChildBoundsChanged(TControl* child) {}
    // The rows [top, top + height) of this control's coordinates that its
    // children's windows show; false where those windows stand at the
    // children's bounds.
    virtual bool ChildView(int& top, int& height);
    // The tooltip window of a top-level control, or nullptr.
    virtual HWND HintWindow() { return nullptr; }
    // The same, but only when it exists already; never makes one.
    virtual HWND ExistingHintWindow() { return nullptr; }

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification (WM_COMMAND, WM_NOTIFY, ...) reflected from the parent.
    virtual bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
    virtual void HandleCreated() {}
    // The control becomes, or stops being, its form's active control; they
    // fire OnEnter and OnExit.
    virtual void DoEnter();
    virtual void DoExit();
    // Key handlers; the defaults fire OnKeyDown, OnKeyUp and OnKeyPress. A
    // key set to 0 goes no further.
    virtual void KeyDown(WORD& key, int shift);
    virtual void KeyUp(WORD& key, int shift);
    virtual void KeyPress(char& key);
    // The focus arrived at the control (or at a window inside it).
    void FocusArrived();
    void BoundsChanged() override;
    void FontChanged() override;
    void ReadBoundsFromWindow();
    // The view of the children moved: their windows follow it.
    void PlaceChildWindows();
    // Windows made by the toolkit's own class paint through Paint and PaintTo.
    bool OwnClass() const { return !FSubclassed; }
    // Whether the background is filled with Color before Paint.
    bool FillBackground = true;
    // False for a window that paints straight onto the screen: one that only
    // shows its colour, or one that copies finished pictures (nothing flickers).
    virtual bool NeedsBuffer() const;
    bool FSettingBounds = false;

private:
    friend class TControl;
    friend class TForm;
    friend LRESULT CALLBACK ToolkitWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ToolkitSubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void WindowDestroyed();
    // Whether a scroll box around the control decides where its window goes.
    bool InScrolledView();
    // Whether the control needs its window now: inside a scroll box only
    // once it comes into view.
    bool WindowWanted();
    // A window out of view inside a scroll box: it has no height.
    bool ShowsNothing();
    // The window's rectangle in the parent's window for the part in view,
    // and the row of the control at its top.
    RECT WindowInView(int& sliceTop);
    // Moves the window to the part of the control in view.
    void PlaceWindow();
    void PaintContent(HDC dc, const RECT& clip, POINT origin);
    bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleContextMenu(LPARAM lParam);
    template <typename Key, typename Handler>
    bool KeyConsumed(Key& key, Handler handler);
    bool HandleKeyDown(WPARAM& key, LPARAM keyData);
    bool HandleKeyUp(WPARAM& key);
    bool HandleChar(WPARAM& key, bool alt);
    bool HandleSetCursor(WPARAM wParam, LPARAM lParam);
    // What the control asks for of a key (WM_GETDLGCODE).
    UINT DialogCode(UINT message, WPARAM key, LPARAM keyData);
    TControl* FCapture = nullptr;
    TControl* FPressed = nullptr;

    HWND FHandle = nullptr;
    // Inside a scroll box: where the window stands, and the row it shows at its top.
    RECT FPlaced{};
    int FSliceTop = 0;
    bool FSubclassed = false;
    bool FAligning = false;
    int FAlignLock = 0;
    bool FAlignPending = false;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
};

// A new control of owner, placed at a rectangle of its parent.
template <typename T>
T* PlaceControl(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// A new control of owner, aligned in its parent; size is its height for alTop
// and alBottom, its width for alLeft and alRight.
template <typename T>
T* PlaceAligned(TComponent* owner, TWinControl* parent, TAlign align, int size = 0)
{
    auto* control = new T(owner);
    control->SetParent(parent);
    if (align == alTop || align == alBottom)
        control->SetHeight(size);
    else if (align == alLeft || align == alRight)
        control->SetWidth(size);
    control->SetAlign(align);
    return control;
}

// Shift state bits of a mouse message's key flags.
int ShiftFromKeys(WPARAM keys);
int ShiftFromKeyboard();

const char* ToolkitWindowClass();
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);
// Unregisters the toolkit's window classes (the module unloads).
void UnregisterToolkitClasses();
