// The main window's and the import window's button pictures, each at every
// size a window draws it, against the pictures kept in pictures/.
#include "tests/common/ReferencePicture.h"
#include "ui/main/Glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TGlyphCase {
    const char* Name;
    TGlyph Glyph;
    int Width, Height;
};

// Each toolbar picture twice: in the top toolbar, and in the left one.
const TGlyphCase GlyphCases[] = {
    {"zoom-out-top", glZoomOut, 18, 17},           {"zoom-out-left", glZoomOut, 21, 20},
    {"zoom-in-top", glZoomIn, 22, 17},             {"zoom-in-left", glZoomIn, 21, 24},
    {"add-material-top", glAddMaterial, 38, 17},   {"add-material-left", glAddMaterial, 21, 42},
    {"remove-material-top", glRemoveMaterial, 40, 17}, {"remove-material-left", glRemoveMaterial, 21, 42},
    {"new-library-top", glNewLibrary, 28, 17},     {"new-library-left", glNewLibrary, 21, 26},
    {"import-top", glImport, 26, 17},              {"import-left", glImport, 21, 26},
    {"audition-top", glAudition, 26, 17},          {"audition-left", glAudition, 21, 26},
    {"more", glMore, 26, 20},                      {"help", glHelp, 16, 11},
    {"new-page", glNewPage, 16, 16},               {"delete-page", glDeletePage, 16, 16},
    {"promote", glPromote, 16, 16},                {"demote", glDemote, 16, 16},
    {"check-all", glCheckAll, 14, 14},             {"check-none", glCheckNone, 14, 14},
    {"invert", glInvert, 14, 14},
};

TEST(Glyphs, EveryButtonPictureIsTheOneKept)
{
    for (const TGlyphCase& c : GlyphCases) {
        TBitmap picture;
        DrawGlyph(picture, c.Glyph, c.Width, c.Height);
        EXPECT_TRUE(MatchesReferencePicture(picture, KeptPicture(c.Name))) << c.Name;
    }
}

TEST(Glyphs, TheEmptyLibrarysStripesAreTheOnesKept)
{
    TBitmap stripes;
    DrawStripes(stripes);
    EXPECT_TRUE(MatchesReferencePicture(stripes, KeptPicture("stripes")));
}

}  // namespace
