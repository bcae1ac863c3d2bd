// The rules of a button drawn from a strip of equal-width glyphs, without a
// window: which glyph shows, where it lies in the strip, how pressing and
// dragging the pointer change it, and how a toggle keeps its Down state.
// The windowed button derives from it and adds the bitmap, painting and events.
#pragma once
#include "ui/controls/PixelGeometry.h"

#include <optional>

class TBmpButtonModel {
public:
    virtual ~TBmpButtonModel() = default;

    // The size of the glyph strip; the windowed button tells it whenever its
    // bitmap is assigned, then sizes itself by GlyphSize.
    void SetStripSize(int width, int height);
    TPixelSize StripSize() const { return FStrip; }

    // Values <= 0 are ignored.
    int Glyphs() const { return FGlyphs; }
    void SetGlyphs(int value);
    // The glyph shown while enabled; values >= Glyphs become Glyphs - 1.
    int State() const { return FState; }
    void SetState(int value);
    int OnGlyph() const { return FOnGlyph; }
    void SetOnGlyph(int value);
    int OffGlyph() const { return FOffGlyph; }
    void SetOffGlyph(int value);
    int DisabledGlyph() const { return FDisabledGlyph; }
    void SetDisabledGlyph(int value);
    // Kept for forms that set it; no state of the button shows it.
    int RolloverGlyph() const { return FRolloverGlyph; }
    void SetRolloverGlyph(int value);

    // The button keeps a Down state that every click flips.
    bool Toggle = false;
    bool Down() const { return FDown; }
    // Shows the on glyph when down, the off glyph when up.
    void SetDown(bool value);

    // The size of one glyph, the button's size when it fits itself to the
    // strip; nothing while the strip is empty.
    std::optional<TPixelSize> GlyphSize() const;
    // The columns of the strip to paint over the whole button; nothing without a picture.
    std::optional<TPixelRect> GlyphRect(bool enabled) const;

    // Pointer rules. A press on any bitmap button is remembered for all of
    // them until the release.
    static bool ButtonPressed() { return FButtonPressed; }
    void PointerDown();
    // While pressed: the off glyph outside the button, the on glyph inside
    // (the right and bottom edges count as inside).
    void PointerMove(int x, int y, int width, int height);
    // A plain button shows its off glyph again; a toggle shows the glyph of
    // its Down state.
    void PointerUp();
    // Click and double click: a toggle flips Down before the event fires.
    void FlipOnClick();

protected:
    // Glyphs changed: the windowed button fits itself to the glyph and repaints.
    virtual void GlyphsChanged() {}
    // Another glyph is to be shown: repaint.
    virtual void GlyphChanged() {}

private:
    TPixelSize FStrip;
    int FGlyphs = 1;
    int FState = 0;
    int FOnGlyph = 1, FOffGlyph = 0, FDisabledGlyph = 2, FRolloverGlyph = 3;
    bool FDown = false;
    static inline bool FButtonPressed = false;
};
