#include "matlib/Thumbnail.h"

#include <cstring>

#include "rtl/MemoryLimit.h"
#include "rtl/Streams.h"

namespace {
const uint16_t BlackPixels[ThumbPixels] = {};

std::unique_ptr<uint16_t[]> NewPixels()
{
    return std::make_unique<uint16_t[]>(ThumbPixels);
}
}  // namespace

void ThumbnailFromFileBytes(const uint8_t* bytes, uint16_t* pixels)
{
    for (int i = 0; i < ThumbPixels; ++i, bytes += 4)
        pixels[i] = Pack565(bytes[0], bytes[1], bytes[2]);
}

void ThumbnailToFileBytes(const uint16_t* pixels, uint8_t* bytes)
{
    for (int i = 0; i < ThumbPixels; ++i, bytes += 4) {
        uint32_t rgb = Unpack565(pixels[i]);
        bytes[0] = static_cast<uint8_t>(rgb);
        bytes[1] = static_cast<uint8_t>(rgb >> 8);
        bytes[2] = static_cast<uint8_t>(rgb >> 16);
        bytes[3] = 0;
    }
}

EThumbnailFileChanged::EThumbnailFileChanged(const std::string& path)
    : std::runtime_error("The library file \"" + path + "\" was changed by another program since it was loaded.")
{
}

TThumbnailReader::TThumbnailReader(const TThumbnailFile& file) : FFile(file)
{
    if (!file.AsLocated())
        throw EThumbnailFileChanged(file.Path);
    try {
        FStream = std::make_unique<TFileStream>(file.Path, TFileMode::fmOpenRead);
    } catch (const EStreamError&) {
        throw EThumbnailFileChanged(file.Path);  // gone or locked between the look and the opening
    }
}

TThumbnailReader::~TThumbnailReader() = default;

void TThumbnailReader::Read(int64_t place, uint16_t* pixels)
{
    uint8_t bytes[ThumbFileBytes];
    try {
        FStream->SetPosition(place);
        FStream->ReadBuffer(bytes, sizeof bytes);
    } catch (const EStreamError&) {
        throw EThumbnailFileChanged(FFile.Path);
    }
    ThumbnailFromFileBytes(bytes, pixels);
}

TThumbnail::TThumbnail(const TThumbnail& other)
{
    *this = other;
}

TThumbnail& TThumbnail::operator=(const TThumbnail& other)
{
    if (this == &other)
        return *this;
    const uint16_t* pixels = other.data();
    if (pixels == BlackPixels) {
        FPixels.reset();
    } else {
        if (!FPixels)
            FPixels = NewPixels();
        std::memcpy(FPixels.get(), pixels, ThumbBytes);
    }
    FFile.reset();
    FPlace = 0;
    return *this;
}

const uint16_t* TThumbnail::data() const
{
    if (FPixels)
        return FPixels.get();
    if (!FFile)
        return BlackPixels;
    TThumbnailReader reader(*FFile);
    std::unique_ptr<uint16_t[]> pixels = ReadPixels(reader);
    if (!reader.StillAsLocated())
        throw EThumbnailFileChanged(FFile->Path);
    // Read once, the pixels stay: reading them is not a change of the thumbnail.
    FPixels = std::move(pixels);
    FFile.reset();
    return FPixels.get();
}

uint16_t* TThumbnail::data()
{
    if (!FPixels && !FFile)
        FPixels = NewPixels();
    return const_cast<uint16_t*>(static_cast<const TThumbnail&>(*this).data());
}

void TThumbnail::Locate(std::shared_ptr<const TThumbnailFile> file, int64_t place)
{
    FPixels.reset();
    FFile = std::move(file);
    FPlace = place;
}

std::unique_ptr<uint16_t[]> TThumbnail::ReadPixels(TThumbnailReader& reader) const
{
    TakeMemory(ThumbBytes);
    std::unique_ptr<uint16_t[]> pixels = NewPixels();
    reader.Read(FPlace, pixels.get());
    return pixels;
}

void TThumbnail::Hold(std::unique_ptr<uint16_t[]> pixels)
{
    FPixels = std::move(pixels);
    FFile.reset();
    FPlace = 0;
}
