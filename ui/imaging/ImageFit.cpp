#include "ui/imaging/ImageFit.h"

#include <algorithm>
#include <cmath>

namespace {

// round(side * numerator / denominator), the quotient in floating point.
int ScaledSide(int side, int numerator, int denominator)
{
    return static_cast<int>(std::nearbyint(double(side) * numerator / denominator));
}

}  // namespace

TImageRect FitImage(int boxWidth, int boxHeight, int imageWidth, int imageHeight)
{
    const int w = std::max(imageWidth, 1), h = std::max(imageHeight, 1);
    TImageRect fit;
    // Fill the box's shorter side first; if the image then overflows the
    // other side, fill that one instead.
    if (boxHeight < boxWidth) {
        fit.Height = boxHeight;
        fit.Width = ScaledSide(boxHeight, w, h);
        if (fit.Width > boxWidth) {
            fit.Width = boxWidth;
            fit.Height = ScaledSide(boxWidth, h, w);
        }
    } else {
        fit.Width = boxWidth;
        fit.Height = ScaledSide(boxWidth, h, w);
        if (fit.Height > boxHeight) {
            fit.Height = boxHeight;
            fit.Width = ScaledSide(boxHeight, w, h);
        }
    }
    fit.X = (boxWidth - fit.Width) / 2;
    fit.Y = (boxHeight - fit.Height) / 2;
    return fit;
}
