/*
 * Loads picture files into RGB images and remembers the result for each name. Find tries the name
 * as given, then its bare file name in each search folder, in order. The outcome is cached either
 * way, so a file that turns up after a failed search is noticed only once SetSearchFolders has
 * cleared the cache.
 */
#include "hostsim/PreviewImages.h"

#include <fstream>
#include <iterator>

// The decoder's functions stay private to this file, so other programs that
// compile their own copy link beside it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

const int MaxImageSide = 8192;

// Material names are Windows paths; the native build reads them as POSIX paths.
std::string DiskName(std::string path)
{
#ifndef _WIN32
    for (char& c : path)
        if (c == '\\')
            c = '/';
#endif
    return path;
}

// Both "C:\maps\oak.tga" and "C:oak.tga" give "oak.tga".
std::string BareName(const std::string& name)
{
    size_t cut = name.find_last_of("\\/:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

bool LoadImageFile(const std::string& path, TRgbImage& image)
{
    std::ifstream file(DiskName(path), std::ios::binary);
    if (!file)
        return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() > 0x7fffffff)
        return false;
    int w = 0, h = 0, channels = 0;
    const int size = static_cast<int>(bytes.size());
    // The header is checked before decoding, so an oversized picture is refused before memory for
    // its pixels is needed.
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels) || w <= 0 || h <= 0 || w > MaxImageSide ||
        h > MaxImageSide)
        return false;
    // The final 3 asks for RGB whatever the file holds, so grey and alpha pictures also fill three
    // bytes a pixel.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 3);
    if (!pixels)
        return false;
    image = TRgbImage(w, h);
    std::copy(pixels, pixels + image.Pixels.size(), image.Pixels.begin());
    stbi_image_free(pixels);
    return true;
}

void TPreviewImages::SetSearchFolders(std::vector<std::string> folders)
{
    FFolders = std::move(folders);
    FCache.clear();
}

const TRgbImage* TPreviewImages::Find(const std::string& name)
{
    if (name.empty())
        return nullptr;
    auto cached = FCache.find(name);
    if (cached == FCache.end()) {
        TRgbImage image;
        if (!LoadImageFile(name, image))
            for (const std::string& folder : FFolders)
                if (LoadImageFile(folder + BareName(name), image))
                    break;
        cached = FCache.emplace(name, std::move(image)).first;
    }
    // Map entries do not move when others are added, so the pointer stays valid until
    // SetSearchFolders clears the cache.
    return cached->second.Empty() ? nullptr : &cached->second;
}
