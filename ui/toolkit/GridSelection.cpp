#include "ui/toolkit/GridSelection.h"

#include <algorithm>

void TGridSelection::SetSize(int colCount, int rowCount, int fixedRows)
{
    FCols = colCount;
    FRows = rowCount;
    FFixed = fixedRows;
    if (FCurCol < 0)
        return;
    // A selection that no longer fits is cut back to the grid.
    FAnchorCol = std::min(FAnchorCol, FCols - 1);
    FCurCol = std::min(FCurCol, FCols - 1);
    FAnchorRow = std::min(FAnchorRow, FRows - 1);
    FCurRow = std::min(FCurRow, FRows - 1);
    if (!Selectable(FAnchorCol, FAnchorRow) || !Selectable(FCurCol, FCurRow)) {
        Set(TGridRect{});
        return;
    }
    Span();
}

void TGridSelection::Set(const TGridRect& rect)
{
    FRect = rect;
    FAnchorCol = rect.Left;
    FAnchorRow = rect.Top;
    FCurCol = rect.Right;
    FCurRow = rect.Bottom;
}

bool TGridSelection::Selectable(int col, int row) const
{
    return col >= 0 && col < FCols && row >= FFixed && row < FRows;
}

void TGridSelection::Span()
{
    FRect = TGridRect{std::min(FAnchorCol, FCurCol), std::min(FAnchorRow, FCurRow), std::max(FAnchorCol, FCurCol),
                      std::max(FAnchorRow, FCurRow)};
}

bool TGridSelection::Press(int col, int row, bool extend)
{
    if (!Selectable(col, row))
        return false;
    if (!extend || FAnchorCol < 0) {
        FAnchorCol = col;
        FAnchorRow = row;
    }
    FCurCol = col;
    FCurRow = row;
    Span();
    return true;
}

bool TGridSelection::Drag(int col, int row)
{
    if (FAnchorCol < 0)
        return false;
    col = std::clamp(col, 0, FCols - 1);
    row = std::clamp(row, FFixed, FRows - 1);
    if (col == FCurCol && row == FCurRow)
        return false;
    FCurCol = col;
    FCurRow = row;
    Span();
    return true;
}

bool TGridSelection::Move(TGridMove move, bool extend)
{
    int col = FCurCol, row = FCurRow;
    if (col < 0) {
        col = 0;
        row = FFixed;
    } else {
        switch (move) {
        case gmLeft: --col; break;
        case gmRight: ++col; break;
        case gmUp: --row; break;
        case gmDown: ++row; break;
        }
    }
    if (!Selectable(col, row))
        return false;
    return Press(col, row, extend);
}
