// The portable exports: loading, measuring and releasing images. No exception
// leaves them; a failed allocation becomes an error value.
#include "vsimg/ImageTable.h"
#include "vsimg/VsImg.h"
#include <new>

// Gives C callers handles and error values in place of C++ objects and exceptions. Loading decodes
// into a new image and moves it into the shared table, and the handle that comes back is what the
// other two functions use to reach or remove it.
vimgHANDLE vimg_loadimg(const char* path, int32_t flags, int32_t* error)
{
    int32_t result = vimgOK;
    vimgHANDLE handle = 0;
    try {
        auto image = std::make_unique<TDecodedImage>();
        if (!path)
            result = vimgBAD_ARGUMENT;
        else
            result = LoadImageFile(path, *image);
        if (result == vimgOK) {
            // The table owns the image from here on. A handle of 0 becomes an error, so 0 is never
            // returned together with vimgOK.
            handle = LoadedImages().Add(std::move(image));
            if (handle == 0)
                result = vimgOUT_OF_MEMORY;
        }
    } catch (...) {
        result = vimgOUT_OF_MEMORY;
        handle = 0;
    }
    if (error)
        *error = result;
    return handle;
}

int32_t vimg_bitmap_info(vimgHANDLE image, uint16_t* width, uint16_t* height, uint32_t* sourceBits)
{
    // These zeros are what the caller receives when the handle is unknown.
    uint32_t w = 0, h = 0, bits = 0;
    bool found = false;
    try {
        found = LoadedImages().Use(image, [&](const TDecodedImage& decoded) {
            w = decoded.Width;
            h = decoded.Height;
            bits = decoded.SourceBits;
        });
    } catch (...) {
        found = false;
    }
    if (width)
        *width = uint16_t(w);
    if (height)
        *height = uint16_t(h);
    if (sourceBits)
        *sourceBits = bits;
    return found ? vimgOK : vimgBAD_HANDLE;
}

void vimg_free_image(vimgHANDLE image)
{
    try {
        LoadedImages().Remove(image);
    } catch (...) {
    }
}
