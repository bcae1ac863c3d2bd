// One image loaded through the image library, owned: it is released, by the
// library that loaded it, when the owner lets it go. Both image windows hold
// their image in one of these.
#pragma once
#include "ui/imaging/ImageLibrary.h"

#include <string>

struct TImageSize {
    int Width = 0, Height = 0;
};

class TLoadedImage {
public:
    TLoadedImage() = default;  // no image
    ~TLoadedImage();
    TLoadedImage(TLoadedImage&& other) noexcept;
    TLoadedImage& operator=(TLoadedImage&& other) noexcept;
    TLoadedImage(const TLoadedImage&) = delete;
    TLoadedImage& operator=(const TLoadedImage&) = delete;

    // Loads an image file. A non-zero error value means failure: a handle
    // that came back anyway is released and the result holds no image, as it
    // does for a handle of 0 (or below). A fault inside the library raises
    // EImageLibraryFault.
    static TLoadedImage Load(const std::string& path);
    // The same, handing back the library's error value (0: no failure; the
    // image may still be empty when the library gave a handle of 0).
    static TLoadedImage Load(const std::string& path, int32_t& error);

    bool IsEmpty() const { return FHandle == 0; }
    vimgHANDLE Handle() const { return FHandle; }
    // Releases the image (only a positive handle is ever held); empty afterwards.
    void Release() noexcept;

    // The image's width and height in pixels. The library may answer 0 for
    // either: it is asked once more, and then the image counts as 1 by 1.
    // An empty image has the size 0 by 0.
    TImageSize Size() const;
    // Draws the whole image scaled into the rectangle (x, y, width, height) of
    // the device context; `window` is the calling window. An empty image draws nothing.
    void Display(void* window, void* dc, int x, int y, int width, int height) const;

private:
    TLoadedImage(TImageLibrary& library, vimgHANDLE handle) : FLibrary(&library), FHandle(handle) {}

    TImageLibrary* FLibrary = nullptr;
    vimgHANDLE FHandle = 0;
};
