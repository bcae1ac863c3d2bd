/*
 * Turns a view width, a thumbnail size and a count into a fixed grid, then answers geometry
 * questions by arithmetic alone. ComputeFoundGridLayout fills the layout that the other methods
 * read without changing it. Cell and Band both derive from Column, and PositionShowing ends in
 * ClampPosition, so its result stays within the scroll range.
 */
#include "ui/main/FoundGridLayout.h"

#include <algorithm>

TFoundGridLayout ComputeFoundGridLayout(int width, int thumbWidth, int thumbHeight, int count)
{
    TFoundGridLayout layout;
    layout.CellWidth = thumbWidth + ThumbCellMargin;
    layout.CellHeight = thumbHeight + ThumbCellMargin;
    layout.ColWidth = std::max(FoundMinColWidth, layout.CellWidth);
    layout.TextLines = HasNameBox(layout.CellHeight) ? 1 : 2;
    layout.RowHeight = layout.CellHeight + layout.TextLines * FoundTextLineHeight + 2;
    // At least one column even in a narrower view, since later code divides by ColCount.
    layout.ColCount = std::max(1, width / layout.ColWidth);
    layout.Count = std::max(0, count);
    // Rounds up: 7 materials in 3 columns give (7 + 2) / 3 = 3 rows.
    layout.RowCount = (layout.Count + layout.ColCount - 1) / layout.ColCount;
    return layout;
}

TBox TFoundGridLayout::Column(int index) const
{
    int left = index % ColCount * ColWidth, top = index / ColCount * RowHeight;
    return TBox{left, top, left + ColWidth, top + RowHeight};
}

TBox TFoundGridLayout::Cell(int index) const
{
    TBox column = Column(index);
    int left = column.Left + (ColWidth - CellWidth) / 2;
    return TBox{left, column.Top, left + CellWidth, column.Top + CellHeight};
}

TBox TFoundGridLayout::Band(int index) const
{
    TBox column = Column(index);
    // Overlaps the cell's last 2 pixels; two text lines make it 28 high.
    return TBox{column.Left + 4, column.Top + CellHeight - 2, column.Right - 4, column.Bottom};
}

int TFoundGridLayout::IndexAt(int x, int y) const
{
    // Without the right-hand limit, a point beyond the last column would hit the next row's first
    // material.
    if (x < 0 || y < 0 || x >= ColCount * ColWidth)
        return -1;
    int index = y / RowHeight * ColCount + x / ColWidth;
    return index < Count ? index : -1;
}

void TFoundGridLayout::Visible(int y, int height, int& first, int& last) const
{
    first = 0;
    last = -1;
    if (Count == 0 || height <= 0)
        return;
    int firstRow = std::max(0, y / RowHeight), lastRow = std::max(0, (y + height - 1) / RowHeight);
    first = firstRow * ColCount;
    // Below the content first exceeds last: 7 materials, 3 columns, row 5 give 15 and 6.
    last = std::min(Count - 1, (lastRow + 1) * ColCount - 1);
}

int TFoundGridLayout::PositionShowing(int index, int position, int viewHeight) const
{
    if (index < 0 || index >= Count)
        return ClampPosition(position, viewHeight);
    TBox column = Column(index);
    if (column.Top < position || column.Bottom - column.Top > viewHeight)
        position = column.Top;
    else if (column.Bottom > position + viewHeight)
        position = column.Bottom - viewHeight;
    return ClampPosition(position, viewHeight);
}

int TFoundGridLayout::ClampPosition(int position, int viewHeight) const
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(position, 0, std::max(0, ContentHeight() - viewHeight));
}
