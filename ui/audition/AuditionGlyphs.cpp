#include "ui/audition/AuditionGlyphs.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr TColor ToggleBack = RGB(28, 32, 46);
constexpr TColor ToggleFrame = RGB(150, 170, 210);
constexpr TColor Sphere = RGB(90, 120, 190);
constexpr TColor Highlight = RGB(250, 250, 255);

struct TArea {
    int Left, Top, Width, Height;
    int CX() const { return Left + Width / 2; }
    int CY() const { return Top + Height / 2; }
    int R() const { return std::min(Width, Height) / 2 - 2; }
};

void Disc(TCanvas& c, int x, int y, int r, TColor fill, TColor outline)
{
    c.Pen = TPen{outline, 1};
    c.Brush = TBrush{fill, bsSolid};
    c.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

void Line(TCanvas& c, int x1, int y1, int x2, int y2, TColor color, int width = 1)
{
    c.Pen = TPen{color, width};
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void Box(TCanvas& c, int left, int top, int right, int bottom, TColor fill)
{
    c.Brush = TBrush{fill, bsSolid};
    c.FillRect(RECT{left, top, right, bottom});
}

void DrawSymbol(TCanvas& c, TAuditionSymbol symbol, const TArea& a)
{
    const int x = a.CX(), y = a.CY(), r = a.R();
    switch (symbol) {
    case asAmbience:  // evenly lit all round
        Disc(c, x, y, r, RGB(150, 150, 110), RGB(210, 210, 160));
        break;
    case asShininess:  // a bright highlight
        Disc(c, x, y, r, Sphere, Sphere);
        Disc(c, x - r / 3, y - r / 3, std::max(1, r / 3), Highlight, Highlight);
        break;
    case asRoughness:  // a grainy surface
        Disc(c, x, y, r, RGB(120, 100, 80), RGB(120, 100, 80));
        for (int i = -r + 1; i < r; i += 3)
            for (int j = -r + 1; j < r; j += 3)
                if (i * i + j * j < (r - 1) * (r - 1))
                    Box(c, x + i + (j & 1), y + j, x + i + (j & 1) + 1, y + j + 1, RGB(220, 200, 170));
        break;
    case asTransparency:  // a checker seen through a pale disc
        for (int i = -r; i < r; i += 3)
            for (int j = -r; j < r; j += 3)
                Box(c, x + i, y + j, x + i + 3, y + j + 3, ((i + j) / 3) & 1 ? RGB(200, 200, 200) : RGB(70, 70, 70));
        c.Brush.Style = bsClear;
        c.Pen = TPen{RGB(170, 220, 255), 1};
        c.Ellipse(x - r + 1, y - r + 1, x + r, y + r);
        break;
    case asRefraction:  // a ray bent by a block
        Box(c, x - r / 2, y - r, x + r / 2 + 1, y + r + 1, RGB(70, 120, 160));
        Line(c, x - r - 1, y - r, x - r / 2, y - r / 3, RGB(255, 230, 120));
        Line(c, x - r / 2, y - r / 3, x + r / 2, y + r / 3, RGB(255, 230, 120));
        Line(c, x + r / 2, y + r / 3, x + r + 1, y + r, RGB(255, 230, 120));
        break;
    case asRed: Disc(c, x, y, r, RGB(230, 30, 30), RGB(255, 120, 120)); break;
    case asGreen: Disc(c, x, y, r, RGB(30, 200, 40), RGB(130, 255, 130)); break;
    case asBlue: Disc(c, x, y, r, RGB(40, 70, 240), RGB(140, 160, 255)); break;
    case asBumps:  // ridges in relief
        for (int j = -r; j <= r; j += 4) {
            Line(c, x - r, y + j, x + r + 1, y + j, RGB(230, 230, 230));
            Line(c, x - r, y + j + 1, x + r + 1, y + j + 1, RGB(90, 90, 90));
        }
        break;
    case asTextures:  // a picture: sky, hill and sun
        Box(c, x - r, y - r + 2, x + r + 1, y + r - 1, RGB(120, 180, 255));
        Box(c, x - r, y + 1, x + r + 1, y + r - 1, RGB(40, 150, 60));
        Disc(c, x + r / 2, y - r / 3, 2, RGB(255, 230, 80), RGB(255, 230, 80));
        break;
    case asGranite:  // speckles of four colours
        Box(c, x - r, y - r, x + r + 1, y + r + 1, RGB(150, 140, 130));
        for (int i = 0; i < 4 * r; ++i) {
            const int px = x - r + (i * 7) % (2 * r + 1), py = y - r + (i * 11) % (2 * r + 1);
            const TColor colors[3] = {RGB(40, 40, 40), RGB(230, 220, 210), RGB(170, 90, 80)};
            Box(c, px, py, px + 1, py + 1, colors[i % 3]);
        }
        break;
    case asMarble:  // veins
        Box(c, x - r, y - r, x + r + 1, y + r + 1, RGB(235, 235, 225));
        Line(c, x - r, y - r / 2, x, y, RGB(80, 80, 110));
        Line(c, x, y, x + r, y - r / 3, RGB(80, 80, 110));
        Line(c, x - r / 2, y + r, x + r / 3, y + r / 3, RGB(120, 120, 150));
        break;
    case asWood:  // growth rings seen on the end grain
        for (int k = r; k > 0; k -= 2) {
            const TColor ring = (k / 2) & 1 ? RGB(190, 125, 60) : RGB(120, 70, 30);
            Disc(c, x, y, k, ring, ring);
        }
        break;
    }
}

// Every pixel of a 24-bit picture's columns from `left` on made darker.
void Dim(TBitmap& bitmap, int left, int width)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = static_cast<uint8_t*>(bitmap.ScanLine(y));
        for (int x = left * 3; x < (left + width) * 3; ++x)
            row[x] = static_cast<uint8_t>(row[x] * 11 / 20);
    }
}

void Arrow(TCanvas& c, int x, int y, int direction, TColor color)
{
    for (int i = 0; i < 5; ++i)
        Line(c, x + direction * i, y - (4 - i), x + direction * i, y + (4 - i) + 1, color);
}

// Two framed glyphs of w x h side by side on the toggles' dark face.
void FramedStrip(TCanvas& c, int w, int h)
{
    for (int glyph = 0; glyph < 2; ++glyph) {
        Box(c, glyph * w, 0, glyph * w + w, h, ToggleBack);
        c.Brush.Style = bsClear;
        c.Pen = TPen{ToggleFrame, 1};
        c.Rectangle(glyph * w + 1, 1, glyph * w + w - 1, h - 1);
    }
}

}  // namespace

void DrawToggleStrip(TBitmap& strip, TAuditionSymbol symbol)
{
    const int w = 28, h = 26;
    strip.SetSize(2 * w, h, pf24bit);
    {
        TBitmapCanvas c(strip);
        FramedStrip(c, w, h);
        for (int glyph = 0; glyph < 2; ++glyph)
            DrawSymbol(c, symbol, TArea{glyph * w + 3, 3, w - 6, h - 6});
    }
    Dim(strip, w, w);
}

void DrawMoreStrip(TBitmap& strip)
{
    const int w = 22;
    strip.SetSize(2 * w, w, pf24bit);
    TBitmapCanvas c(strip);
    FramedStrip(c, w, w);
    Arrow(c, 8, 11, 1, Highlight);
    Arrow(c, 12, 11, 1, Highlight);
    Arrow(c, w + 13, 11, -1, Highlight);
    Arrow(c, w + 9, 11, -1, Highlight);
}

void DrawRowIcon(TBitmap& icon, TAuditionSymbol symbol)
{
    icon.SetSize(16, 16, pf24bit);
    TBitmapCanvas c(icon);
    Box(c, 0, 0, 16, 16, clBlack);
    DrawSymbol(c, symbol, TArea{0, 0, 16, 16});
}

void DrawKnobFace(TBitmap& face, int size)
{
    face.SetSize(size, size, pf24bit);
    TBitmapCanvas c(face);
    Box(c, 0, 0, size, size, clBlack);
    const int r = size / 2 - 1;
    Disc(c, size / 2, size / 2, r, RGB(70, 74, 86), RGB(160, 165, 180));
    if (size >= 24)
        Disc(c, size / 2, size / 2, r - 4, RGB(52, 56, 66), RGB(95, 100, 115));
}

void DrawButtonGlyph(TBitmap& glyph, TAuditionButtonGlyph which)
{
    if (which == abHelp) {
        glyph.SetSize(16, 11, pf24bit);
        TBitmapCanvas c(glyph);
        Box(c, 0, 0, 16, 11, RGB(64, 64, 64));
        Disc(c, 7, 5, 4, RGB(230, 200, 60), RGB(230, 200, 60));
        c.Font = TFont{"Arial", 9, fsBold, clBlack};
        c.Brush.Style = bsClear;
        c.TextOut(5, 0, "?");
        return;
    }
    glyph.SetSize(14, 14, pf24bit);
    TBitmapCanvas c(glyph);
    Box(c, 0, 0, 14, 14, ColorToRGB(clBtnFace));
    switch (which) {
    case abAudition:  // the three by three sheet
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Box(c, 1 + 4 * i, 1 + 4 * j, 4 + 4 * i, 4 + 4 * j, RGB(40 + 20 * (i + 3 * j), 90 + 50 * i, 200 - 60 * j));
        break;
    case abRandomize: {  // a die
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{clWhite, bsSolid};
        c.Rectangle(1, 1, 13, 13);
        for (const POINT p : {POINT{4, 4}, POINT{7, 7}, POINT{10, 10}, POINT{10, 4}, POINT{4, 10}})
            Box(c, p.x - 1, p.y - 1, p.x + 1, p.y + 1, clBlack);
        break;
    }
    case abCopy:  // two sheets
        c.Pen = TPen{clBlack, 1};
        c.Brush = TBrush{clWhite, bsSolid};
        c.Rectangle(1, 1, 9, 10);
        c.Rectangle(5, 4, 13, 13);
        break;
    case abBrowse:  // a folder
        c.Pen = TPen{RGB(120, 90, 20), 1};
        c.Brush = TBrush{RGB(240, 200, 90), bsSolid};
        c.Rectangle(1, 3, 6, 6);
        c.Rectangle(1, 5, 13, 12);
        break;
    case abHelp: break;
    }
}
