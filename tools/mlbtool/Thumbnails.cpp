#include "Thumbnails.h"

#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {
constexpr size_t MaxNameChars = 64;

bool SafeInFileName(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.' || c == '(' || c == ')';
}

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::string ThumbnailFileName(int index, const std::string& name)
{
    std::string safe;
    for (unsigned char c : name.substr(0, MaxNameChars))
        safe += SafeInFileName(c) ? static_cast<char>(c) : '_';
    // Windows drops trailing dots and spaces from file names.
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' '))
        safe.back() = '_';
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d", index);
    return std::string(prefix) + (safe.empty() ? "" : "_" + safe) + ".png";
}

std::vector<uint8_t> ThumbnailPng(const TTfLibMaterial& material)
{
    uint8_t rgb[ThumbSize * ThumbSize * 3];
    uint8_t* out = rgb;
    for (uint16_t pixel : material.FImage) {
        uint32_t channels = Unpack565(pixel);
        *out++ = static_cast<uint8_t>(channels);
        *out++ = static_cast<uint8_t>(channels >> 8);
        *out++ = static_cast<uint8_t>(channels >> 16);
    }
    return EncodePng(ThumbSize, ThumbSize, rgb);
}

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgb)
{
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb, width * 3))
        png.clear();
    return png;
}
