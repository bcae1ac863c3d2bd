#include "ui/main/FoundGrid.h"

#include "ui/main/MatGrid.h"

#include <windowsx.h>

#include <algorithm>

namespace {
constexpr int ScrollStep = 32;

RECT Offset(const TBox& box, int dy)
{
    return RECT{box.Left, box.Top - dy, box.Right, box.Bottom - dy};
}
}  // namespace

TFoundGrid::TFoundGrid(TComponent* owner) : TWinControl(owner)
{
    TabStop = true;
    ParentColor = false;
    SetColor(clGray);
    FillBackground = false;
    FLayout = ComputeFoundGridLayout(0, ThumbWidth, ThumbHeight, 0);
}

void TFoundGrid::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style |= WS_VSCROLL;
}

void TFoundGrid::SetCount(int count)
{
    FSelected = -1;
    FPressed = -1;
    FPosition = 0;
    FLayout.Count = count;
    UpdateLayout();
}

void TFoundGrid::KeepCount(int count)
{
    if (FSelected >= count)
        FSelected = -1;
    FLayout.Count = count;
    UpdateLayout();
}

void TFoundGrid::UpdateLayout()
{
    int width = HandleAllocated() ? ClientWidth() : Width();
    FLayout = ComputeFoundGridLayout(width, ThumbWidth, ThumbHeight, FLayout.Count);
    FPosition = FLayout.ClampPosition(FPosition, HandleAllocated() ? ClientHeight() : Height());
    UpdateScrollBar();
    Invalidate();
}

void TFoundGrid::UpdateScrollBar()
{
    if (!HandleAllocated())
        return;
    // The bar stays, disabled while everything fits: the width the cells are
    // laid out for never changes with the number of materials.
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = std::max(0, FLayout.ContentHeight() - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientHeight()));
    info.nPos = FPosition;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TFoundGrid::SetSelected(int index)
{
    FSelected = index >= 0 && index < Count() ? index : -1;
    Invalidate();
}

void TFoundGrid::ScrollTo(int position)
{
    position = FLayout.ClampPosition(position, ClientHeight());
    if (position == FPosition)
        return;
    FPosition = position;
    UpdateScrollBar();
    Invalidate();
}

RECT TFoundGrid::CellRect(int index) const
{
    return Offset(FLayout.Cell(index), FPosition);
}

RECT TFoundGrid::BandRect(int index) const
{
    return Offset(FLayout.Band(index), FPosition);
}

void TFoundGrid::VisibleRange(int& first, int& last)
{
    FLayout.Visible(FPosition, ClientHeight(), first, last);
}

void TFoundGrid::Paint(TCanvas& canvas)
{
    RECT clip;
    GetClipBox(canvas.Handle(), &clip);
    canvas.Brush = TBrush{Color(), bsSolid};
    canvas.FillRect(clip);
    int first = 0, last = -1;
    FLayout.Visible(FPosition + clip.top, clip.bottom - clip.top, first, last);
    if (first > last || !OnDrawCell)
        return;
    if (OnPrepareCells)
        OnPrepareCells(first, last);
    bool focused = Focused();
    for (int i = first; i <= last; ++i) {
        canvas.Font = Font();
        OnDrawCell(canvas, i, CellRect(i), BandRect(i), focused && i == FSelected);
    }
}

void TFoundGrid::MouseDown(TMouseButton button, int shift, int x, int y)
{
    TAliveToken alive = AliveToken();
    if (!Focused())
        SetFocus();
    if (!alive.Alive())
        return;
    FPressed = FLayout.IndexAt(x, y + FPosition);
    if (FPressed >= 0 && button != mbMiddle)
        SetSelected(FPressed);
    TWinControl::MouseDown(button, shift, x, y);
}

void TFoundGrid::MouseUp(TMouseButton button, int shift, int x, int y)
{
    TAliveToken alive = AliveToken();
    TWinControl::MouseUp(button, shift, x, y);
    if (!alive.Alive())
        return;
    // A click: pressed and released over the same material.
    int index = FLayout.IndexAt(x, y + FPosition);
    bool click = index >= 0 && index == FPressed;
    FPressed = -1;
    if (click && OnFoundClick)
        OnFoundClick(index, button);
}

void TFoundGrid::KeyDown(WORD& key, int shift)
{
    TWinControl::KeyDown(key, shift);
    int cols = FLayout.ColCount, page = std::max(1, ClientHeight() / FLayout.RowHeight) * cols;
    int target = -1;
    switch (key) {
    case VK_LEFT: target = FSelected - 1; break;
    case VK_RIGHT: target = FSelected + 1; break;
    case VK_UP: target = FSelected - cols; break;
    case VK_DOWN: target = FSelected < 0 ? 0 : FSelected + cols; break;
    case VK_PRIOR: target = FSelected - page; break;
    case VK_NEXT: target = FSelected < 0 ? 0 : FSelected + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count() - 1; break;
    default: return;
    }
    if (Count() == 0)
        return;
    SetSelected(std::clamp(target, 0, Count() - 1));
    ScrollTo(FLayout.PositionShowing(FSelected, FPosition, ClientHeight()));
}

void TFoundGrid::Scrolled(WORD request)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(Handle(), SB_VERT, &info);
    switch (request) {
    case SB_LINEUP: ScrollTo(FPosition - ScrollStep); break;
    case SB_LINEDOWN: ScrollTo(FPosition + ScrollStep); break;
    case SB_PAGEUP: ScrollTo(FPosition - ClientHeight()); break;
    case SB_PAGEDOWN: ScrollTo(FPosition + ClientHeight()); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(FLayout.ContentHeight()); break;
    default: break;
    }
}

LRESULT TFoundGrid::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_VSCROLL:
        if (lParam == 0) {
            Scrolled(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        ScrollTo(FPosition - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * ScrollStep);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();  // the selection's mark shows only with the focus
        break;
    default:
        break;
    }
    LRESULT result = TWinControl::WndProc(message, wParam, lParam);
    if (message == WM_SIZE)
        UpdateLayout();
    return result;
}
