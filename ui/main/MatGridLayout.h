// The rules of the material grid without a window: its layout for a width,
// what each cell shows and where, which material a click reports, and the
// zoom steps of the thumbnail size.
#pragma once
#include "ui/toolkit/GridSelection.h"

#include <string>

constexpr int ThumbCellMargin = 8;  // a cell is the thumbnail plus this
constexpr int TitleRowHeight = 14;
constexpr int StoredThumbSize = 56;

struct TMatGridLayout {
    int ColWidth = 0;
    int RowHeight = 0;
    int ColCount = 1;
    int RowCount = 2;
    int ClientHeight = 0;
};

// The layout for a parent client width; materialCount < 0: no library.
TMatGridLayout ComputeMatGridLayout(int width, int thumbWidth, int thumbHeight, int materialCount);

// Material index of a cell of a material row (row >= 1).
inline int CellMaterialIndex(int col, int row, int colCount)
{
    return col + (row - 1) * colCount;
}

// The cell of a material index (index >= 0): the inverse of CellMaterialIndex.
inline int MaterialCol(int index, int colCount)
{
    return index % colCount;
}
inline int MaterialRow(int index, int colCount)
{
    return index / colCount + 1;
}

enum TCellKind { ckTitle, ckEmpty, ckStripes, ckMaterial };
TCellKind ClassifyCell(int col, int row, int colCount, int materialCount);

struct TBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TBox&) const = default;
};

// Where a cell's picture goes: unscaled at the top-left of the box, or
// stretched over it.
struct TPicturePlacement {
    TBox Box;
    bool Stretched = false;
};
TPicturePlacement PlacePicture(TCellKind kind, int cellLeft, int cellTop, int colWidth, int rowHeight);
// The silver name box under the thumbnail; only when the rows are taller than 64.
bool HasNameBox(int rowHeight);
TBox NameBox(const TBox& cell);
// The title bar's text: " (damaged)" while the file holds more than could be
// read of it, " *" while there are unsaved changes.
std::string TitleText(const std::string& name, bool modified, bool damaged);
// The grey level of pixel (x, y) of the striped picture in an empty library's
// first cell: diagonal bands seven pixels wide, dark and light in turn.
int StripesGrey(int x, int y);

// What a button release reports: the selection afterwards and the index.
struct TGridClick {
    TGridRect Selection;
    int Index = -1;
};
// pointerCol/pointerRow: the cell under the pointer, -1 when there is none.
TGridClick ResolveGridClick(const TGridRect& selection, bool rightButton, int pointerCol, int pointerRow,
                            int colCount);

struct TThumbSize {
    int Width = 56, Height = 56;
    bool operator==(const TThumbSize&) const = default;
};
TThumbSize ZoomIn(TThumbSize size);
// Unchanged at the smallest size.
TThumbSize ZoomOut(TThumbSize size);
