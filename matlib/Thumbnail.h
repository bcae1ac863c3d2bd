// A library material's thumbnail: 56 x 56 pixels of 5:6:5, held in memory
// or, for a library read on demand, left where they lie in its file until
// they are asked for.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "rtl/Platform.h"

constexpr int ThumbSize = 56;                          // pixels across and down
constexpr int ThumbPixels = ThumbSize * ThumbSize;
constexpr int ThumbRowBytes = ThumbSize * 2;           // 112
constexpr int ThumbBytes = ThumbRowBytes * ThumbSize;  // 6272
// In a library file: 56 rows of 56 pixels of 4 bytes, red, green, blue and 0.
constexpr int ThumbFileBytes = ThumbPixels * 4;

// Red in bits 15..11, green in 10..5, blue in 4..0. Inline: whole rows of
// pixels go through these.
inline uint16_t Pack565(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}
// Bytes from the lowest: red, green, blue, 0; each channel's low bits are 0,
// so Pack565 of the result gives the pixel back.
inline uint32_t Unpack565(uint16_t pixel)
{
    uint32_t red = (pixel >> 11) << 3;
    uint32_t green = ((pixel >> 5) & 63) << 2;
    uint32_t blue = (pixel & 31) << 3;
    return red | green << 8 | blue << 16;
}
// A whole thumbnail between its file form (ThumbFileBytes) and its pixels.
void ThumbnailFromFileBytes(const uint8_t* bytes, uint16_t* pixels);
void ThumbnailToFileBytes(const uint16_t* pixels, uint8_t* bytes);

// The library file that thumbnails were located in, as it was then: their
// pixels are read from it only while it is still that version (its size and
// last-write time). The path follows the library's file when it is renamed.
struct TThumbnailFile {
    std::string Path;
    Platform::TFileStamp Stamp;
    bool AsLocated() const { return Platform::FileStampOf(Path) == Stamp; }
};

// Pixels asked for from a file that is no longer the version they were
// located in: they are not there any more.
class EThumbnailFileChanged : public std::runtime_error {
public:
    explicit EThumbnailFileChanged(const std::string& path);
};

// One opening of a file for the pixels of thumbnails located in it.
class TThumbnailReader {
public:
    // Raises EThumbnailFileChanged when the file is not the version located.
    explicit TThumbnailReader(const TThumbnailFile& file);
    ~TThumbnailReader();
    TThumbnailReader(const TThumbnailReader&) = delete;
    TThumbnailReader& operator=(const TThumbnailReader&) = delete;
    // The pixels that lie at place; raises EThumbnailFileChanged when they
    // cannot be read there.
    void Read(int64_t place, uint16_t* pixels);
    // Whether everything read came from the version located: another
    // program may have written the file meanwhile.
    bool StillAsLocated() const { return FFile.AsLocated(); }

private:
    const TThumbnailFile& FFile;
    std::unique_ptr<class TFileStream> FStream;
};

class TThumbnail {
public:
    TThumbnail() = default;  // black
    // The copy holds its pixels itself; those that lie in a file are read.
    TThumbnail(const TThumbnail& other);
    TThumbnail& operator=(const TThumbnail& other);
    TThumbnail(TThumbnail&&) noexcept = default;
    TThumbnail& operator=(TThumbnail&&) noexcept = default;

    // The pixels, rows top first. Pixels that lie in a file are read into
    // the thumbnail first (EThumbnailFileChanged when that file is another
    // version now); writing to them makes them the thumbnail's own.
    const uint16_t* data() const;
    uint16_t* data();
    const uint16_t& operator[](size_t i) const { return data()[i]; }
    uint16_t& operator[](size_t i) { return data()[i]; }
    const uint16_t* begin() const { return data(); }
    const uint16_t* end() const { return data() + ThumbPixels; }
    uint16_t* begin() { return data(); }
    uint16_t* end() { return data() + ThumbPixels; }
    static constexpr size_t size() { return ThumbPixels; }

    // Leaves the pixels in the file at place, the first of their bytes.
    void Locate(std::shared_ptr<const TThumbnailFile> file, int64_t place);
    // Whether the pixels lie in a file, not in memory.
    bool Located() const { return !FPixels && FFile; }
    const std::shared_ptr<const TThumbnailFile>& File() const { return FFile; }
    int64_t Place() const { return FPlace; }
    // The pixels of a located thumbnail, read by reader (from the memory
    // that reading may take); the thumbnail itself stays as it is.
    std::unique_ptr<uint16_t[]> ReadPixels(TThumbnailReader& reader) const;
    // Makes pixels the thumbnail's own; it no longer refers to a file.
    void Hold(std::unique_ptr<uint16_t[]> pixels);

private:
    mutable std::unique_ptr<uint16_t[]> FPixels;  // none: black, or in FFile at FPlace
    mutable std::shared_ptr<const TThumbnailFile> FFile;
    int64_t FPlace = 0;
};
