#include "ContactSheet.h"

#include "TextPainter.h"
#include "library/Repository.h"

namespace {
const TRgb Black{0, 0, 0}, White{255, 255, 255}, Yellow{255, 255, 0}, Gray{128, 128, 128}, Silver{192, 192, 192};

TRgb ThumbnailPixel(uint16_t pixel)
{
    uint32_t rgb = Unpack565(pixel);
    return TRgb{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16)};
}

// A line from (x0, y0) to (x1, y1), the end point left out, as the grid draws
// its frames: only horizontal and vertical ones.
void Line(TRgbImage& image, int x0, int y0, int x1, int y1, TRgb color)
{
    int dx = (x1 > x0) - (x1 < x0), dy = (y1 > y0) - (y1 < y0);
    for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
        image.SetPixel(x, y, color);
}

void DrawPicture(TRgbImage& image, const TPicturePlacement& place, const TTfLibMaterial* material)
{
    for (int y = 0; y < ThumbSize; ++y)
        for (int x = 0; x < ThumbSize; ++x) {
            int grey = StripesGrey(x, y);
            TRgb color = material ? ThumbnailPixel(material->Row(y)[x])
                                  : TRgb{static_cast<uint8_t>(grey), static_cast<uint8_t>(grey),
                                         static_cast<uint8_t>(grey)};
            image.SetPixel(place.Box.Left + x, place.Box.Top + y, color);
        }
}

void DrawFrame(TRgbImage& image, const TBox& cell)
{
    int l = cell.Left, t = cell.Top, r = cell.Right, b = cell.Bottom;
    Line(image, r - 4, t + 3, l + 3, t + 3, White);
    Line(image, l + 3, t + 3, l + 3, b - 4, White);
    Line(image, l + 3, b - 3, r - 3, b - 3, Black);
    Line(image, r - 3, b - 3, r - 3, t + 3, Black);
}

void DrawCell(TRgbImage& image, const TMatGridLayout& layout, const TLibrary& library, int col, int row,
              TTextPainter* text)
{
    const TBox cell{col * layout.ColWidth, TitleRowHeight + (row - 1) * layout.RowHeight,
                    (col + 1) * layout.ColWidth, TitleRowHeight + row * layout.RowHeight};
    TCellKind kind = ClassifyCell(col, row, layout.ColCount, library.Count());
    if (kind == ckEmpty) {
        image.Fill(TBox{cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1}, Gray);
        return;
    }
    const TTfLibMaterial* material =
        kind == ckMaterial ? library.GetMaterial(CellMaterialIndex(col, row, layout.ColCount)) : nullptr;
    DrawPicture(image, PlacePicture(kind, cell.Left, cell.Top, layout.ColWidth, layout.RowHeight), material);
    if (HasNameBox(layout.RowHeight)) {
        TBox box = NameBox(cell);
        image.Fill(box, Silver);
        if (material && text)
            text->PaintText(image, box, box.Left + 2, box.Top, material->FName, tsItalic, Black);
    }
    DrawFrame(image, cell);
}
}  // namespace

TRgbImage DrawContactSheet(const TLibrary& library, int columns, TTextPainter* text)
{
    const int width = columns * (SheetThumbWidth + ThumbCellMargin);
    const TMatGridLayout layout = ComputeMatGridLayout(width, SheetThumbWidth, SheetThumbHeight, library.Count());
    // The grid paints no background of its own: its parent's grey shows
    // around the frames.
    TRgbImage image(width, layout.ClientHeight, Gray);
    const TBox title{0, 0, width, TitleRowHeight};
    image.Fill(title, Black);
    if (text)
        text->PaintText(image, title, 4, 2, TitleText(library.FName, false, false), tsBold, Yellow);
    for (int row = 1; row < layout.RowCount; ++row)
        for (int col = 0; col < layout.ColCount; ++col)
            DrawCell(image, layout, library, col, row, text);
    return image;
}
