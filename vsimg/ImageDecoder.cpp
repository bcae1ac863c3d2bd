// The file is read whole by our code; stb_image then sees it through read
// callbacks that notice when it asks for bytes past the end. stb fills missing
// bytes with zeros and would report a truncated BMP or TGA as a good image, so
// such a read makes the decode fail. stb reads in two ways: it refills its own
// buffer (always the same address, the first read), where a short read is the
// normal end of the file and only an empty one is past it; and it reads runs
// of pixels straight into its own memory, which a valid file always fills.
#include "vsimg/ImageDecoder.h"
#include "vsimg/VsImg.h"
#include "vsimg/ZeroedAlloc.h"
#include <stb_image.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct TStbReader {
    const uint8_t* Data;
    size_t Size;
    size_t Position = 0;
    const char* RefillBuffer = nullptr;
    bool ReadPastEnd = false;
};

int ReaderRead(void* user, char* buffer, int size)
{
    auto* reader = static_cast<TStbReader*>(user);
    if (!reader->RefillBuffer)
        reader->RefillBuffer = buffer;
    size_t wanted = size > 0 ? static_cast<size_t>(size) : 0;
    size_t count = std::min(wanted, reader->Size - reader->Position);
    if (buffer == reader->RefillBuffer ? count == 0 : count < wanted)
        reader->ReadPastEnd = true;
    std::memcpy(buffer, reader->Data + reader->Position, count);
    reader->Position += count;
    return static_cast<int>(count);
}

void ReaderSkip(void* user, int count)
{
    auto* reader = static_cast<TStbReader*>(user);
    size_t left = reader->Size - reader->Position;
    if (count > 0)
        reader->Position += std::min(static_cast<size_t>(count), left);
}

int ReaderEof(void* user)
{
    auto* reader = static_cast<TStbReader*>(user);
    return reader->Position >= reader->Size;
}

const stbi_io_callbacks ReaderCallbacks = {ReaderRead, ReaderSkip, ReaderEof};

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

// stb delivers red, green, blue, alpha; Windows bitmaps want blue first.
void SwapRedAndBlue(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, pixels + 4 * i, 4);
        v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        std::memcpy(pixels + 4 * i, &v, 4);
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
    height = int(absHeight);
    int bitsPerChannel = stbi_is_16_bit_from_memory(data, static_cast<int>(size)) ? 16 : 8;

    TAllocationLimit limit(AllocationLimitFor(size, uint64_t(width), uint64_t(height)));
    TStbReader reader{data, size};
    int gotWidth = 0, gotHeight = 0, gotChannels = 0;
    std::unique_ptr<uint8_t, TPixelsFree> pixels(
        stbi_load_from_callbacks(&ReaderCallbacks, &reader, &gotWidth, &gotHeight, &gotChannels, 4));
    if (!pixels)
        return IsOutOfMemory() ? vimgOUT_OF_MEMORY : vimgCORRUPT;
    if (reader.ReadPastEnd || gotWidth != width || gotHeight != height)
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
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size > 0 ? size : 1]);
    if (!bytes)
        return vimgOUT_OF_MEMORY;
    if (std::fread(bytes.get(), 1, size, file.get()) != size)
        return vimgCANNOT_READ;
    file.reset();
    return DecodeImage(bytes.get(), size, image);
}
