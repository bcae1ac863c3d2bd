// The owner-drawn grid: cells of a default size (row 0 may differ), fixed top
// rows, a selection rectangle moved by the mouse and the arrow keys. Cells sit
// edge to edge (no grid lines) and the grid has no scroll bars.
#pragma once
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/GridSelection.h"

#include <functional>
#include <map>

enum TGridDrawState { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

class TCustomGrid : public TWinControl {
public:
    explicit TCustomGrid(TComponent* owner);

    int DefaultColWidth() const { return FColWidth; }
    int DefaultRowHeight() const { return FRowHeight; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);  // also the height of every row but those set apart
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);
    void SetClientHeight(int height);

    TGridRect Selection() const { return FSelection.Rect(); }
    void SetSelection(const TGridRect& rect);
    RECT CellRect(int col, int row) const;
    // The cell under a client point; false outside every cell.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    // The row at a client y, -1 above or below every row.
    int RowAt(int y) const;
    void InvalidateRow(int row);
    // Total height of all rows.
    int RowsHeight() const;

protected:
    // Draws one visible cell on Canvas() (valid while painting).
    virtual void DrawCell(int col, int row, const RECT& rect, int state) {}
    TCanvas* Canvas() const { return FCanvas; }
    // Where DrawCell draws when a derived grid paints cells itself.
    void SetCanvas(TCanvas* canvas) { FCanvas = canvas; }
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;
    void KeyDown(WORD& key, int shift) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int RowTop(int row) const;
    void SizeChanged();
    int FColWidth = 64, FRowHeight = 24, FColCount = 5, FRowCount = 5, FFixedRows = 1;
    // The rows whose height is not the default, by row: a grid of a great
    // many rows finds a row's place without walking the rows above it.
    std::map<int, int> FRowHeights;
    TGridSelection FSelection;
    TCanvas* FCanvas = nullptr;
    bool FDragging = false;
};

using TDrawCellEvent = std::function<void(TObject* sender, int col, int row, const RECT& rect, int state)>;

// A grid whose cells are drawn by OnDrawCell on Canvas(); nothing is drawn
// for it besides.
class TDrawGrid : public TCustomGrid {
public:
    explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}
    TDrawCellEvent OnDrawCell;
    // The canvas of the paint in progress, for OnDrawCell.
    using TCustomGrid::Canvas;

protected:
    void DrawCell(int col, int row, const RECT& rect, int state) override;
};
