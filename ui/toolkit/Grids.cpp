#include "ui/toolkit/Grids.h"

#include "ui/toolkit/ExtCtrls.h"

#include <algorithm>

TCustomGrid::TCustomGrid(TComponent* owner) : TWinControl(owner)
{
    TabStop = true;
    SizeChanged();
}

void TCustomGrid::SizeChanged()
{
    FRowHeights.erase(FRowHeights.lower_bound(FRowCount), FRowHeights.end());
    FSelection.SetSize(FColCount, FRowCount, FFixedRows);
}

void TCustomGrid::SetDefaultColWidth(int width)
{
    FColWidth = width;
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height)
{
    FRowHeight = height;
    FRowHeights.clear();
    Invalidate();
}

int TCustomGrid::RowHeight(int row) const
{
    auto found = FRowHeights.find(row);
    return found != FRowHeights.end() ? found->second : FRowHeight;
}

void TCustomGrid::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < FRowCount) {
        if (height > 0)
            FRowHeights[row] = height;
        else
            FRowHeights.erase(row);
    }
    Invalidate();
}

void TCustomGrid::SetColCount(int count)
{
    FColCount = std::max(1, count);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetRowCount(int count)
{
    FRowCount = std::max(FFixedRows + 1, count);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int count)
{
    FFixedRows = std::max(0, count);
    FRowCount = std::max(FFixedRows + 1, FRowCount);
    SizeChanged();
    Invalidate();
}

void TCustomGrid::SetClientHeight(int height)
{
    SetHeight(height);
}

void TCustomGrid::SetSelection(const TGridRect& rect)
{
    FSelection.Set(rect);
    Invalidate();
}

int TCustomGrid::RowTop(int row) const
{
    int top = row * FRowHeight;
    for (auto [apart, height] : FRowHeights) {
        if (apart >= row)
            break;
        top += height - FRowHeight;
    }
    return top;
}

int TCustomGrid::RowAt(int y) const
{
    if (y < 0)
        return -1;
    // Rows of the default height between the rows set apart go by division.
    int top = 0, row = 0;
    auto uniform = [&](int end) {
        if (FRowHeight <= 0 || end <= row)
            return -1;
        int found = row + (y - top) / FRowHeight;
        return found < end ? found : -1;
    };
    for (auto [apart, height] : FRowHeights) {
        if (int found = uniform(apart); found >= 0)
            return found;
        top += (apart - row) * FRowHeight;
        if (y < top + height)
            return apart;
        top += height;
        row = apart + 1;
    }
    return uniform(FRowCount);
}

int TCustomGrid::RowsHeight() const
{
    return RowTop(FRowCount);
}

RECT TCustomGrid::CellRect(int col, int row) const
{
    int top = RowTop(row);
    return RECT{col * FColWidth, top, (col + 1) * FColWidth, top + RowHeight(row)};
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    col = row = -1;
    if (x < 0 || x >= FColCount * FColWidth)
        return false;
    row = RowAt(y);
    if (row < 0)
        return false;
    col = x / FColWidth;
    return true;
}

void TCustomGrid::InvalidateRow(int row)
{
    if (!HandleAllocated())
        return;
    RECT r = CellRect(0, row);
    r.right = ClientWidth();
    OffsetRect(&r, 0, -SliceTop());
    InvalidateRect(Handle(), &r, FALSE);
}

void TCustomGrid::Paint(TCanvas& canvas)
{
    RECT clip;
    GetClipBox(canvas.Handle(), &clip);
    FCanvas = &canvas;
    bool focused = Focused();
    int first = std::max(0, RowAt(clip.top));
    int top = RowTop(first);
    for (int row = first; row < FRowCount && top < clip.bottom; ++row) {
        int height = RowHeight(row);
        if (top + height > clip.top) {
            int first = std::max(0, static_cast<int>(clip.left) / FColWidth);
            int last = std::min(FColCount - 1, static_cast<int>(clip.right) / FColWidth);
            for (int col = first; col <= last; ++col) {
                int state = row < FFixedRows ? gdFixed : 0;
                if (!state && FSelection.Rect().Contains(col, row))
                    state |= gdSelected | (focused ? gdFocused : 0);
                RECT r{col * FColWidth, top, (col + 1) * FColWidth, top + height};
                DrawCell(col, row, r, state);
            }
        }
        top += height;
    }
    FCanvas = nullptr;
}

void TCustomGrid::MouseDown(TMouseButton button, int shift, int x, int y)
{
    TAliveToken alive = AliveToken();
    if (!Focused())
        SetFocus();
    if (!alive.Alive())
        return;
    // Only a press that selects a cell starts a drag: the fixed rows cannot
    // be selected, so a press there leaves the selection as it was.
    int col, row;
    if (button == mbLeft && !(shift & ssDouble) && MouseToCell(x, y, col, row) &&
        FSelection.Press(col, row, (shift & ssShift) != 0)) {
        Invalidate();
        FDragging = true;
        SetCapture(Handle());
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(int shift, int x, int y)
{
    if (!FDragging)
        return;
    int col = std::clamp(x, 0, FColCount * FColWidth - 1) / FColWidth;
    int row = -1, dummy;
    if (!MouseToCell(std::clamp(x, 0, FColCount * FColWidth - 1), y, dummy, row))
        row = y < 0 ? 0 : FRowCount - 1;
    if (FSelection.Drag(col, row))
        Invalidate();
}

void TCustomGrid::MouseUp(TMouseButton button, int shift, int x, int y)
{
    if (button == mbLeft && FDragging) {
        FDragging = false;
        ReleaseCapture();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

// The arrow keys move the selection, and a scroll box around the grid keeps
// the cell they moved to in view; the keys that page through a scroll box
// page through the one around the grid.
void TCustomGrid::KeyDown(WORD& key, int shift)
{
    TWinControl::KeyDown(key, shift);
    TScrollBox* box = ScrollBoxAround(this);
    TGridMove move;
    switch (key) {
    case VK_LEFT: move = gmLeft; break;
    case VK_RIGHT: move = gmRight; break;
    case VK_UP: move = gmUp; break;
    case VK_DOWN: move = gmDown; break;
    default:
        if (box && box->ScrollByKey(key))
            key = 0;
        return;
    }
    if (!FSelection.Move(move, (shift & ssShift) != 0))
        return;
    Invalidate();
    if (box)
        box->ScrollInView(this, CellRect(FSelection.CurrentCol(), FSelection.CurrentRow()));
}

LRESULT TCustomGrid::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (message == WM_CAPTURECHANGED)
        FDragging = false;  // another window took the mouse: the drag is over
    // What is drawn focused follows the real focus, also while another window
    // is active.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        Invalidate();
    return TWinControl::WndProc(message, wParam, lParam);
}

void TDrawGrid::DrawCell(int col, int row, const RECT& rect, int state)
{
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}
