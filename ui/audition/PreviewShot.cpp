#include "ui/audition/PreviewShot.h"

#include <cstring>

bool SameShot(const TPixelView& a, const TPixelView& b)
{
    if (a.Width != b.Width || a.Height != b.Height)
        return false;
    if (a.Width < 2)
        return true;
    const size_t compared = static_cast<size_t>(a.Width - 1) * 3;
    for (int y = 0; y < a.Height; ++y)
        if (std::memcmp(a.Row(y), b.Row(y), compared) != 0)
            return false;
    return true;
}
