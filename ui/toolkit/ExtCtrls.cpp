#include "ui/toolkit/ExtCtrls.h"

#include <algorithm>

// TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner)
{
    ParentColor = false;
}

void TPanel::SetBrushClear(bool clear)
{
    ParentColor = clear;
    Invalidate();
}

bool TPanel::NeedsBuffer() const
{
    if (OnPaint)
        return true;
    for (TControl* c : Controls())
        if (c->Visible() && !dynamic_cast<TWinControl*>(c))
            return true;
    return false;
}

void TPanel::Paint(TCanvas& canvas)
{
    if (OnPaint)
        OnPaint(this, canvas);
}

// TImage, TPaintBox

void TImage::Paint(TCanvas& canvas)
{
    canvas.Draw(0, 0, Picture);
}

void TPaintBox::Paint(TCanvas& canvas)
{
    if (OnPaint)
        OnPaint(this, canvas);
}

// TSpeedButton

void TSpeedButton::Paint(TCanvas& canvas)
{
    RECT r{0, 0, Width(), Height()};
    canvas.Brush.Color = clSilver;
    canvas.FillRect(r);
    DrawEdge(canvas.Handle(), &r, FDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    int offset = FDown ? 1 : 0;
    canvas.Draw((Width() - Glyph.Width()) / 2 + offset, (Height() - Glyph.Height()) / 2 + offset, Glyph);
}

void TSpeedButton::MouseDown(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft) {
        FDown = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft) {
        FDown = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

// TSplitter

TSplitter::TSplitter(TComponent* owner) : TWinControl(owner)
{
    ParentColor = false;
}

TControl* TSplitter::ControlAbove()
{
    if (!FParent)
        return nullptr;
    for (TControl* c : FParent->Controls())
        if (c != this && c->Visible() && c->Align() == alTop && c->Top() + c->Height() == FTop)
            return c;
    return nullptr;
}

TControl* TSplitter::ControlBelow()
{
    if (!FParent)
        return nullptr;
    for (TControl* c : FParent->Controls())
        if (c != this && c->Visible() && (c->Align() == alTop || c->Align() == alClient) &&
            c->Top() == FTop + FHeight)
            return c;
    return nullptr;
}

void TSplitter::SetPosition(int top)
{
    TControl* above = ControlAbove();
    if (!above)
        return;
    // The control above may grow by what the one below has beyond its
    // minimum; a control already under its minimum only keeps the splitter
    // from moving further its way.
    TControl* below = ControlBelow();
    int current = above->Height();
    int highest = below ? current + below->Height() - MinSize : FParent->AlignArea().bottom - FHeight - above->Top();
    above->SetHeight(std::clamp(top - above->Top(), std::min(current, MinSize), std::max(current, highest)));
}

LRESULT TSplitter::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS)));
        return TRUE;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

void TSplitter::MouseDown(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft) {
        FDragging = true;
        FStartY = y;
        SetCapture(Handle());
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TSplitter::MouseMove(int shift, int x, int y)
{
    if (FDragging && y != FStartY)
        SetPosition(FTop + y - FStartY);
}

void TSplitter::MouseUp(TMouseButton button, int shift, int x, int y)
{
    if (FDragging) {
        FDragging = false;
        ReleaseCapture();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

// TScrollBox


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
