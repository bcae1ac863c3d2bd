/*
 * Keeps the shown glyph in FState and works out its place in the strip. Pointer and toggle rules
 * choose the on or off glyph and pass it to SetState, which calls GlyphChanged only when the state
 * really changes. A drag changes only what is shown, while FDown changes through SetDown alone.
 */
#include "ui/controls/BmpButtonModel.h"

void TBmpButtonModel::SetStripSize(int width, int height)
{
    FStrip = {width, height};
}

void TBmpButtonModel::SetGlyphs(int value)
{
    if (value <= 0)
        return;
    FGlyphs = value;
    GlyphsChanged();
}

void TBmpButtonModel::SetState(int value)
{
    // With the default single glyph, the default on glyph 1 becomes 0, so a press leaves the
    // picture as it is.
    if (value >= FGlyphs)
        value = FGlyphs - 1;
    if (value == FState)
        return;
    FState = value;
    GlyphChanged();
}

void TBmpButtonModel::SetOnGlyph(int value)
{
    FOnGlyph = value;
    GlyphChanged();
}

void TBmpButtonModel::SetOffGlyph(int value)
{
    FOffGlyph = value;
    GlyphChanged();
}

void TBmpButtonModel::SetDisabledGlyph(int value)
{
    FDisabledGlyph = value;
    GlyphChanged();
}

void TBmpButtonModel::SetRolloverGlyph(int value)
{
    FRolloverGlyph = value;
    GlyphChanged();
}

void TBmpButtonModel::SetDown(bool value)
{
    FDown = value;
    SetState(FDown ? FOnGlyph : FOffGlyph);
}

std::optional<TPixelSize> TBmpButtonModel::GlyphSize() const
{
    if (FStrip.Width <= 0)
        return std::nullopt;
    // FGlyphs starts at 1 and SetGlyphs refuses values below 1, so this never divides by zero.
    return TPixelSize{FStrip.Width / FGlyphs, FStrip.Height};
}

std::optional<TPixelRect> TBmpButtonModel::GlyphRect(bool enabled) const
{
    if (FStrip.Width <= 0 || FStrip.Height <= 0)
        return std::nullopt;
    // The division rounds down: a strip 100 wide with 3 glyphs gives width 33, glyph 2 spans 66 to
    // 99, and the leftover column belongs to no glyph.
    const int width = FStrip.Width / FGlyphs;
    const int glyph = enabled ? FState : FDisabledGlyph;
    return TPixelRect{glyph * width, 0, glyph * width + width, FStrip.Height};
}

void TBmpButtonModel::PointerDown()
{
    FButtonPressed = true;
    SetState(FOnGlyph);
}

void TBmpButtonModel::PointerMove(int x, int y, int width, int height)
{
    if (!FButtonPressed)
        return;
    const bool outside = x < 0 || y < 0 || x > width || y > height;
    SetState(outside ? FOffGlyph : FOnGlyph);
}

// Whatever the press and a double click's second press left on show, a
// released toggle shows its lasting state.
void TBmpButtonModel::PointerUp()
{
    SetState(Toggle && FDown ? FOnGlyph : FOffGlyph);
    FButtonPressed = false;
}

void TBmpButtonModel::FlipOnClick()
{
    if (Toggle)
        SetDown(!FDown);
}
