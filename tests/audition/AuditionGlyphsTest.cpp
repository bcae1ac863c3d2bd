// The Audition window's pictures against the ones kept in pictures/: every
// toggle's strip, the settings button's, the knob rows' icons, both knob faces
// and the buttons' pictures.
#include "tests/common/ReferencePicture.h"
#include "ui/audition/AuditionGlyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const SymbolNames[] = {"ambience", "shininess", "roughness", "transparency", "refraction",
                                   "red",      "green",     "blue",      "bumps",        "textures",
                                   "granite",  "marble",    "wood"};

TEST(AuditionGlyphs, EveryToggleStripAndRowIconIsTheOneKept)
{
    for (int s = 0; s <= int(asWood); ++s) {
        TBitmap strip;
        DrawToggleStrip(strip, TAuditionSymbol(s));
        EXPECT_TRUE(MatchesReferencePicture(strip, KeptPicture(std::string("toggle-") + SymbolNames[s])))
            << SymbolNames[s];
        if (s >= int(asBumps))
            continue;  // only the properties have knob rows
        TBitmap icon;
        DrawRowIcon(icon, TAuditionSymbol(s));
        EXPECT_TRUE(MatchesReferencePicture(icon, KeptPicture(std::string("row-") + SymbolNames[s])))
            << SymbolNames[s];
    }
}

TEST(AuditionGlyphs, TheSettingsStripKnobFacesAndButtonPicturesAreTheOnesKept)
{
    TBitmap more;
    DrawMoreStrip(more);
    EXPECT_TRUE(MatchesReferencePicture(more, KeptPicture("more")));
    for (int size : {16, 32}) {
        TBitmap face;
        DrawKnobFace(face, size);
        EXPECT_TRUE(MatchesReferencePicture(face, KeptPicture("knob-" + std::to_string(size))));
    }
    const char* const buttonNames[] = {"audition", "randomize", "copy", "browse", "help"};
    for (int b = 0; b <= int(abHelp); ++b) {
        TBitmap glyph;
        DrawButtonGlyph(glyph, TAuditionButtonGlyph(b));
        EXPECT_TRUE(MatchesReferencePicture(glyph, KeptPicture(std::string("button-") + buttonNames[b])))
            << buttonNames[b];
    }
}

}  // namespace
