// The grid of found materials: their cells in rows as the library grids draw
// them, each with its name and its library's name under it, in a view with a
// scroll bar of its own. It knows only how many there are; what a cell shows
// is drawn by its owner. The scroll bar is a control of its own at the right
// edge rather than the window's own bar: Wine redraws that one with the
// whole window frame, several times slower, at every change of the results.
#pragma once
#include "ui/main/FoundGridLayout.h"
#include "ui/toolkit/Controls.h"

#include <functional>

// Draws the index-th material into its cell and band; selected: the cell is
// the grid's selection and the grid has the focus.
using TDrawFoundEvent = std::function<void(TCanvas& canvas, int index, const RECT& cell, const RECT& band,
                                           bool selected)>;
using TFoundClickEvent = std::function<void(int index, TMouseButton button)>;

class TFoundGrid : public TWinControl {
public:
    explicit TFoundGrid(TComponent* owner);

    // A new set of materials: nothing selected, the view at the top.
    void SetCount(int count);
    // The same number again with other contents (a refreshed search): the
    // view and the selection stay where they can.
    void KeepCount(int count);
    int Count() const { return FLayout.Count; }
    // Lays the cells out again for the library grids' cell size.
    void UpdateLayout();
    const TFoundGridLayout& Layout() const { return FLayout; }

    int Selected() const { return FSelected; }
    void SetSelected(int index);
    int Position() const { return FPosition; }
    void ScrollTo(int position);
    // The index-th cell and band in client coordinates.
    RECT CellRect(int index) const;
    RECT BandRect(int index) const;
    // The materials that meet the view.
    void VisibleRange(int& first, int& last);

    // Before the cells first to last are drawn, for what they need read.
    std::function<void(int first, int last)> OnPrepareCells;
    TDrawFoundEvent OnDrawCell;
    // A mouse button released over a material.
    TFoundClickEvent OnFoundClick;

protected:
    void HandleCreated() override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(TCanvas& canvas) override;
    bool NeedsBuffer() const override { return false; }
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseUp(TMouseButton button, int shift, int x, int y) override;
    void KeyDown(WORD& key, int shift) override;

private:
    int ViewWidth();
    int ViewHeight();
    void PlaceScrollBar();
    void DrawCells(TCanvas& canvas, const RECT& clip);
    void UpdateScrollBar();
    void Scrolled(WORD request);
    HWND FScrollBar = nullptr;  // destroyed with the grid's window
    TBitmap FPicture;
    TFoundGridLayout FLayout;
    int FPosition = 0;
    int FSelected = -1;
    int FPressed = -1;  // the material under the last button press
};
