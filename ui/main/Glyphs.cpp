/*
 * Draws small button pictures from a few canvas strokes, and a striped bitmap pixel by pixel.
 * DrawGlyph sizes the bitmap, paints the silver face and hands over to DrawSymbol, which places
 * the symbol around the centre with the help of Line, Plus, Ball, Arrow and Check. These helpers
 * leave their own pen or brush on the canvas, so a case that draws a shape itself sets both first.
 * DrawStripes works apart from them and takes its greys from StripesGrey.
 */
#include "ui/main/Glyphs.h"

#include "ui/main/MatGridLayout.h"

#include <algorithm>

namespace {
constexpr TColor Swatch = RGB(200, 120, 40);

void Line(TCanvas& c, int x1, int y1, int x2, int y2, TColor color, int width = 1)
{
    c.Pen = TPen{color, width};
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void Plus(TCanvas& c, int x, int y, int size, TColor color)
{
    // LineTo stops short of its end point, hence the + 1 at the far ends. With x 10 and size 4 the
    // stroke is given as 6 to 15.
    Line(c, x - size, y, x + size + 1, y, color, 2);
    Line(c, x, y - size, x, y + size + 1, color, 2);
}

void Ball(TCanvas& c, int x, int y, int radius)
{
    c.Pen = TPen{clBlack, 1};
    c.Brush = TBrush{Swatch, bsSolid};
    c.Ellipse(x - radius, y - radius, x + radius, y + radius);
    c.Brush = TBrush{clWhite, bsSolid};
    c.Pen = TPen{clWhite, 1};
    // The highlight is a three-pixel spot up and left of the centre: x 10 and radius 6 give a box
    // from 6 to 9.
    c.Ellipse(x - radius / 2 - 1, y - radius / 2 - 1, x - radius / 2 + 2, y - radius / 2 + 2);
}

void Arrow(TCanvas& c, int x, int y, int dx, int dy)
{
    // Five strokes across the direction shrink from nine pixels to one, which fills a triangle
    // with its base at (x, y) and its tip four pixels further on. dx and dy are steps of -1, 0 or
    // 1; dy counts only when dx is 0.
    for (int i = 0; i < 5; ++i) {
        int w = 4 - i;
        if (dx != 0)
            Line(c, x + dx * i, y - w, x + dx * i, y + w + 1, clNavy);
        else
            Line(c, x - w, y + dy * i, x + w + 1, y + dy * i, clNavy);
    }
}

void Check(TCanvas& c, int x, int y, TColor color)
{
    Line(c, x, y, x + 3, y + 3, color, 2);
    Line(c, x + 3, y + 3, x + 9, y - 3, color, 2);
}

void DrawSymbol(TCanvas& c, TGlyph glyph, int w, int h)
{
    int cx = w / 2, cy = h / 2;
    // A 24 x 22 bitmap gives cx 12, cy 11 and r 9. Only the two material symbols use r; the others
    // keep a fixed size around the centre.
    int r = std::min(w, h) / 2 - 2;
    switch (glyph) {
    case glZoomOut:
        Line(c, cx - 4, cy, cx + 5, cy, clBlack, 2);
        break;
    case glZoomIn:
        Plus(c, cx, cy, 4, clBlack);
        break;
    case glAddMaterial:
        // The ball sits three pixels left of the centre, so its right edge, cx + r - 3, is where
        // the left arm of the plus begins. The plus comes second to lie on top.
        Ball(c, cx - 3, cy, r);
        Plus(c, cx + r, cy, 3, RGB(0, 128, 0));
        break;
    case glRemoveMaterial:
        Ball(c, cx - 3, cy, r);
        Line(c, cx + r - 3, cy - 3, cx + r + 4, cy + 4, clRed, 2);
        Line(c, cx + r + 3, cy - 3, cx + r - 4, cy + 4, clRed, 2);
        break;
    case glNewLibrary:
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{clWhite, bsSolid};
        c.Rectangle(cx - 5, cy - 6, cx + 5, cy + 7);
        Plus(c, cx, cy, 2, RGB(0, 128, 0));
        break;
    case glImport:
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{RGB(120, 180, 255), bsSolid};
        c.Rectangle(cx - 7, cy - 5, cx + 8, cy + 6);
        Line(c, cx - 6, cy + 4, cx - 1, cy - 2, RGB(0, 100, 0), 2);
        Line(c, cx - 1, cy - 2, cx + 6, cy + 4, RGB(0, 100, 0), 2);
        break;
    case glAudition:
        c.Pen = TPen{clBlack, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // i picks the column and j the row. For i = 2 and j = 1 the colour is RGB(180,
                // 130, 100); over the whole grid the parts stay between 60 and 200.
                c.Brush = TBrush{RGB(60 + 60 * i, 80 + 50 * j, 200 - 50 * i), bsSolid};
                c.Rectangle(cx - 7 + 5 * i, cy - 7 + 5 * j, cx - 7 + 5 * i + 5, cy - 7 + 5 * j + 5);
            }
        break;
    case glMore:
        Arrow(c, cx + 2, cy, 1, 0);
        Line(c, cx - 5, cy - 4, cx - 5, cy + 5, clNavy, 2);
        break;
    case glHelp:
        c.Font = TFont{"Arial", 10, fsBold, clNavy};
        // With a clear brush the text does not paint a box behind itself, so the silver face stays
        // visible.
        c.Brush.Style = bsClear;
        c.TextOut(cx - 3, cy - 6, "?");
        break;
    case glNewPage:
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{clWhite, bsSolid};
        c.Rectangle(cx - 6, cy - 4, cx + 7, cy + 6);
        Plus(c, cx, cy + 1, 2, RGB(0, 128, 0));
        break;
    case glDeletePage:
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{clWhite, bsSolid};
        c.Rectangle(cx - 6, cy - 4, cx + 7, cy + 6);
        Line(c, cx - 3, cy - 2, cx + 4, cy + 5, clRed, 2);
        Line(c, cx + 3, cy - 2, cx - 4, cy + 5, clRed, 2);
        break;
    case glPromote:
        Arrow(c, cx - 2, cy, -1, 0);
        break;
    case glDemote:
        Arrow(c, cx + 2, cy, 1, 0);
        break;
    case glCheckAll:
        Check(c, cx - 5, cy, RGB(0, 128, 0));
        break;
    case glCheckNone:
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{clWhite, bsSolid};
        c.Rectangle(cx - 5, cy - 5, cx + 6, cy + 6);
        break;
    case glInvert:
        Check(c, cx - 6, cy - 1, clBlack);
        Line(c, cx + 1, cy + 4, cx + 6, cy + 4, clRed, 2);
        break;
    }
}
}  // namespace

void DrawGlyph(TBitmap& bitmap, TGlyph glyph, int width, int height)
{
    bitmap.SetSize(width, height, pf24bit);
    TBitmapCanvas canvas(bitmap);
    canvas.Brush = TBrush{clSilver, bsSolid};
    // The fill covers the whole bitmap and so has to come before the symbol.
    canvas.FillRect(RECT{0, 0, width, height});
    DrawSymbol(canvas, glyph, width, height);
}

void DrawStripes(TBitmap& bitmap)
{
    bitmap.SetSize(56, 56, pf24bit);
    for (int y = 0; y < 56; ++y) {
        auto* row = static_cast<uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < 56; ++x) {
            auto grey = static_cast<uint8_t>(StripesGrey(x, y));
            // A pixel takes three bytes, so x = 10 fills bytes 30 to 32. Equal values make it grey
            // whatever the order of the colours.
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = grey;
        }
    }
}
