// Decoding of BMP, TGA, JPEG and PNG files into 32-bit BGRA pixels, top row
// first, with the size limits that keep damaged headers from reserving memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

constexpr uint32_t MaxImageSide = 16384;
constexpr uint64_t MaxImagePixels = 64ull << 20;
// The densest any of the four formats can pack pixels: a 1-bit PNG at
// deflate's best ratio (1032 to 1) holds 8256 pixels a byte; JPEG needs a bit
// for every 64 pixels and a TGA run a byte for 128.
constexpr uint64_t MaxPixelsPerFileByte = 8256;
// An uncompressed image at the pixel limit, plus room for headers and palettes.
constexpr uint64_t MaxImageFileBytes = MaxImagePixels * 4 + (16u << 20);

struct TPixelsFree {
    void operator()(uint8_t* pixels) const;
};

// One decoded image: Width * Height pixels of 4 bytes (blue, green, red, alpha).
struct TDecodedImage {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t SourceBits = 0;
    std::unique_ptr<uint8_t, TPixelsFree> Pixels;
};

// Both return a vimg error value (vimgOK on success) and fill `image` only on success.
int32_t DecodeImage(const uint8_t* data, size_t size, TDecodedImage& image);
int32_t LoadImageFile(const std::string& path, TDecodedImage& image);
