// The state of controls: TControl, and the bounds, children, tab order and
// alignment of TWinControl (its window and messages: ControlsDispatch.cpp).
#include "ui/toolkit/Controls.h"

#include "ui/toolkit/Forms.h"

#include <algorithm>

// TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    // A windowed control has taken its tool away with its window already.
    RemoveHintTool();
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetColor(TColor color)
{
    FColor = color;
    ParentColor = false;
    Invalidate();
}

TColor TControl::Color() const
{
    return ParentColor && FParent ? FParent->Color() : FColor;
}

void TControl::SetFont(const TFont& font)
{
    FFont = font;
    ParentFont = false;
    FontChanged();
}

const TFont& TControl::Font() const
{
    return ParentFont && FParent ? FParent->Font() : FFont;
}

void TControl::FontChanged()
{
    Invalidate();
}

POINT TControl::ClientToScreen(POINT point)
{
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
        point.y -= self->SliceTop();
        ::ClientToScreen(self->Handle(), &point);
        return point;
    }
    if (!FParent)
        return point;
    return FParent->ClientToScreen(POINT{point.x + FLeft, point.y + FTop});
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (FParent)
        FParent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    bool changed = left != FLeft || top != FTop || width != FWidth || height != FHeight;
    // A windowless control is painted by its parent; a window uncovers and
    // covers its parent's pixels by itself.
    const bool windowless = !dynamic_cast<TWinControl*>(this);
    if (changed && FParent && windowless)
        FParent->Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (!changed)
        return;
    BoundsChanged();
    RequestParentLayout();
    if (FParent) {
        if (windowless)
            FParent->Invalidate();
        FParent->ChildBoundsChanged(this);
    }
    UpdateHintTool();
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    RequestParentLayout();
    if (FParent)
        FParent->Invalidate();
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    RequestParentLayout();
}

void TControl::SetCaption(const std::string& caption)
{
    FCaption = caption;
    Invalidate();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    Invalidate();
}

bool TControl::EnabledAndShowing() const
{
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled || !c->FVisible)
            return false;
    return true;
}

void TControl::Invalidate()
{
    if (FParent && FParent->HandleAllocated()) {
        RECT r{FLeft, FTop - FParent->SliceTop(), FLeft + FWidth, FTop - FParent->SliceTop() + FHeight};
        InvalidateRect(FParent->Handle(), &r, FALSE);
    }
}

void TControl::Repaint()
{
    Invalidate();
    auto* self = dynamic_cast<TWinControl*>(this);
    TWinControl* window = self ? self : FParent;
    if (window && window->HandleAllocated())
        UpdateWindow(window->Handle());
}

void TControl::RequestParentLayout()
{
    if (FParent && FAlign != alNone)
        FParent->Realign();
}

// TWinControl

void TWinControl::ReadBoundsFromWindow()
{
    RECT r;
    GetWindowRect(FHandle, &r);
    if (HWND parent = GetAncestor(FHandle, GA_PARENT); parent && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    int width = r.right - r.left, height = r.bottom - r.top;
    bool resized = width != FWidth || height != FHeight;
    FLeft = r.left;
    FTop = r.top;
    FWidth = width;
    FHeight = height;
    if (resized) {
        Realign();
        BoundsChanged();
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (!FHandle) {
        TControl::SetBounds(left, top, width, height);
        Realign();
        PlaceWindow();  // inside a scroll box: made once the control comes into view
        return;
    }
    bool resized = width != FWidth || height != FHeight;
    if (InScrolledView()) {
        TControl::SetBounds(left, top, width, height);
        PlaceWindow();
    } else {
        FSettingBounds = true;
        SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        FSettingBounds = false;
        TControl::SetBounds(left, top, width, height);
    }
    if (resized)
        Realign();
}

void TWinControl::BoundsChanged() {}

void TWinControl::SetVisible(bool visible)
{
    bool changed = visible != FVisible;
    TControl::SetVisible(visible);
    if (changed && FHandle)
        ShowWindow(FHandle, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::SetCaption(const std::string& caption)
{
    FCaption = caption;
    if (FHandle)
        SetWindowTextA(FHandle, caption.c_str());
}

void TWinControl::Invalidate()
{
    // A window out of view is painted when it comes into view.
    if (FHandle && !ShowsNothing())
        InvalidateRect(FHandle, nullptr, FALSE);
}

void TWinControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    bool hadFocus = !enabled && Focused();
    TControl::SetEnabled(enabled);
    if (!FHandle)
        return;
    EnableWindow(FHandle, enabled);
    // The focus goes back to the form rather than into a window that ignores keys.
    if (TForm* form = ParentForm(); hadFocus && form && form != this)
        ::SetFocus(form->Handle());
}

bool TWinControl::Focused() const
{
    return FHandle && GetFocus() == FHandle;
}

int TWinControl::ClientWidth()
{
    if (!FHandle || InScrolledView())
        return FWidth;
    RECT r;
    GetClientRect(FHandle, &r);
    return r.right;
}

int TWinControl::ClientHeight()
{
    if (!FHandle || InScrolledView())
        return FHeight;
    RECT r;
    GetClientRect(FHandle, &r);
    return r.bottom;
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win)
        FTabList.push_back(win);
    if (FHandle && win && win->WindowWanted())
        win->HandleNeeded();
    if (control->Align() != alNone)
        Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
    if (control->Align() != alNone)
        Realign();
}

void TWinControl::MoveToAlignFront(TControl* child)
{
    auto it = std::find(FControls.begin(), FControls.end(), child);
    if (it == FControls.end())
        return;
    FControls.erase(it);
    FControls.insert(FControls.begin(), child);
    Realign();
}

int TWinControl::TabOrder() const
{
    if (!FParent)
        return -1;
    const auto& list = FParent->FTabList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!FParent)
        return;
    auto& list = FParent->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* child : FTabList) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

void TWinControl::EnableAlign()
{
    if (--FAlignLock == 0 && FAlignPending)
        Realign();
}

void TWinControl::Realign()
{
    if (FAlignLock > 0) {
        FAlignPending = true;
        return;
    }
    FAlignPending = false;
    if (FAligning)
        return;
    FAligning = true;
    RECT area = AlignArea();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            if (c->Align() != pass || !c->Visible())
                continue;
            int w = c->Width(), h = c->Height();
            switch (pass) {
            case alTop:
                c->SetBounds(area.left, area.top, area.right - area.left, h);
                area.top += h;
                break;
            case alBottom:
                c->SetBounds(area.left, area.bottom - h, area.right - area.left, h);
                area.bottom -= h;
                break;
            case alLeft:
                c->SetBounds(area.left, area.top, w, area.bottom - area.top);
                area.left += w;
                break;
            case alRight:
                c->SetBounds(area.right - w, area.top, w, area.bottom - area.top);
                area.right -= w;
                break;
            default:
                c->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
                break;
            }
        }
    }
    FAligning = false;
}

RECT TWinControl::AlignArea()
{
    return RECT{0, 0, ClientWidth(), ClientHeight()};
}
