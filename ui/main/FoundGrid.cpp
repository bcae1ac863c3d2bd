#include "ui/main/FoundGrid.h"

#include "ui/main/MatGrid.h"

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

void TFoundGrid::HandleCreated()
{
    FScrollBar = CreateWindowA("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, Handle(), nullptr,
                               ModuleInstance(), nullptr);
    PlaceScrollBar();
    UpdateLayout();
}

void TFoundGrid::PlaceScrollBar()
{
    if (!FScrollBar)
        return;
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(FScrollBar, ClientWidth() - barWidth, 0, barWidth, ClientHeight(), TRUE);
}

int TFoundGrid::ViewWidth()
{
    return std::max(0, (HandleAllocated() ? ClientWidth() : Width()) - GetSystemMetrics(SM_CXVSCROLL));
}

int TFoundGrid::ViewHeight()
{
    return HandleAllocated() ? ClientHeight() : Height();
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
    FLayout = ComputeFoundGridLayout(ViewWidth(), ThumbWidth, ThumbHeight, FLayout.Count);
    FPosition = FLayout.ClampPosition(FPosition, ViewHeight());
    UpdateScrollBar();
    Invalidate();
}

void TFoundGrid::UpdateScrollBar()
{
    if (!FScrollBar)
        return;
    // The bar stays while everything fits, so that the width the cells are
    // laid out for never changes with the number of materials; it is not
    // disabled either, which Wine would redraw at once.
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(0, FLayout.ContentHeight() - 1);
    info.nPage = static_cast<UINT>(std::max(0, ViewHeight()));
    info.nPos = FPosition;
    SCROLLINFO shown = {};
    shown.cbSize = sizeof shown;
    shown.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(FScrollBar, SB_CTL, &shown);
    if (shown.nMax == info.nMax && shown.nPage == info.nPage && shown.nPos == info.nPos)
        return;
    // Redrawn with the next paint, after the cells: Wine takes several
    // milliseconds to draw a scroll bar, and the results should not wait.
    SetScrollInfo(FScrollBar, SB_CTL, &info, FALSE);
    InvalidateRect(FScrollBar, nullptr, TRUE);
}

void TFoundGrid::SetSelected(int index)
{
    FSelected = index >= 0 && index < Count() ? index : -1;
    Invalidate();
}

void TFoundGrid::ScrollTo(int position)
{
    position = FLayout.ClampPosition(position, ViewHeight());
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
    FLayout.Visible(FPosition, ViewHeight(), first, last);
}

void TFoundGrid::Paint(TCanvas& canvas)
{
    // Drawn into a picture of the window's size, in memory, and copied at
    // once: drawing straight into the window goes to the X server call by
    // call under Wine.
    RECT clip;
    GetClipBox(canvas.Handle(), &clip);
    const int width = ClientWidth(), height = ClientHeight();
    if (FPicture.Width() != width || FPicture.Height() != height)
        FPicture.SetSize(width, height, pf32bit);
    TBitmapCanvas picture(FPicture);
    IntersectClipRect(picture.Handle(), clip.left, clip.top, clip.right, clip.bottom);
    picture.Font = Font();
    DrawCells(picture, clip);
    BitBlt(canvas.Handle(), clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, picture.Handle(),
           clip.left, clip.top, SRCCOPY);
}

void TFoundGrid::DrawCells(TCanvas& canvas, const RECT& clip)
{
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
    int cols = FLayout.ColCount, page = std::max(1, ViewHeight() / FLayout.RowHeight) * cols;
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
    ScrollTo(FLayout.PositionShowing(FSelected, FPosition, ViewHeight()));
}

void TFoundGrid::Scrolled(WORD request)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(FScrollBar, SB_CTL, &info);
    switch (request) {
    case SB_LINEUP: ScrollTo(FPosition - ScrollStep); break;
    case SB_LINEDOWN: ScrollTo(FPosition + ScrollStep); break;
    case SB_PAGEUP: ScrollTo(FPosition - ViewHeight()); break;
    case SB_PAGEDOWN: ScrollTo(FPosition + ViewHeight()); break;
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
        if (reinterpret_cast<HWND>(lParam) == FScrollBar && FScrollBar) {
            Scrolled(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_DESTROY:
        FScrollBar = nullptr;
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
    if (message == WM_SIZE) {
        PlaceScrollBar();
        UpdateLayout();
    }
    return result;
}
