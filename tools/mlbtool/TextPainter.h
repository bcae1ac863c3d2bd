// Names drawn into a picture in the grid's font (Arial, 9 pixels high): by
// the system's own text drawing on Windows, from a font file elsewhere.
#pragma once
#include <memory>
#include <string>

#include "RgbImage.h"

enum TTextStyle { tsBold, tsItalic };

class TTextPainter {
public:
    virtual ~TTextPainter() = default;
    // 8-bit text with the top-left of its line at (x, y); pixels outside clip stay.
    virtual void PaintText(TRgbImage& image, const TBox& clip, int x, int y, const std::string& text,
                         TTextStyle style, TRgb color) = 0;
};

// The painter of this platform; nullptr, with the reason in problem, when it
// has no font.
std::unique_ptr<TTextPainter> CreateTextPainter(std::string& problem);
