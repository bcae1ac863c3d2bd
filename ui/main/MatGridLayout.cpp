#include "ui/main/MatGridLayout.h"

#include <algorithm>

TMatGridLayout ComputeMatGridLayout(int width, int thumbWidth, int thumbHeight, int materialCount)
{
    TMatGridLayout layout;
    layout.ColWidth = thumbWidth + ThumbCellMargin;
    layout.RowHeight = thumbHeight + ThumbCellMargin;
    layout.ColCount = layout.ColWidth > 0 ? std::max(1, width / layout.ColWidth) : 1;
    int rows = materialCount >= 0 ? (materialCount + layout.ColCount - 1) / layout.ColCount + 1 : 2;
    layout.RowCount = std::max(2, rows);
    layout.ClientHeight = TitleRowHeight + (layout.RowCount - 1) * layout.RowHeight;
    return layout;
}

TCellKind ClassifyCell(int col, int row, int colCount, int materialCount)
{
    if (row == 0)
        return ckTitle;
    int index = CellMaterialIndex(col, row, colCount);
    if (index >= 0 && index < materialCount)
        return ckMaterial;
    return index == 0 ? ckStripes : ckEmpty;
}

TPicturePlacement PlacePicture(TCellKind kind, int cellLeft, int cellTop, int colWidth, int rowHeight)
{
    // Thumbnails stay unscaled from a row of 64 (56 + margin); the stripes
    // picture already from a row of 56.
    int unscaledFrom = kind == ckStripes ? StoredThumbSize : StoredThumbSize + ThumbCellMargin;
    TPicturePlacement placement;
    placement.Stretched = rowHeight < unscaledFrom;
    if (placement.Stretched)
        placement.Box = TBox{cellLeft + 4, cellTop + 4, cellLeft + colWidth - 4, cellTop + rowHeight - 4};
    else
        placement.Box = TBox{cellLeft + 4, cellTop + 4, cellLeft + 4 + StoredThumbSize, cellTop + 4 + StoredThumbSize};
    return placement;
}

bool HasNameBox(int rowHeight)
{
    return rowHeight > StoredThumbSize + ThumbCellMargin;
}

TBox NameBox(const TBox& cell)
{
    return TBox{cell.Left + 4, cell.Top + 60, cell.Right - 4, cell.Bottom - 4};
}

std::string TitleText(const std::string& name, bool modified, bool damaged)
{
    return name + (damaged ? " (damaged)" : "") + (modified ? " *" : "");
}

int StripesGrey(int x, int y)
{
    return ((x + y) / 7) % 2 ? 176 : 96;
}

TGridClick ResolveGridClick(const TGridRect& selection, bool rightButton, int pointerCol, int pointerRow,
                            int colCount)
{
    TGridClick click{selection, -1};
    if (rightButton && selection.IsSingleCell() && pointerCol >= 0 && pointerRow > 0)
        click.Selection = TGridRect{pointerCol, pointerRow, pointerCol, pointerRow};
    const TGridRect& s = click.Selection;
    click.Index = CellMaterialIndex(s.Left, s.Top, colCount);
    if (!rightButton && !s.IsSingleCell())
        click.Index = -1;
    return click;
}

TThumbSize ZoomIn(TThumbSize size)
{
    if (size.Width >= 56) {
        size.Height = 68;
        return size;
    }
    size.Width += 14;
    size.Height = size.Width;
    return size;
}

TThumbSize ZoomOut(TThumbSize size)
{
    if (size.Width <= 14)
        return size;
    if (size.Height <= 56)
        size.Width -= 14;
    size.Height = size.Width;
    return size;
}
