// Test images for the image library: patterns written in each format with
// stb_image_write, and headers assembled byte by byte from the file layouts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class TImageFormat { Bmp, Tga, Jpeg, Png };

// Width * Height pixels of Channels bytes (red, green, blue[, alpha]; or one
// grey byte), top row first.
struct TTestPicture {
    int Width = 0;
    int Height = 0;
    int Channels = 3;
    std::vector<uint8_t> Pixels;
    uint32_t Rgb(int x, int y) const;  // 0xRRGGBB
};

// Every pixel different from its neighbours, so a shifted or flipped copy shows.
TTestPicture PatternPicture(int width, int height, int channels);
// Four flat quadrants (red, green, blue, grey): survives scaling and JPEG.
TTestPicture QuadrantPicture(int width, int height);
extern const uint32_t QuadrantColours[4];  // top left, top right, bottom left, bottom right

std::vector<uint8_t> EncodePicture(const TTestPicture& picture, TImageFormat format, int jpegQuality = 100);
// Files of a three-channel picture that stb_image_write cannot make: a PNG of
// 16 bits a channel whose high bytes are the picture's (the low bytes differ),
// and a BMP of 8-bit indexes into a palette of its colours (256 at most).
std::vector<uint8_t> EncodeWidePng(const TTestPicture& picture);
std::vector<uint8_t> EncodePalettedBmp(const TTestPicture& picture);
const char* FormatExtension(TImageFormat format);
const char* FormatName(TImageFormat format);

// Headers that claim a size and hold no pixels.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height);
std::vector<uint8_t> TgaHeader(uint16_t width, uint16_t height);
// PNG: 8-bit RGB unless told otherwise.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint8_t bitDepth = 8, uint8_t colourType = 2);
std::vector<uint8_t> JpegHeader(uint16_t width, uint16_t height);
// An 8-bit RGB PNG (unless told otherwise) whose one IDAT chunk holds
// `scanlines` (filter byte and pixels of each row) compressed; the CRCs are left zero.
std::vector<uint8_t> PngFile(uint32_t width, uint32_t height, const std::vector<uint8_t>& scanlines,
                             uint8_t bitDepth = 8, uint8_t colourType = 2);

// A fresh folder for the program's files, removed when it ends.
std::string TestFolder();
std::string WriteTestFile(const std::string& name, const std::vector<uint8_t>& bytes);
