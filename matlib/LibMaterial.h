// One library material: its name, its 56 x 56 thumbnail in 5:6:5 pixels and
// its material record.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "host/MaterialData.h"

class TTfMaterial;

constexpr int ThumbSize = 56;                       // pixels across and down
constexpr int ThumbRowBytes = ThumbSize * 2;        // 112
constexpr int ThumbBytes = ThumbRowBytes * ThumbSize;  // 6272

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

class TTfLibMaterial {
public:
    TTfLibMaterial() = default;  // empty name, black thumbnail, zero record

    std::unique_ptr<TTfLibMaterial> Clone() const { return std::make_unique<TTfLibMaterial>(*this); }

    // The host material's properties into FData; name and thumbnail stay.
    void ReadFromMaterial(TTfMaterial& material);

    uint16_t* Row(int row) { return FImage + row * ThumbSize; }
    const uint16_t* Row(int row) const { return FImage + row * ThumbSize; }

    // Row i of the thumbnail into scan line i of a 56 x 56 bitmap of 16-bit
    // 5:6:5 pixels (anything with ScanLine(int) giving a row's first byte).
    template <class TBitmap>
    void ImageToBitmap(TBitmap& bitmap) const
    {
        for (int i = 0; i < ThumbSize; ++i)
            std::memcpy(bitmap.ScanLine(i), Row(i), ThumbRowBytes);
    }
    template <class TBitmap>
    void ImageFromBitmap(TBitmap& bitmap)
    {
        for (int i = 0; i < ThumbSize; ++i)
            std::memcpy(Row(i), bitmap.ScanLine(i), ThumbRowBytes);
    }

    std::string FName;
    uint16_t FImage[ThumbSize * ThumbSize] = {};  // rows top first
    TTfMaterialData FData;
};
