// The grid that shows one library: a title bar, then the thumbnails left to
// right, top to bottom; every button release is reported with a material index.
#pragma once
#include "ui/toolkit/Grids.h"

#include <functional>
#include <vector>

class TLibrary;
class TMatGrid;

using TMaterialClickEvent = std::function<void(TMatGrid* sender, int index, TMouseButton button)>;

// Shared by every grid; the zoom commands change the first two.
extern int ThumbWidth;
extern int ThumbHeight;
extern bool GridLayoutBusy;
extern TBitmap* ThumbBitmap;  // 56 x 56, 16 bits; each thumbnail is copied into it to be drawn
extern TBitmap* BarsBitmap;   // the stripes of an empty library's first cell

class TMatGrid : public TCustomGrid {
public:
    explicit TMatGrid(TComponent* owner);

    TLibrary* FLibrary = nullptr;  // not owned: it belongs to the repository
    TMaterialClickEvent OnMaterialClick;

    void UpdateLayout(int width);

protected:
    void DrawCell(int col, int row, const RECT& rect, int state) override;
    // Copies the cells from the grid's own picture of them, drawn once per
    // layout; the title bar and the selection mark are drawn on top each time.
    void Paint(TCanvas& canvas) override;
    bool NeedsBuffer() const override { return false; }
    void MouseUp(TMouseButton button, int shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void DrawTitle(TCanvas& canvas, const RECT& rect);
    void DrawPicture(TCanvas& canvas, int kind, int index, const RECT& rect);
    void DrawFrame(TCanvas& canvas, const RECT& rect);
    void DrawSelectionMark(TCanvas& canvas, const RECT& rect);
    void RenderRows(int first, int last);
    void DrawSelectionMarks(TCanvas& canvas, int first, int last);
    TBitmap FCells;  // the material rows as drawn, state-free
    std::vector<bool> FRowDrawn;
};
