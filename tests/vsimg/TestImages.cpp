#include "tests/vsimg/TestImages.h"
#include "tests/common/TempFolder.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

const uint32_t QuadrantColours[4] = {0xC81E1E, 0x1EC81E, 0x1E1EC8, 0x808080};

uint32_t TTestPicture::Rgb(int x, int y) const
{
    const uint8_t* p = &Pixels[(size_t(y) * Width + x) * Channels];
    if (Channels == 1)
        return uint32_t(p[0]) * 0x010101u;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TTestPicture PatternPicture(int width, int height, int channels)
{
    TTestPicture picture{width, height, channels, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            picture.Pixels.push_back(uint8_t(x * 13 + y * 7));
            if (channels == 1)
                continue;
            picture.Pixels.push_back(uint8_t((x * 3) ^ (y * 29)));
            picture.Pixels.push_back(uint8_t((x + y) * 11 + 5));
            if (channels == 4)
                picture.Pixels.push_back(uint8_t(255 - x - y));
        }
    return picture;
}

TTestPicture QuadrantPicture(int width, int height)
{
    TTestPicture picture{width, height, 3, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t c = QuadrantColours[(y >= height / 2) * 2 + (x >= width / 2)];
            picture.Pixels.push_back(uint8_t(c >> 16));
            picture.Pixels.push_back(uint8_t(c >> 8));
            picture.Pixels.push_back(uint8_t(c));
        }
    return picture;
}

namespace {

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutBE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

}

std::vector<uint8_t> EncodePicture(const TTestPicture& picture, TImageFormat format, int jpegQuality)
{
    std::vector<uint8_t> out;
    const int w = picture.Width, h = picture.Height, n = picture.Channels;
    const void* pixels = picture.Pixels.data();
    switch (format) {
    case TImageFormat::Bmp: stbi_write_bmp_to_func(AppendBytes, &out, w, h, n, pixels); break;
    case TImageFormat::Tga:
        stbi_write_tga_with_rle = 0;
        stbi_write_tga_to_func(AppendBytes, &out, w, h, n, pixels);
        break;
    case TImageFormat::Jpeg: stbi_write_jpg_to_func(AppendBytes, &out, w, h, n, pixels, jpegQuality); break;
    case TImageFormat::Png: stbi_write_png_to_func(AppendBytes, &out, w, h, n, pixels, w * n); break;
    }
    return out;
}

const char* FormatExtension(TImageFormat format)
{
    static const char* const extensions[] = {".bmp", ".tga", ".jpg", ".png"};
    return extensions[int(format)];
}

const char* FormatName(TImageFormat format)
{
    static const char* const names[] = {"Bmp", "Tga", "Jpeg", "Png"};
    return names[int(format)];
}

// File header (14 bytes) and BITMAPINFOHEADER (40 bytes), 24 bits, no compression.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height)
{
    std::vector<uint8_t> out = {'B', 'M'};
    PutLE(out, 54, 4);  // file size: the headers alone
    PutLE(out, 0, 4);   // reserved
    PutLE(out, 54, 4);  // offset of the pixels
    PutLE(out, 40, 4);  // header size
    PutLE(out, uint32_t(width), 4);
    PutLE(out, uint32_t(height), 4);
    PutLE(out, 1, 2);   // planes
    PutLE(out, 24, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i)
        PutLE(out, 0, 4);  // compression, image size, resolutions, colours
    return out;
}

// 18 bytes: no id, no colour map, uncompressed true colour, 24 bits, top-left origin.
std::vector<uint8_t> TgaHeader(uint16_t width, uint16_t height)
{
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0};
    PutLE(out, 0, 2);  // x origin
    PutLE(out, 0, 2);  // y origin
    PutLE(out, width, 2);
    PutLE(out, height, 2);
    out.push_back(24);
    out.push_back(0x20);
    return out;
}

// Signature and IHDR chunk; the CRC is left zero.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutBE(out, 13, 4);
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    PutBE(out, width, 4);
    PutBE(out, height, 4);
    out.insert(out.end(), {bitDepth, colourType, 0, 0, 0});
    PutBE(out, 0, 4);
    return out;
}

std::vector<uint8_t> PngFile(uint32_t width, uint32_t height, const std::vector<uint8_t>& scanlines,
                             uint8_t bitDepth, uint8_t colourType)
{
    std::vector<uint8_t> out = PngHeader(width, height, bitDepth, colourType);
    int packedSize = 0;
    unsigned char* packed = stbi_zlib_compress(const_cast<uint8_t*>(scanlines.data()), int(scanlines.size()),
                                               &packedSize, 8);
    PutBE(out, uint32_t(packedSize), 4);
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.insert(out.end(), packed, packed + packedSize);
    PutBE(out, 0, 4);
    STBIW_FREE(packed);
    PutBE(out, 0, 4);
    out.insert(out.end(), {'I', 'E', 'N', 'D'});
    PutBE(out, 0, 4);
    return out;
}

std::vector<uint8_t> EncodeWidePng(const TTestPicture& picture)
{
    std::vector<uint8_t> scanlines;
    for (int y = 0; y < picture.Height; ++y) {
        scanlines.push_back(0);  // no filter
        for (int x = 0; x < picture.Width; ++x)
            for (int c = 0; c < 3; ++c) {
                uint8_t high = picture.Pixels[(size_t(y) * picture.Width + x) * 3 + c];
                scanlines.insert(scanlines.end(), {high, uint8_t(~high)});
            }
    }
    return PngFile(uint32_t(picture.Width), uint32_t(picture.Height), scanlines, 16, 2);
}

std::vector<uint8_t> EncodePalettedBmp(const TTestPicture& picture)
{
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indexes;
    for (int i = 0; i < picture.Width * picture.Height; ++i) {
        uint32_t rgb = picture.Rgb(i % picture.Width, i / picture.Width);
        auto found = std::find(palette.begin(), palette.end(), rgb);
        if (found == palette.end())
            found = palette.insert(palette.end(), rgb);
        indexes.push_back(uint8_t(found - palette.begin()));
    }
    const uint32_t rowBytes = (uint32_t(picture.Width) + 3) & ~3u;
    const uint32_t offset = 54 + 4 * uint32_t(palette.size());
    std::vector<uint8_t> out = {'B', 'M'};
    PutLE(out, offset + rowBytes * uint32_t(picture.Height), 4);
    PutLE(out, 0, 4);
    PutLE(out, offset, 4);
    PutLE(out, 40, 4);
    PutLE(out, uint32_t(picture.Width), 4);
    PutLE(out, uint32_t(picture.Height), 4);  // bottom row first
    PutLE(out, 1, 2);
    PutLE(out, 8, 2);
    PutLE(out, 0, 4);  // no compression
    PutLE(out, rowBytes * uint32_t(picture.Height), 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    PutLE(out, uint32_t(palette.size()), 4);  // colours used
    PutLE(out, 0, 4);
    for (uint32_t rgb : palette)
        PutLE(out, rgb, 4);  // blue, green, red, reserved
    for (int y = picture.Height - 1; y >= 0; --y) {
        auto row = indexes.begin() + ptrdiff_t(y) * picture.Width;
        out.insert(out.end(), row, row + picture.Width);
        out.resize(out.size() + (rowBytes - uint32_t(picture.Width)), 0);
    }
    return out;
}

// Start of image and a baseline frame header with three components.
std::vector<uint8_t> JpegHeader(uint16_t width, uint16_t height)
{
    std::vector<uint8_t> out = {0xFF, 0xD8, 0xFF, 0xC0};
    PutBE(out, 17, 2);  // segment length
    out.push_back(8);   // bits per sample
    PutBE(out, height, 2);
    PutBE(out, width, 2);
    out.push_back(3);
    for (uint8_t id = 1; id <= 3; ++id)
        out.insert(out.end(), {id, 0x11, 0});
    return out;
}

std::string TestFolder()
{
    static const TTempFolder folder("vsimg");
    return folder.Native().string();
}

std::string WriteTestFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::string path = (std::filesystem::path(TestFolder()) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}
