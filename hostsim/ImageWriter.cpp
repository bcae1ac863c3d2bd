/*
 * Picks one of stb_image_write's encoders by the last four characters of the path and hands it the
 * picture's RGB pixels.
 */
#include "hostsim/ImageWriter.h"

// The writer's functions stay private to this file, so other programs that
// compile their own copy link beside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

bool WriteImageFile(const std::string& path, const TRgbImage& p)
{
    if (p.Empty())
        return false;
    // The match is case-sensitive: "a.PNG" fits no branch and gives false, as does a path shorter
    // than four characters.
    const std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    const char* file = path.c_str();
    // The row stride of Width * 3 bytes means rows must lie one after another without padding.
    if (extension == ".png")
        return stbi_write_png(file, p.Width, p.Height, 3, p.Pixels.data(), p.Width * 3) != 0;
    if (extension == ".bmp")
        return stbi_write_bmp(file, p.Width, p.Height, 3, p.Pixels.data()) != 0;
    if (extension == ".tga")
        return stbi_write_tga(file, p.Width, p.Height, 3, p.Pixels.data()) != 0;
    if (extension == ".jpg")
        return stbi_write_jpg(file, p.Width, p.Height, 3, p.Pixels.data(), 90) != 0;
    return false;
}
