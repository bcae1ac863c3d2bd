/*
 * Joins the button model to a real control. The mouse and click handlers run the model's rule
 * first and the toolkit's handler after it, and the model answers through GlyphsChanged and
 * GlyphChanged, which refit or repaint the button. Paint asks the model which part of the strip to
 * stretch over the control.
 */
#include "ui/controls/BmpButton.h"

TBmpButton::TBmpButton(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 32, 32);
}

void TBmpButton::SetBitmap(const TBitmap& bitmap)
{
    FBitmap.Assign(bitmap);
    // The strip size must be known before SizeToGlyph, which divides it by the glyph count: a 128
    // by 32 strip of 4 glyphs makes a 32 by 32 button.
    SetStripSize(FBitmap.Width(), FBitmap.Height());
    SizeToGlyph();
    Invalidate();
}

void TBmpButton::SizeToGlyph()
{
    if (const std::optional<TPixelSize> size = GlyphSize())
        SetBounds(Left(), Top(), size->Width, size->Height);
}

void TBmpButton::GlyphsChanged()
{
    SizeToGlyph();
    Invalidate();
}

void TBmpButton::GlyphChanged()
{
    Invalidate();
}

void TBmpButton::Paint(TCanvas& canvas)
{
    const std::optional<TPixelRect> glyph = GlyphRect(Enabled());
    if (!glyph || FBitmap.Empty())
        return;
    TBitmapCanvas strip(FBitmap);
    canvas.CopyRect(RECT{0, 0, Width(), Height()}, strip, RECT{glyph->Left, glyph->Top, glyph->Right, glyph->Bottom});
}

void TBmpButton::MouseDown(TMouseButton button, int shift, int x, int y)
{
    PointerDown();
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TBmpButton::MouseMove(int shift, int x, int y)
{
    PointerMove(x, y, Width(), Height());
    TGraphicControl::MouseMove(shift, x, y);
}

void TBmpButton::MouseUp(TMouseButton button, int shift, int x, int y)
{
    PointerUp();
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TBmpButton::Click()
{
    FlipOnClick();
    TGraphicControl::Click();
}

void TBmpButton::DblClick()
{
    FlipOnClick();
    TGraphicControl::DblClick();
}
