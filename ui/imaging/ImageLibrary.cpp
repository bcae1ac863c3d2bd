#include "ui/imaging/ImageLibrary.h"

namespace {

TImageLibrary* Replacement = nullptr;

}  // namespace

vimgHANDLE TMissingImageLibrary::LoadImg(const char*, int32_t& error)
{
    error = ImageLibraryMissing;
    return 0;
}

void TMissingImageLibrary::BitmapInfo(vimgHANDLE, uint16_t& width, uint16_t& height)
{
    width = 0;
    height = 0;
}

void TMissingImageLibrary::Display(vimgHANDLE, void*, void*, int32_t, int32_t, int32_t, int32_t) {}

void TMissingImageLibrary::FreeImage(vimgHANDLE) {}

TImageLibrary& ImageLibrary()
{
    return Replacement ? *Replacement : DefaultImageLibrary();
}

void SetImageLibrary(TImageLibrary* library)
{
    Replacement = library;
}
