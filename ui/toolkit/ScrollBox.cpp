// TScrollBox: a panel whose children scroll up and down under a vertical
// scroll bar.
#include "ui/toolkit/ExtCtrls.h"

#include <algorithm>


int TScrollBox::ContentHeight() const
{
    int bottom = 0;
    for (TControl* c : Controls())
        if (c->Visible())
            bottom = std::max(bottom, c->Top() + FPosition + c->Height());
    return bottom;
}

void TScrollBox::ChildBoundsChanged(TControl*)
{
    if (!FScrolling)
        UpdateRange();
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
    position = std::clamp(position, 0, limit);
    int delta = FPosition - position;
    FPosition = position;
    if (delta != 0) {
        FScrolling = true;
        for (TControl* c : std::vector<TControl*>(Controls()))
            c->SetTop(c->Top() + delta);
        FScrolling = false;
    }
    if (HandleAllocated()) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = FPosition;
        SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    }
}

LRESULT TScrollBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && lParam == 0) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(Handle(), SB_VERT, &info);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(FPosition - ScrollStep); break;
        case SB_LINEDOWN: ScrollTo(FPosition + ScrollStep); break;
        case SB_PAGEUP: ScrollTo(FPosition - ClientHeight()); break;
        case SB_PAGEDOWN: ScrollTo(FPosition + ClientHeight()); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
        case SB_TOP: ScrollTo(0); break;
        case SB_BOTTOM: ScrollTo(ContentHeight()); break;
        default: break;
        }
        return 0;
    }
    if (message == WM_MOUSEWHEEL) {
        ScrollTo(FPosition - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * ScrollStep);
        return 0;
    }
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    if (message == WM_SIZE)
        ClientSizeChanged();
    return result;
}
