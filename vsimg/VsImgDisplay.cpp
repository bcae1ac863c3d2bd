// The Windows half: drawing a loaded image into a device context. The pixels
// are kept as a top-down 32-bit DIB, so StretchDIBits draws them as they are
// (opaque: GDI ignores the fourth byte of a BI_RGB pixel);
// HALFTONE averages the source pixels that meet in one target pixel, which
// keeps shrunken textures legible. The device context's stretch mode and brush
// origin are put back afterwards.
#include "vsimg/ImageTable.h"
#include "vsimg/VsImg.h"
#include <windows.h>

namespace {

bool DrawImage(const TDecodedImage& image, HDC dc, int x, int y, int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = LONG(image.Width);
    info.bmiHeader.biHeight = -LONG(image.Height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin = {};
    // HALFTONE needs the brush origin set after the mode is chosen.
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    int lines = StretchDIBits(dc, x, y, width, height, 0, 0, int(image.Width), int(image.Height),
                              image.Pixels.get(), &info, DIB_RGB_COLORS, SRCCOPY);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    if (oldMode != 0)
        SetStretchBltMode(dc, oldMode);
    return lines != 0 && lines != int(GDI_ERROR);
}

}

int32_t vimg_display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                     int32_t height, int32_t reserved1, int32_t reserved2)
{
    if (!dc)
        return vimgBAD_ARGUMENT;
    try {
        bool drawn = true;
        bool found = LoadedImages().Use(image, [&](const TDecodedImage& decoded) {
            if (width > 0 && height > 0)
                drawn = DrawImage(decoded, static_cast<HDC>(dc), x, y, width, height);
        });
        if (!found)
            return vimgBAD_HANDLE;
        return drawn ? vimgOK : vimgDRAW_FAILED;
    } catch (...) {
        return vimgOUT_OF_MEMORY;
    }
}
