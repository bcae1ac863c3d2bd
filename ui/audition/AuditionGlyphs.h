// The pictures of the Audition window, drawn in code at the size each control
// needs: the toggles' two-glyph strips (glyph 0 lit for down, glyph 1 dimmed
// for up), the settings button's strip, the icons of the knob rows, the knob
// faces and the pictures of the buttons.
#pragma once
#include "ui/audition/AuditionSettings.h"
#include "ui/toolkit/Graphics.h"

// What a toggle or a row icon shows: the eight properties, then the five texturings.
enum TAuditionSymbol : int {
    asAmbience, asShininess, asRoughness, asTransparency, asRefraction, asRed, asGreen, asBlue,
    asBumps, asTextures, asGranite, asMarble, asWood,
};

inline TAuditionSymbol PropertySymbol(TAuditionProperty p) { return static_cast<TAuditionSymbol>(p); }
inline TAuditionSymbol TexturingSymbol(TTexturingToggle t)
{
    return static_cast<TAuditionSymbol>(int(asBumps) + int(t));
}

// Two 28 x 26 glyphs side by side: the symbol lit, then dimmed.
void DrawToggleStrip(TBitmap& strip, TAuditionSymbol symbol);
// Two 22 x 22 glyphs: "show the settings" (an arrow to the right), then "hide them".
void DrawMoreStrip(TBitmap& strip);
// A 16 x 16 icon of a knob row.
void DrawRowIcon(TBitmap& icon, TAuditionSymbol symbol);
// A square knob face of the given size: a dark disc with a rim on black.
void DrawKnobFace(TBitmap& face, int size);

enum TAuditionButtonGlyph { abAudition, abRandomize, abCopy, abBrowse, abHelp };
// A small picture on the button face colour (abHelp on the strip's dark grey, 16 x 11).
void DrawButtonGlyph(TBitmap& glyph, TAuditionButtonGlyph which);
