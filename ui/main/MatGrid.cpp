#include "ui/main/MatGrid.h"

#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "ui/main/MatGridLayout.h"

#include <algorithm>
#include <memory>
#include <new>

int ThumbWidth = 56;
int ThumbHeight = 56;
bool GridLayoutBusy = false;
TBitmap* ThumbBitmap = nullptr;
TBitmap* BarsBitmap = nullptr;

namespace {
RECT ToRect(const TBox& box)
{
    return RECT{box.Left, box.Top, box.Right, box.Bottom};
}

// A band of rows is about this tall: scrolling draws a band at a time.
constexpr int BandHeight = 256;
constexpr size_t SmallestPictureLimit = 8u << 20;

// Twice the screen in 32-bit pixels: the rows in view always have their
// pictures, and as many again stay for scrolling back.
TPictureBudget& GridPictures()
{
    static TPictureBudget budget(std::max<size_t>(
        SmallestPictureLimit,
        size_t(2) * 4 * GetSystemMetrics(SM_CXVIRTUALSCREEN) * GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    return budget;
}
}  // namespace

size_t GridPictureBytes()
{
    return GridPictures().Used();
}

size_t GridPictureLimit()
{
    return GridPictures().Limit();
}

void TMatGrid::TBand::Evict()
{
    Picture.SetSize(0, 0, pf32bit);
    Drawn = false;
}

TMatGrid::TMatGrid(TComponent* owner) : TCustomGrid(owner)
{
    SetAlign(alTop);
    SetFixedRows(1);
    SetDefaultColWidth(ThumbWidth + ThumbCellMargin);
    SetDefaultRowHeight(ThumbHeight + ThumbCellMargin);
    SetRowCount(2);
    SetRowHeight(0, TitleRowHeight);
    FillBackground = false;
}

void TMatGrid::UpdateLayout(int width)
{
    GridLayoutBusy = true;
    int count = FLibrary ? FLibrary->Count() : -1;
    TMatGridLayout layout = ComputeMatGridLayout(width, ThumbWidth, ThumbHeight, count);
    SetDefaultColWidth(layout.ColWidth);
    SetDefaultRowHeight(layout.RowHeight);
    SetColCount(layout.ColCount);
    SetRowCount(layout.RowCount);
    SetRowHeight(0, TitleRowHeight);
    SetClientHeight(layout.ClientHeight);
    FBands.clear();
    GridLayoutBusy = false;
    Invalidate();
}

RECT TMatGrid::MaterialCellRect(int index) const
{
    return CellRect(MaterialCol(index, ColCount()), MaterialRow(index, ColCount()));
}

void TMatGrid::DrawCell(int col, int row, const RECT& rect, int state)
{
    if (GridLayoutBusy || !FLibrary)
        return;
    TCanvas& canvas = *Canvas();
    canvas.Font = Font();
    auto kind = ClassifyCell(col, row, ColCount(), FLibrary->Count());
    if (kind == ckTitle) {
        DrawTitle(canvas, rect);
        return;
    }
    if (kind == ckEmpty) {
        canvas.Brush = TBrush{clGray, bsSolid};
        canvas.Pen = TPen{clGray, 1};
        canvas.Rectangle(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
        return;
    }
    if (kind == ckStripes) {
        DrawMaterialPicture(canvas, nullptr, nullptr, rect);
        DrawCellFrame(canvas, rect);
    } else {
        int index = CellMaterialIndex(col, row, ColCount());
        if (!DrawMaterials(canvas, index, index))
            ThumbnailsUnavailable();
    }
    if ((state & gdSelected) && Focused())
        DrawSelectionMark(canvas, rect);
}

bool TMatGrid::DrawMaterials(TCanvas& canvas, int first, int last)
{
    std::vector<bool> drawn(static_cast<size_t>(last - first + 1), false);
    bool all = false;
    try {
        all = FLibrary->DrawThumbnails(first, last, [&](int index, const uint16_t* pixels) {
            RECT rect = MaterialCellRect(index);
            DrawMaterialPicture(canvas, FLibrary->GetMaterial(index), pixels, rect);
            DrawCellFrame(canvas, rect);
            drawn[static_cast<size_t>(index - first)] = true;
        });
    } catch (const std::bad_alloc&) {
        // Drawn without them; the next paint tries again.
    }
    // A material whose thumbnail could not be read keeps its cell and name.
    for (int index = first; !all && index <= last; ++index) {
        if (drawn[static_cast<size_t>(index - first)] || !FLibrary->GetMaterial(index))
            continue;
        RECT rect = MaterialCellRect(index);
        DrawMaterialPicture(canvas, FLibrary->GetMaterial(index), nullptr, rect);
        DrawCellFrame(canvas, rect);
    }
    return all;
}

void TMatGrid::ThumbnailsUnavailable()
{
    if (OnThumbnailsUnavailable)
        OnThumbnailsUnavailable(this);
}

void TMatGrid::Paint(TCanvas& canvas)
{
    RECT clip;
    GetClipBox(canvas.Handle(), &clip);
    canvas.Brush = TBrush{Color(), bsSolid};
    int cellsRight = ColCount() * DefaultColWidth();
    int top = RowHeight(0), bottom = RowsHeight();
    canvas.FillRect(RECT{std::max<int>(clip.left, cellsRight), clip.top, clip.right, clip.bottom});
    canvas.FillRect(RECT{clip.left, std::max<int>(clip.top, bottom), clip.right, clip.bottom});
    if (GridLayoutBusy || !FLibrary) {
        canvas.FillRect(clip);
        return;
    }
    if (clip.top < top) {
        SetCanvas(&canvas);
        DrawCell(0, 0, CellRect(0, 0), gdFixed);
        SetCanvas(nullptr);
    }
    if (clip.bottom <= top || clip.top >= bottom)
        return;
    const int first = std::max(1, RowAt(std::max<int>(clip.top, top)));
    const int last = RowAt(std::min<int>(clip.bottom, bottom) - 1);
    int rows = BandRows();
    bool complete = true;
    for (int band = (first - 1) / rows; band <= (last - 1) / rows; ++band) {
        int bandFirst = 1 + band * rows, bandLast = std::min(RowCount() - 1, bandFirst + rows - 1);
        if (!CopyBand(canvas, clip, band, bandFirst, bandLast))
            complete &= DrawRows(canvas, std::max(first, bandFirst), std::min(last, bandLast));
    }
    if (Focused())
        DrawSelectionMarks(canvas, first, last);
    if (!complete)
        ThumbnailsUnavailable();
}

int TMatGrid::BandRows() const
{
    return std::max(1, BandHeight / std::max(1, DefaultRowHeight()));
}

bool TMatGrid::CopyBand(TCanvas& canvas, const RECT& clip, int band, int firstRow, int lastRow)
{
    if (FBands.size() <= static_cast<size_t>(band))
        FBands.resize(static_cast<size_t>(band) + 1);
    if (!FBands[band])
        FBands[band] = std::make_unique<TBand>();
    TBand& picture = *FBands[band];
    bool complete = true;
    if (!picture.Drawn && !RenderBand(picture, firstRow, lastRow, complete))
        return false;
    GridPictures().Touch(picture);
    int top = CellRect(0, firstRow).top;
    int x0 = std::max<int>(clip.left, 0), x1 = std::min<int>(clip.right, picture.Picture.Width());
    int y0 = std::max<int>(clip.top, top), y1 = std::min<int>(clip.bottom, top + picture.Picture.Height());
    if (x1 > x0 && y1 > y0) {
        TBitmapCanvas cells(picture.Picture);
        BitBlt(canvas.Handle(), x0, y0, x1 - x0, y1 - y0, cells.Handle(), x0, y0 - top, SRCCOPY);
    }
    // Drawn without the thumbnails that could not be read, the band is drawn
    // again next time.
    picture.Drawn = complete;
    if (!complete)
        ThumbnailsUnavailable();
    return true;
}

// False when the picture finds no room: larger than the whole budget (a
// huge thumbnail size, say) or refused by the system.
bool TMatGrid::RenderBand(TBand& band, int firstRow, int lastRow, bool& complete)
{
    int width = ColCount() * DefaultColWidth(), height = (lastRow - firstRow + 1) * DefaultRowHeight();
    if (!GridPictures().Reserve(band, size_t(width) * size_t(height) * 4))
        return false;
    try {
        band.Picture.SetSize(width, height, pf32bit);
    } catch (const std::runtime_error&) {
        GridPictures().Release(band);
        return false;
    }
    TBitmapCanvas cells(band.Picture);
    // Drawn at the rows' own places in the grid, moved up to the band's top.
    SetViewportOrgEx(cells.Handle(), 0, -CellRect(0, firstRow).top, nullptr);
    complete = DrawRows(cells, firstRow, lastRow);
    band.Drawn = true;
    return true;
}

bool TMatGrid::DrawRows(TCanvas& canvas, int firstRow, int lastRow)
{
    int width = ColCount() * DefaultColWidth();
    canvas.Brush = TBrush{Color(), bsSolid};
    RECT rows{0, CellRect(0, firstRow).top, width, CellRect(0, lastRow).bottom};
    canvas.FillRect(rows);
    canvas.Font = Font();
    SetCanvas(&canvas);
    const int count = FLibrary->Count();
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = 0; col < ColCount(); ++col)
            if (ClassifyCell(col, row, ColCount(), count) != ckMaterial)
                DrawCell(col, row, CellRect(col, row), 0);
    int first = CellMaterialIndex(0, firstRow, ColCount());
    int last = std::min(count - 1, CellMaterialIndex(ColCount() - 1, lastRow, ColCount()));
    bool all = first > last || DrawMaterials(canvas, first, last);
    SetCanvas(nullptr);
    return all;
}

void TMatGrid::DrawSelectionMarks(TCanvas& canvas, int first, int last)
{
    TGridRect s = Selection();
    for (int row = std::max(first, s.Top); row <= std::min(last, s.Bottom); ++row)
        for (int col = std::max(0, s.Left); col <= std::min(ColCount() - 1, s.Right); ++col)
            if (ClassifyCell(col, row, ColCount(), FLibrary->Count()) != ckEmpty)
                DrawSelectionMark(canvas, CellRect(col, row));
}

void TMatGrid::DrawTitle(TCanvas& canvas, const RECT& rect)
{
    bool focused = Focused();
    TColor back = focused ? clYellow : clBlack;
    canvas.Font.Style = fsBold;
    canvas.Font.Color = focused ? clBlack : clYellow;
    canvas.Brush = TBrush{back, bsSolid};
    canvas.Pen = TPen{back, 1};
    canvas.Rectangle(0, rect.top, ColCount() * DefaultColWidth(), rect.bottom);
    canvas.TextOut(4, rect.top + 2, TitleText(FLibrary->FName, FLibrary->FModified, FLibrary->FDamaged));
}

void DrawMaterialPicture(TCanvas& canvas, const TTfLibMaterial* material, const uint16_t* pixels, const RECT& cell)
{
    const TBitmap* picture = material ? nullptr : BarsBitmap;
    if (material && pixels && ThumbBitmap) {
        PixelsToBitmap(pixels, *ThumbBitmap);
        picture = ThumbBitmap;
    }
    const int width = cell.right - cell.left, height = cell.bottom - cell.top;
    TPicturePlacement place = PlacePicture(material ? ckMaterial : ckStripes, cell.left, cell.top, width, height);
    if (picture) {
        if (place.Stretched)
            canvas.StretchDraw(ToRect(place.Box), *picture);
        else
            canvas.Draw(place.Box.Left, place.Box.Top, *picture);
    }
    if (!HasNameBox(height))
        return;
    RECT box = ToRect(NameBox(TBox{cell.left, cell.top, cell.right, cell.bottom}));
    canvas.Brush = TBrush{clSilver, bsSolid};
    canvas.Pen = TPen{clSilver, 1};
    canvas.Rectangle(box.left, box.top, box.right, box.bottom);
    if (!material)
        return;
    canvas.Font.Style = fsItalic;
    canvas.Font.Color = clBlack;
    canvas.TextRect(box, box.left + 2, box.top, material->FName);
}

void DrawCellFrame(TCanvas& canvas, const RECT& cell)
{
    int l = cell.left, t = cell.top, r = cell.right, b = cell.bottom;
    canvas.Pen = TPen{clWhite, 1};
    canvas.MoveTo(r - 4, t + 3);
    canvas.LineTo(l + 3, t + 3);
    canvas.LineTo(l + 3, b - 4);
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(l + 3, b - 3);
    canvas.LineTo(r - 3, b - 3);
    canvas.LineTo(r - 3, t + 3);
}

void DrawSelectionMark(TCanvas& canvas, const RECT& cell)
{
    int l = cell.left, r = cell.right, b = cell.bottom;
    canvas.Pen = TPen{clRed, 2};
    canvas.MoveTo(l + 5, b - 5);
    canvas.LineTo(r - 5, b - 5);
    canvas.Pen.Width = 1;
    canvas.MoveTo(l + 6, b - 7);
    canvas.LineTo(r - 6, b - 7);
}

void TMatGrid::MouseUp(TMouseButton button, int shift, int x, int y)
{
    TAliveToken alive = AliveToken();
    TCustomGrid::MouseUp(button, shift, x, y);
    if (!alive.Alive() || !FLibrary)
        return;
    int col = -1, row = -1;
    if (!MouseToCell(x, y, col, row))
        col = row = -1;
    TGridClick click = ResolveGridClick(Selection(), button == mbRight, col, row, ColCount());
    if (!(click.Selection == Selection()))
        SetSelection(click.Selection);
    if (OnMaterialClick)
        OnMaterialClick(this, click.Index, button);
}

void TMatGrid::DoEnter()
{
    TCustomGrid::DoEnter();
    SetSelection(TGridRect{-1, -1, -1, -1});
    InvalidateRow(0);
}

void TMatGrid::DoExit()
{
    TCustomGrid::DoExit();
    // The title bar takes its unfocused colours and the selection mark goes.
    Invalidate();
}
