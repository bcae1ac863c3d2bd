// TScrollBox: a panel whose children scroll up and down under a vertical
// scroll bar, each keeping its place in the content however tall it is.
#include "ui/toolkit/ExtCtrls.h"

#include "ui/toolkit/ViewSlice.h"

#include <algorithm>

int TScrollBox::ContentHeight() const
{
    int bottom = 0;
    for (TControl* c : Controls())
        if (c->Visible())
            bottom = std::max(bottom, c->Top() + c->Height());
    return bottom;
}

void TScrollBox::ChildBoundsChanged(TControl*)
{
    UpdateRange();
}

bool TScrollBox::ChildView(int& top, int& height)
{
    top = FPosition;
    height = ClientHeight();
    return true;
}

void TScrollBox::BoundsChanged()
{
    TWinControl::BoundsChanged();
    UpdateRange();
}

void TScrollBox::ClientSizeChanged()
{
    SIZE size{ClientWidth(), ClientHeight()};
    if (size.cx == FClientSize.cx && size.cy == FClientSize.cy)
        return;
    FClientSize = size;
    UpdateRange();
    if (OnResize)
        OnResize(this);
}

void TScrollBox::UpdateRange()
{
    if (!HandleAllocated())
        return;
    // A page as tall as the range hides the bar; showing or hiding it
    // changes the client width, which ClientSizeChanged reports.
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(0, ContentHeight() - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight()));
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    ScrollTo(FPosition);
}

void TScrollBox::ScrollTo(int position)
{
    int limit = std::max(0, ContentHeight() - ClientHeight());
    FPosition = std::clamp(position, 0, limit);
    // Also after a change of the view's height at the same position.
    PlaceChildWindows();
    if (HandleAllocated()) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = FPosition;
        SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    }
}

void TScrollBox::ScrollInView(TControl* control, RECT rect)
{
    for (TControl* c = control; c && c != this; c = c->Parent())
        OffsetRect(&rect, c->Left(), c->Top());
    ScrollTo(PositionShowing(FPosition, ClientHeight(), rect.top, rect.bottom));
}

void TScrollBox::ScrollAndPaint(int position)
{
    ScrollTo(position);
    // At once, before the next step: a burst of wheel notches queues no
    // painting, and what moved would show its old pixels until it ends.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TScrollBox::Scroll(int command)
{
    switch (command) {
    case SB_LINEUP: ScrollAndPaint(FPosition - ScrollStep); break;
    case SB_LINEDOWN: ScrollAndPaint(FPosition + ScrollStep); break;
    case SB_PAGEUP: ScrollAndPaint(FPosition - ClientHeight()); break;
    case SB_PAGEDOWN: ScrollAndPaint(FPosition + ClientHeight()); break;
    case SB_TOP: ScrollAndPaint(0); break;
    case SB_BOTTOM: ScrollAndPaint(ContentHeight()); break;
    default: break;
    }
}

bool TScrollBox::ScrollByKey(WORD key)
{
    switch (key) {
    case VK_PRIOR: Scroll(SB_PAGEUP); return true;
    case VK_NEXT: Scroll(SB_PAGEDOWN); return true;
    case VK_HOME: Scroll(SB_TOP); return true;
    case VK_END: Scroll(SB_BOTTOM); return true;
    default: return false;
    }
}

LRESULT TScrollBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && lParam == 0) {
        int command = LOWORD(wParam);
        if (command == SB_THUMBTRACK || command == SB_THUMBPOSITION) {
            // The position in full: the message's own is 16 bits.
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Handle(), SB_VERT, &info);
            ScrollAndPaint(info.nTrackPos);
        } else {
            Scroll(command);
        }
        return 0;
    }
    if (message == WM_MOUSEWHEEL) {
        ScrollAndPaint(FPosition - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * ScrollStep);
        return 0;
    }
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    if (message == WM_SIZE)
        ClientSizeChanged();
    return result;
}

TScrollBox* ScrollBoxAround(TControl* control)
{
    for (TWinControl* c = control ? control->Parent() : nullptr; c; c = c->Parent())
        if (auto* box = dynamic_cast<TScrollBox*>(c))
            return box;
    return nullptr;
}
