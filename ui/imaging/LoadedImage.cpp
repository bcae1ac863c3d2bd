#include "ui/imaging/LoadedImage.h"

#include <utility>

TLoadedImage::~TLoadedImage()
{
    Release();
}

TLoadedImage::TLoadedImage(TLoadedImage&& other) noexcept
    : FLibrary(other.FLibrary), FHandle(std::exchange(other.FHandle, 0))
{
}

TLoadedImage& TLoadedImage::operator=(TLoadedImage&& other) noexcept
{
    if (this != &other) {
        Release();
        FLibrary = other.FLibrary;
        FHandle = std::exchange(other.FHandle, 0);
    }
    return *this;
}

TLoadedImage TLoadedImage::Load(const std::string& path)
{
    int32_t error = 0;
    return Load(path, error);
}

TLoadedImage TLoadedImage::Load(const std::string& path, int32_t& error)
{
    TImageLibrary& library = ImageLibrary();
    error = 0;
    const vimgHANDLE handle = library.LoadImg(path.c_str(), error);
    // Owned from here on, so that it is released on every way out.
    TLoadedImage image(library, handle > 0 ? handle : 0);
    if (error != 0)
        image.Release();
    return image;
}

void TLoadedImage::Release() noexcept
{
    const vimgHANDLE handle = std::exchange(FHandle, 0);
    if (handle <= 0)
        return;
    try {
        FLibrary->FreeImage(handle);
    } catch (...) {
        // A library that faults while freeing leaves nothing to undo.
    }
}

TImageSize TLoadedImage::Size() const
{
    if (IsEmpty())
        return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint16_t width = 0, height = 0;
        FLibrary->BitmapInfo(FHandle, width, height);
        if (width != 0 && height != 0)
            return {width, height};
    }
    return {1, 1};
}

void TLoadedImage::Display(void* window, void* dc, int x, int y, int width, int height) const
{
    if (!IsEmpty())
        FLibrary->Display(FHandle, window, dc, x, y, width, height);
}
