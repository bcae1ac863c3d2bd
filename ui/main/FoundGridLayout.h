// The rules of the grid of found materials without a window: cells of the
// library grids' size, left to right and top to bottom, each with a band of
// text under it, in a view that scrolls by pixels.
#pragma once
#include "ui/main/MatGridLayout.h"

constexpr int FoundTextLineHeight = 12;
// Columns are never narrower than this, so that a name and a library's name
// have room at the smallest thumbnails.
constexpr int FoundMinColWidth = StoredThumbSize + ThumbCellMargin;

struct TFoundGridLayout {
    int ColWidth = FoundMinColWidth;
    int CellWidth = 0;   // the thumbnail's cell, as in the library grids
    int CellHeight = 0;
    int TextLines = 2;   // the name (unless the cell shows it) and the library's name
    int RowHeight = 0;   // cell and band
    int ColCount = 1;
    int RowCount = 0;
    int Count = 0;

    int ContentHeight() const { return RowCount * RowHeight; }
    // The cell of the index-th material, in content coordinates (the band
    // lies below it, in the same column).
    TBox Column(int index) const;
    TBox Cell(int index) const;
    TBox Band(int index) const;
    // The material at a content point, -1 for none.
    int IndexAt(int x, int y) const;
    // The first and last index that meet the rows y to y + height - 1
    // (first > last: none).
    void Visible(int y, int height, int& first, int& last) const;
    // The scroll position nearest to position at which the index's cell and
    // band are in view (its top when the view is lower than a row).
    int PositionShowing(int index, int position, int viewHeight) const;
    // A position within 0 .. ContentHeight - viewHeight.
    int ClampPosition(int position, int viewHeight) const;
};

TFoundGridLayout ComputeFoundGridLayout(int width, int thumbWidth, int thumbHeight, int count);
