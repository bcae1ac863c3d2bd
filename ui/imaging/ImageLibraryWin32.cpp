// VSIMG32L.DLL through its delay-load import library: the module starts
// without it, and the first image call maps it. Whether it is there is asked
// once, with LoadLibraryA by the same name and search the delay-load helper
// uses, so that a missing library never reaches a thunk (which would raise a
// structured exception). The helper's own check, __HrLoadAllImportsForDll,
// cannot be used: GNU ld leaves the PE header's delay-import directory empty.
// The library stays loaded for the life of the process.
//
// Each call runs in the guard of the host calls: a fault inside the library,
// or an entry point the file lacks, becomes EImageLibraryFault.
#include "host/HostGuard.h"
#include "ui/imaging/ImageLibrary.h"

#include <windows.h>

namespace {

template <typename Call>
void CallLibrary(Call&& call)
{
    if (!GuardedHostCall(call))
        throw EImageLibraryFault();
}

class TVsImgLibrary : public TImageLibrary {
public:
    vimgHANDLE LoadImg(const char* path, int32_t& error) override
    {
        vimgHANDLE image = 0;
        CallLibrary([&] { image = vimg_loadimg(path, 0, &error); });
        return image;
    }

    void BitmapInfo(vimgHANDLE image, uint16_t& width, uint16_t& height) override
    {
        uint32_t ignored = 0;
        CallLibrary([&] { vimg_bitmap_info(image, &width, &height, &ignored); });
    }

    void Display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                 int32_t height) override
    {
        CallLibrary([&] { vimg_display(image, window, dc, x, y, width, height, -1, -1); });
    }

    void FreeImage(vimgHANDLE image) override
    {
        CallLibrary([&] { vimg_free_image(image); });
    }
};

}  // namespace

// Never destroyed: images may still be released while the module unloads.
TImageLibrary& DefaultImageLibrary()
{
    static TImageLibrary* const chosen =
        LoadLibraryA("VSIMG32L.DLL") ? static_cast<TImageLibrary*>(new TVsImgLibrary) : new TMissingImageLibrary;
    return *chosen;
}
