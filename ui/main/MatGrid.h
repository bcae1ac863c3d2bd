// The grid that shows one library: a title bar, then the thumbnails left to
// right, top to bottom; every button release is reported with a material index.
#pragma once
#include "rtl/PictureBudget.h"
#include "ui/toolkit/Grids.h"

#include <functional>
#include <memory>
#include <vector>

class TLibrary;
class TMatGrid;
class TTfLibMaterial;

using TMaterialClickEvent = std::function<void(TMatGrid* sender, int index, TMouseButton button)>;

// Shared by every grid; the zoom commands change the first two.
extern int ThumbWidth;
extern int ThumbHeight;
extern bool GridLayoutBusy;
extern TBitmap* ThumbBitmap;  // 56 x 56, 16 bits; each thumbnail is copied into it to be drawn
extern TBitmap* BarsBitmap;   // the stripes of an empty library's first cell

// The memory all grids' pictures of their cells take now, and may take at most.
size_t GridPictureBytes();
size_t GridPictureLimit();

// One material's cell as the library grids draw it, for every grid of
// materials: the thumbnail placed as the cell's size wants (the stripes
// picture without a material; no picture without its pixels), the name box
// under it in cells tall enough, the raised frame, and the selection mark.
void DrawMaterialPicture(TCanvas& canvas, const TTfLibMaterial* material, const uint16_t* pixels, const RECT& cell);
void DrawCellFrame(TCanvas& canvas, const RECT& cell);
void DrawSelectionMark(TCanvas& canvas, const RECT& cell);

class TMatGrid : public TCustomGrid {
public:
    explicit TMatGrid(TComponent* owner);

    TLibrary* FLibrary = nullptr;  // not owned: it belongs to the repository
    TMaterialClickEvent OnMaterialClick;
    // A paint could not read some thumbnails from the library's file (it is
    // another version now, or memory ran out); their cells show no picture.
    TNotifyEvent OnThumbnailsUnavailable;

    void UpdateLayout(int width);
    // The cell of a material index, in the grid's coordinates.
    RECT MaterialCellRect(int index) const;

protected:
    void DrawCell(int col, int row, const RECT& rect, int state) override;
    // Copies the material rows from pictures of them, each drawn once per
    // layout for a band of rows and held within one budget for all grids;
    // rows whose picture cannot be had are drawn directly. The title bar and
    // the selection mark are drawn on top each time.
    void Paint(TCanvas& canvas) override;
    bool NeedsBuffer() const override { return false; }
    void MouseUp(TMouseButton button, int shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void DrawTitle(TCanvas& canvas, const RECT& rect);
    // The cells of the materials first..last with their thumbnails, read in
    // one go; false when some could not be read.
    bool DrawMaterials(TCanvas& canvas, int first, int last);
    void ThumbnailsUnavailable();
    void DrawSelectionMarks(TCanvas& canvas, int first, int last);

    // A picture of a band of consecutive material rows as drawn, state-free.
    class TBand : public TPictureBudget::TEntry {
    public:
        TBitmap Picture;
        bool Drawn = false;

    protected:
        void Evict() override;
    };
    int BandRows() const;
    bool CopyBand(TCanvas& canvas, const RECT& clip, int band, int firstRow, int lastRow);
    // complete: false when some thumbnails could not be read.
    bool RenderBand(TBand& band, int firstRow, int lastRow, bool& complete);
    // False when some thumbnails could not be read.
    bool DrawRows(TCanvas& canvas, int firstRow, int lastRow);
    std::vector<std::unique_ptr<TBand>> FBands;
};
