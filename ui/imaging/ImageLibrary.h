// The image library VSIMG32L.DLL as the module reaches it: its four functions
// behind one replaceable object, so that tests can put a double in its place.
// The library is loaded when an image is first needed; without it every load
// fails and nothing is drawn.
#pragma once
#include "vsimg/VsImg.h"

#include <cstdint>
#include <stdexcept>

class TImageLibrary {
public:
    virtual ~TImageLibrary() = default;
    // vimg_loadimg(path, 0, &error); the caller sets error to 0 first.
    virtual vimgHANDLE LoadImg(const char* path, int32_t& error) = 0;
    // vimg_bitmap_info; the further value it fills is not needed.
    virtual void BitmapInfo(vimgHANDLE image, uint16_t& width, uint16_t& height) = 0;
    // vimg_display(image, window, dc, x, y, width, height, -1, -1).
    virtual void Display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                         int32_t height) = 0;
    virtual void FreeImage(vimgHANDLE image) = 0;
};

// What stands in for a library that cannot be loaded: no image at all.
class TMissingImageLibrary : public TImageLibrary {
public:
    vimgHANDLE LoadImg(const char* path, int32_t& error) override;
    void BitmapInfo(vimgHANDLE image, uint16_t& width, uint16_t& height) override;
    void Display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                 int32_t height) override;
    void FreeImage(vimgHANDLE image) override;
};

// The error value of every load while the library is missing.
constexpr int32_t ImageLibraryMissing = -1;

// A fault inside the library (or an entry point it lacks) ends the call with this.
class EImageLibraryFault : public std::runtime_error {
public:
    EImageLibraryFault() : std::runtime_error("The image library VSIMG32L.DLL failed.") {}
};

// The library in use: VSIMG32L.DLL on Windows (or the missing one when it
// cannot be loaded), the missing one in native builds.
TImageLibrary& ImageLibrary();
// For tests: the library to use instead; nullptr puts the default back.
void SetImageLibrary(TImageLibrary* library);

// The default of this platform; the binding defines it.
TImageLibrary& DefaultImageLibrary();
