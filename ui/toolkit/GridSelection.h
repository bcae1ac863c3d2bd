// The selection rules of a grid without a window: an anchor cell and a moving
// cell span the selection rectangle; the fixed rows cannot be selected.
#pragma once

struct TGridRect {
    int Left = -1, Top = -1, Right = -1, Bottom = -1;
    bool operator==(const TGridRect&) const = default;
    bool IsSingleCell() const { return Left == Right && Top == Bottom; }
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
};

enum TGridMove { gmLeft, gmRight, gmUp, gmDown };

class TGridSelection {
public:
    void SetSize(int colCount, int rowCount, int fixedRows);
    const TGridRect& Rect() const { return FRect; }
    // The cell the arrow keys move from; -1 for none.
    int CurrentCol() const { return FCurCol; }
    int CurrentRow() const { return FCurRow; }
    // Sets the rectangle as given (-1 everywhere for no cell); the anchor is its top-left.
    void Set(const TGridRect& rect);
    // A button press on a cell: selects it, or with extend spans from the anchor.
    bool Press(int col, int row, bool extend);
    // The pointer moves to a cell while the button is held.
    bool Drag(int col, int row);
    // An arrow key: moves the current cell, or with extend spans from the anchor.
    bool Move(TGridMove move, bool extend);

private:
    bool Selectable(int col, int row) const;
    void Span();
    int FCols = 1, FRows = 2, FFixed = 1;
    int FAnchorCol = -1, FAnchorRow = -1, FCurCol = -1, FCurRow = -1;
    TGridRect FRect;
};
