// One picture of a whole library as the librarian's grid shows it with
// thumbnails of 56 by 68: the title bar, then every thumbnail with its name
// under it, in library order, left to right and top to bottom.
#pragma once
#include "RgbImage.h"

class TLibrary;
class TTextPainter;

constexpr int SheetThumbWidth = 56;
constexpr int SheetThumbHeight = 68;

// columns >= 1; text nullptr: the picture without any text.
TRgbImage DrawContactSheet(const TLibrary& library, int columns, TTextPainter* text);
