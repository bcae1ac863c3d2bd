// Windowless children, painting through a memory bitmap, and the routing of
// mouse, context-menu and keyboard input, focus and cursors to the control
// they belong to.
#include "ui/toolkit/Controls.h"

#include "ui/toolkit/Forms.h"
#include "ui/toolkit/Menus.h"

#include <commctrl.h>
#include <windowsx.h>

// Shift, Ctrl and the buttons come from the message's own key word, so they match the moment of
// the event. Alt has no MK_ flag and is asked for separately. MK_SHIFT | MK_LBUTTON gives ssShift
// | ssLeft, plus ssAlt while Alt is held.
int ShiftFromKeys(WPARAM keys)
{
    int shift = 0;
    if (keys & MK_SHIFT) shift |= ssShift;
    if (keys & MK_CONTROL) shift |= ssCtrl;
    if (keys & MK_LBUTTON) shift |= ssLeft;
    if (keys & MK_RBUTTON) shift |= ssRight;
    if (keys & MK_MBUTTON) shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

// Key messages carry no modifier flags, so all three are read from the thread's key state. A
// negative value means the key is down; the toggle bit does not affect the sign.
int ShiftFromKeyboard()
{
    int shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

// TControl

void TControl::MouseDown(TMouseButton button, int shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, int shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

namespace {
// The tooltip window of the control's top-level parent and the control's tool
// in it: a windowed control is its own tool, a windowless one a rectangle of
// its parent. Nothing while the windows are missing; a tooltip window is made
// for it only when `make` says so.
HWND HintToolOf(TControl& control, TOOLINFOA& info, bool make = true)
{
    TWinControl* parent = control.Parent();
    if (!parent || !parent->HandleAllocated())
        return nullptr;
    auto* self = dynamic_cast<TWinControl*>(&control);
    if (self && !self->HandleAllocated())
        return nullptr;
    // Tools are registered with the topmost parent's tooltip window, so nested controls share one.
    TWinControl* top = parent;
    while (top->Parent())
        top = top->Parent();
    HWND tips = make ? top->HintWindow() : top->ExistingHintWindow();
    if (!tips)
        return nullptr;
    info = {};
    // The size up to lpszText, which older common controls accept too; they refuse a larger
    // structure.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // TTF_SUBCLASS lets the tooltip watch the parent's or control's mouse messages itself. With
    // TTF_IDISHWND the id is a window and the rectangle below is ignored.
    info.uFlags = TTF_SUBCLASS | (self ? TTF_IDISHWND : 0);
    info.hwnd = parent->Handle();
    // The parent's handle and this id together name the tool in later messages. A windowless
    // control uses its own address, which is unique among its siblings, so adding, moving and
    // deleting must happen under the same parent.
    info.uId = self ? reinterpret_cast<UINT_PTR>(self->Handle()) : reinterpret_cast<UINT_PTR>(&control);
    info.rect = RECT{control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
    info.lpszText = const_cast<char*>(control.Hint.c_str());
    return tips;
}
}  // namespace

// Registers the hint once, then keeps a windowless control's rectangle current. A windowed tool
// follows its window, so once registered it needs nothing more here.
void TControl::UpdateHintTool()
{
    TOOLINFOA info;
    HWND tips = Hint.empty() ? nullptr : HintToolOf(*this, info);
    if (!tips)
        return;
    bool windowless = !dynamic_cast<TWinControl*>(this);
    if (FHintRegistered && windowless) {
        SendMessageA(tips, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
        return;
    }
    // A refused registration leaves the flag false, so the next call tries again.
    if (!FHintRegistered)
        FHintRegistered = SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void TControl::RemoveHintTool()
{
    TOOLINFOA info;
    // Passing false keeps the removal from creating a tooltip window just to delete a tool from
    // it. The flag is cleared below even when the windows are already gone.
    HWND tips = FHintRegistered ? HintToolOf(*this, info, false) : nullptr;
    if (tips)
        SendMessageA(tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    FHintRegistered = false;
}

// A registered tool gets its text replaced in place, even by an empty one. Otherwise the hint is
// registered now, provided it is not empty and the windows exist.
void TControl::SetHint(const std::string& hint)
{
    Hint = hint;
    TOOLINFOA info;
    HWND tips = FHintRegistered ? HintToolOf(*this, info) : nullptr;
    if (tips)
        SendMessageA(tips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
    else
        UpdateHintTool();
}

namespace {
// A memory context with a bitmap compatible with a window's, freed on every
// way out of the painting.
class TPaintBuffer {
public:
    // The bitmap is made from the window's context, not the new memory one: a fresh memory context
    // holds a monochrome bitmap, and one compatible with it would lose the colours.
    TPaintBuffer(HDC dc, int width, int height)
        : FDC(MakeMemoryDC(dc)), FBitmap(MakeCompatibleBitmap(dc, width, height)),
          FSelected(FDC.Handle(), FBitmap.Handle())
    {
    }
    HDC DC() const { return FDC.Handle(); }

private:
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the selection ends before the bitmap and the context go.
    TMemoryDC FDC;
    TOwnedBitmap FBitmap;
    TSelectObject FSelected;
};
}  // namespace

// Searches backwards because PaintContent draws the list forwards, so the last match is the one
// seen on top. Windowed children get their own messages and are skipped; a disabled child lets the
// point through to what lies beneath it. Edges are half open: Left 10 and Width 20 cover x from 10
// to 29.
TControl* TWinControl::ControlAtPos(int x, int y)
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->Visible() || !c->Enabled())
            continue;
        if (x >= c->Left() && x < c->Left() + c->Width() && y >= c->Top() && y < c->Top() + c->Height())
            return c;
    }
    return nullptr;
}

bool TWinControl::NeedsBuffer() const
{
    return true;
}

// The control paints in its own coordinates; inside a scroll box its window
// shows them from SliceTop() down.
void TWinControl::PaintTo(HDC dc)
{
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION || clip.right <= clip.left || clip.bottom <= clip.top)
        GetClientRect(FHandle, &clip);
    int w = clip.right - clip.left, h = clip.bottom - clip.top;
    if (w <= 0 || h <= 0)
        return;
    RECT area = clip;
    OffsetRect(&area, 0, FSliceTop);
    if (!NeedsBuffer()) {
        POINT origin{};
        OffsetViewportOrgEx(dc, 0, -FSliceTop, &origin);
        PaintContent(dc, area, POINT{origin.x, origin.y - FSliceTop});
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        return;
    }
    TPaintBuffer buffer(dc, w, h);
    HDC mem = buffer.DC();
    SetViewportOrgEx(mem, -area.left, -area.top, nullptr);
    IntersectClipRect(mem, area.left, area.top, area.right, area.bottom);
    PaintContent(mem, area, POINT{-area.left, -area.top});
    BitBlt(dc, clip.left, clip.top, w, h, mem, area.left, area.top, SRCCOPY);
}

// `origin` is the viewport offset already set on the context: zero for direct painting, the
// negated clip corner for the buffer. The window's own canvas ends with its block, before the
// children's canvases are made on the same context.
void TWinControl::PaintContent(HDC dc, const RECT& clip, POINT origin)
{
    {
        TCanvas canvas(dc);
        canvas.Font = Font();
        if (FillBackground) {
            canvas.Brush.Color = Color();
            canvas.FillRect(clip);
        }
        Paint(canvas);
    }
    for (TControl* c : FControls) {
        if (dynamic_cast<TWinControl*>(c) || !c->Visible())
            continue;
        // Saving and restoring undoes both the origin and the clip. Without it each child would be
        // clipped to its overlap with the ones before.
        int saved = SaveDC(dc);
        // This call sets the origin absolutely, so the buffer's offset has to be added again. A
        // child at Left 50 with a clip starting at 30 is drawn from bitmap column 20.
        SetViewportOrgEx(dc, c->Left() + origin.x, c->Top() + origin.y, nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        TCanvas childCanvas(dc);
        childCanvas.Font = c->Font();
        c->Paint(childCanvas);
        RestoreDC(dc, saved);
    }
}

bool TWinControl::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam) + FSliceTop;
    int shift = ShiftFromKeys(wParam);
    TMouseButton button = mbLeft;
    bool down = false, up = false, dbl = false;
    // Only the left button double-clicks, as only it clicks; the second press
    // of another button is a press marked double.
    switch (message) {
    case WM_LBUTTONDOWN: down = true; break;
    case WM_LBUTTONUP: up = true; break;
    case WM_LBUTTONDBLCLK: dbl = true; shift |= ssDouble; break;
    case WM_RBUTTONDOWN: button = mbRight; down = true; break;
    case WM_RBUTTONUP: button = mbRight; up = true; break;
    case WM_RBUTTONDBLCLK: button = mbRight; down = true; shift |= ssDouble; break;
    case WM_MBUTTONDOWN: button = mbMiddle; down = true; break;
    case WM_MBUTTONUP: button = mbMiddle; up = true; break;
    case WM_MBUTTONDBLCLK: button = mbMiddle; down = true; shift |= ssDouble; break;
    default: break;
    }
    TControl* target = FCapture ? FCapture : (OwnClass() ? ControlAtPos(x, y) : nullptr);
    if (!target)
        target = this;
    if (target != this) {
        x -= target->Left();
        y -= target->Top();
    }
    TAliveToken targetAlive = target->AliveToken();
    if (down || dbl) {
        if (target != this) {
            FCapture = target;
            SetCapture(FHandle);
        }
        FPressed = dbl ? nullptr : target;
        if (dbl)
            target->DblClick();
        if (targetAlive.Alive())
            target->MouseDown(button, shift, x, y);
    } else if (up) {
        // Common controls report their own clicks through notifications.
        bool click = button == mbLeft && FPressed == target && (OwnClass() || target != this) && x >= 0 &&
                     y >= 0 && x < target->Width() && y < target->Height();
        if (FCapture) {
            FCapture = nullptr;
            ReleaseCapture();
        }
        FPressed = nullptr;
        target->MouseUp(button, shift, x, y);
        if (click && targetAlive.Alive())
            target->Click();
    } else {
        target->MouseMove(shift, x, y);
    }
    return OwnClass();
}

bool TWinControl::HandleContextMenu(LPARAM lParam)
{
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Shift+F10 and the menu key give no point: the focused control's menu
    // opens at its top-left corner.
    bool fromKeyboard = screen.x == -1 && screen.y == -1;
    TPopupMenu* menu = PopupMenu;
    if (fromKeyboard) {
        screen = POINT{0, 0};
        ::ClientToScreen(FHandle, &screen);
    } else if (OwnClass()) {
        POINT client = screen;
        ScreenToClient(FHandle, &client);
        if (TControl* child = ControlAtPos(client.x, client.y + FSliceTop); child && child->PopupMenu)
            menu = child->PopupMenu;
    }
    if (!menu)
        return false;
    menu->Popup(screen.x, screen.y);
    return true;
}

namespace {
// The character a handled dialog key produces next (Tab, Enter, Escape): it
// must not reach the control as well.
char PendingDialogChar = 0;

// Ctrl and Alt combinations are left to the control. Shift is not tested, so Shift+Tab still
// counts as a dialog key.
bool IsDialogKey(WPARAM key)
{
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

// Call it only for keys IsDialogKey accepts; whatever is not Tab or Enter comes out as Escape.
char CharOfDialogKey(WPARAM key)
{
    return key == VK_TAB ? '\t' : key == VK_RETURN ? '\r' : '\x1b';
}
}  // namespace

HCURSOR CursorHandle(TCursor cursor)
{
    LPCSTR id = nullptr;
    switch (cursor) {
    case crDefault: return nullptr;
    case crArrow: id = IDC_ARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crHandPoint: id = IDC_HAND; break;
    }
    return LoadCursorA(nullptr, id);
}

void TWinControl::SetFocus()
{
    HWND hwnd = Handle();
    TForm* form = ParentForm();
    // The form itself is exempt from the postponement and takes the focus directly.
    if (form && form != this && !IsWindowVisible(form->Handle())) {
        form->SetActiveControl(this);  // focused when the form is shown
        return;
    }
    ::SetFocus(hwnd);
}

// Inside a form the form is told and handles the change; without one, the enter event is raised
// directly.
void TWinControl::FocusArrived()
{
    if (TForm* form = ParentForm())
        form->FocusChanged(this);
    else
        DoEnter();
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(WORD& key, int shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, int shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

// Passing the whole message, as Windows' own dialog handling does, lets the control answer for
// this particular key and not just in general.
UINT TWinControl::DialogCode(UINT message, WPARAM key, LPARAM keyData)
{
    MSG msg{FHandle, message, key, keyData, 0, {}};
    return static_cast<UINT>(SendMessageA(FHandle, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg)));
}

// The form (with KeyPreview) sees a key before the control does; true when
// either consumed it (set it to 0) or went away meanwhile.
template <typename Key, typename Handler>
bool TWinControl::KeyConsumed(Key& key, Handler handler)
{
    TForm* form = ParentForm();
    TAliveToken alive = AliveToken();
    // When the control is the form itself the preview is skipped, or its handler would run twice
    // for one key.
    if (form && form != this && form->KeyPreview) {
        handler(*form, key);
        // Life is checked first, since the form's handler may have deleted this control. A key the
        // form merely changed goes on to the control in its new form.
        if (!alive.Alive() || key == 0)
            return true;
    }
    handler(*this, key);
    return !alive.Alive() || key == 0;
}

// Tab, Enter and Escape go to the form unless the control asks for them, as
// a dialog does with them; then the form and the control see the key.
bool TWinControl::HandleKeyDown(WPARAM& key, LPARAM keyData)
{
    // Drops a character left over from an earlier key whose character message never came.
    PendingDialogChar = 0;
    TForm* form = ParentForm();
    TAliveToken alive = AliveToken();
    if (form && IsDialogKey(key)) {
        // DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same bit, so a control asking for all keys
        // keeps Tab as well as Enter and Escape.
        UINT wanted = (key == VK_TAB ? DLGC_WANTTAB : DLGC_WANTALLKEYS) | DLGC_WANTMESSAGE;
        if (!(DialogCode(WM_KEYDOWN, key, keyData) & wanted) && form->DialogKey(static_cast<WORD>(key), this)) {
            // TranslateMessage still makes a character from this key; HandleChar swallows it. The
            // variable is not a member, so it can be written even if DialogKey destroyed this
            // control.
            PendingDialogChar = CharOfDialogKey(key);
            return true;
        }
        if (!alive.Alive())
            return true;
    }
    WORD k = static_cast<WORD>(key);
    int shift = ShiftFromKeyboard();
    if (KeyConsumed(k, [shift](TWinControl& c, WORD& code) { c.KeyDown(code, shift); }))
        return true;
    // Handlers may replace the key; the caller gets the replacement for the default processing.
    key = k;
    return false;
}

bool TWinControl::HandleKeyUp(WPARAM& key)
{
    WORD k = static_cast<WORD>(key);
    int shift = ShiftFromKeyboard();
    if (KeyConsumed(k, [shift](TWinControl& c, WORD& code) { c.KeyUp(code, shift); }))
        return true;
    key = k;
    return false;
}

// A mnemonic of a button comes first (with Alt, or where the control takes no
// characters); then the form and the control see the key.
bool TWinControl::HandleChar(WPARAM& key, bool alt)
{
    char ch = static_cast<char>(key);
    // The match is used up at once, so a second Tab or Enter is judged afresh.
    if (PendingDialogChar && ch == PendingDialogChar) {
        PendingDialogChar = 0;
        return true;
    }
    PendingDialogChar = 0;
    TForm* form = ParentForm();
    TAliveToken alive = AliveToken();
    // An edit that wants characters keeps plain letters, while Alt with a letter tries the buttons
    // in any case.
    if (form && (alt || !(DialogCode(WM_CHAR, key, 0) & DLGC_WANTCHARS)) && form->DialogChar(ch))
        return true;
    // Alt characters do not reach KeyPress. They count as unhandled as long as the control still
    // exists.
    if (alt || !alive.Alive())
        return !alive.Alive();
    if (KeyConsumed(ch, [](TWinControl& c, char& code) { c.KeyPress(code); }))
        return true;
    // Widened without a sign: 0xE9 must give 233, not a huge value from a negative char.
    key = static_cast<unsigned char>(ch);
    return false;
}

// The screen cursor while one is set, else the cursor of the windowless child
// or of the control under the mouse.
bool TWinControl::HandleSetCursor(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(wParam) != FHandle || LOWORD(lParam) != HTCLIENT)
        return false;
    TCursor cursor = Screen->Cursor();
    if (cursor == crDefault) {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(FHandle, &p);
        if (TControl* child = OwnClass() ? ControlAtPos(p.x, p.y + FSliceTop) : nullptr)
            cursor = child->Cursor;
        if (cursor == crDefault)
            cursor = Cursor;
    }
    if (cursor == crDefault)
        return false;
    ::SetCursor(CursorHandle(cursor));
    return true;
}
