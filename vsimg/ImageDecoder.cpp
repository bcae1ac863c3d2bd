// The file is read whole by our code. Its header is measured against the
// limits before stb reserves anything; stb then decodes the bytes in place,
// under a cap on any one block, and the pixels it returns are kept.
#include "vsimg/ImageDecoder.h"
#include "vsimg/StbImage.h"
#include "vsimg/VsImg.h"
#include "vsimg/ZeroedAlloc.h"
#include <stb_image.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool WithinLimits(uint64_t width, uint64_t height)
{
    return width <= MaxImageSide && height <= MaxImageSide && width * height <= MaxImagePixels;
}

// No single block of a decode needs more than the file (stb's chunk buffer may
// double it) or eight bytes a pixel (16-bit channels, four of them) plus a
// filter byte a row; a block beyond that can only come from damaged data.
size_t AllocationLimitFor(size_t fileSize, uint64_t width, uint64_t height)
{
    constexpr uint64_t Slack = 1u << 20;
    uint64_t limit = std::max<uint64_t>(2 * uint64_t(fileSize), width * height * 8 + height) + Slack;
    return limit < SIZE_MAX ? static_cast<size_t>(limit) : SIZE_MAX;
}

uint32_t SwapRedAndBlue(uint32_t pixel)
{
    return (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
}

// stb delivers red, green, blue, alpha; Windows bitmaps want blue first. Four
// pixels a step, so that the compiler turns the loop into vector code at -O2;
// a loop over single pixels stays scalar and shows in the TGA benchmark.
void SwapRedAndBlue(uint8_t* pixels, size_t count)
{
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t block[4];
        std::memcpy(block, pixels + 4 * i, sizeof block);
        for (uint32_t& pixel : block)
            pixel = SwapRedAndBlue(pixel);
        std::memcpy(pixels + 4 * i, block, sizeof block);
    }
    for (; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * i, 4);
        pixel = SwapRedAndBlue(pixel);
        std::memcpy(pixels + 4 * i, &pixel, 4);
    }
}

bool IsOutOfMemory()
{
    const char* reason = stbi_failure_reason();
    return reason && std::strcmp(reason, "outofmem") == 0;
}

}

void TPixelsFree::operator()(uint8_t* pixels) const
{
    stbi_image_free(pixels);
}

int32_t DecodeImage(const uint8_t* data, size_t size, TDecodedImage& image)
{
    if (!data && size > 0)
        return vimgBAD_ARGUMENT;
    if (size > uint64_t(INT32_MAX))
        return vimgCANNOT_READ;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels))
        return vimgUNKNOWN_FORMAT;
    // A BMP stored top row first reports a negative height here.
    uint64_t absHeight = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
    if (width <= 0 || absHeight == 0)
        return vimgCORRUPT;
    if (!WithinLimits(uint64_t(width), absHeight))
        return vimgTOO_LARGE;
    // A header that claims more pixels than the file could hold is damage:
    // refused here, before stb reserves the pixels and decodes zeros.
    if (uint64_t(width) * absHeight > uint64_t(size) * MaxPixelsPerFileByte)
        return vimgCORRUPT;
    height = int(absHeight);
    int bitsPerChannel = stbi_is_16_bit_from_memory(data, static_cast<int>(size)) ? 16 : 8;

    TAllocationLimit limit(AllocationLimitFor(size, uint64_t(width), uint64_t(height)));
    int gotWidth = 0, gotHeight = 0, gotChannels = 0;
    bool readPastEnd = false;
    std::unique_ptr<uint8_t, TPixelsFree> pixels(StbLoadWatchingEnd(data, static_cast<int>(size), &gotWidth,
                                                                    &gotHeight, &gotChannels, 4, readPastEnd));
    if (!pixels)
        return IsOutOfMemory() && !limit.Exceeded() ? vimgOUT_OF_MEMORY : vimgCORRUPT;
    if (readPastEnd || gotWidth != width || gotHeight != height)
        return vimgCORRUPT;

    SwapRedAndBlue(pixels.get(), size_t(width) * size_t(height));
    image.Width = uint32_t(width);
    image.Height = uint32_t(height);
    image.SourceBits = uint32_t(channels * bitsPerChannel);
    image.Pixels = std::move(pixels);
    return vimgOK;
}

int32_t LoadImageFile(const std::string& path, TDecodedImage& image)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return vimgCANNOT_OPEN;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return vimgCANNOT_READ;
    long length = std::ftell(file.get());
    if (length < 0 || uint64_t(length) > MaxImageFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return vimgCANNOT_READ;
    size_t size = static_cast<size_t>(length);
    // Zeroed before reading: under Wine, reading a file into pages never touched
    // takes longer than zeroing them first (measured by bench/vsimg).
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size > 0 ? size : 1]());
    if (!bytes)
        return vimgOUT_OF_MEMORY;
    if (std::fread(bytes.get(), 1, size, file.get()) != size)
        return vimgCANNOT_READ;
    file.reset();
    return DecodeImage(bytes.get(), size, image);
}
