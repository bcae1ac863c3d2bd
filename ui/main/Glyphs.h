// The pictures of the main window's image buttons and of the empty library's
// stripes, drawn in code at the size each button needs.
#pragma once
#include "ui/toolkit/Graphics.h"

enum TGlyph {
    glZoomOut, glZoomIn, glAddMaterial, glRemoveMaterial, glNewLibrary, glImport, glAudition,
    glMore, glHelp, glNewPage, glDeletePage, glPromote, glDemote, glCheckAll, glCheckNone, glInvert
};

// A 24-bit picture of the given size on a silver face.
void DrawGlyph(TBitmap& bitmap, TGlyph glyph, int width, int height);
// 56 x 56 diagonal stripes in dark and light grey.
void DrawStripes(TBitmap& bitmap);
