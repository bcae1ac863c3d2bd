// Fuzz target: any bytes through the image decoder. A decode either fails with
// an error value or yields an image within the limits, never a crash or a
// read of memory it does not own (ASan and UBSan watch).
#include "vsimg/ImageDecoder.h"
#include "vsimg/VsImg.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TDecodedImage image;
    int32_t error = DecodeImage(data, size, image);
    if (error == vimgOK) {
        bool sane = image.Pixels && image.Width > 0 && image.Height > 0 && image.Width <= MaxImageSide &&
                    image.Height <= MaxImageSide && uint64_t(image.Width) * image.Height <= MaxImagePixels;
        if (!sane)
            std::abort();
        // Touch the last pixel: the buffer must hold all of them.
        volatile uint8_t last = image.Pixels.get()[(size_t(image.Width) * image.Height - 1) * 4 + 3];
        (void)last;
    } else if (image.Pixels) {
        std::abort();
    }
    return 0;
}
