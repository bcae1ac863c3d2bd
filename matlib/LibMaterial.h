// One library material: its name, its 56 x 56 thumbnail in 5:6:5 pixels and
// its material record.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "host/MaterialData.h"
#include "matlib/Thumbnail.h"

class TTfMaterial;

// Row i of thumbnail pixels into scan line i of a 56 x 56 bitmap of 16-bit
// 5:6:5 pixels (anything with ScanLine(int) giving a row's first byte).
template <class TBitmap>
void PixelsToBitmap(const uint16_t* pixels, TBitmap& bitmap)
{
    for (int i = 0; i < ThumbSize; ++i)
        std::memcpy(bitmap.ScanLine(i), pixels + i * ThumbSize, ThumbRowBytes);
}

class TTfLibMaterial {
public:
    TTfLibMaterial() = default;  // empty name, black thumbnail, zero record

    // The clone holds its thumbnail's pixels itself, read from the library's
    // file when they lie there (EThumbnailFileChanged when it is another
    // version now).
    std::unique_ptr<TTfLibMaterial> Clone() const { return std::make_unique<TTfLibMaterial>(*this); }

    // The host material's properties into FData; name and thumbnail stay.
    void ReadFromMaterial(TTfMaterial& material);

    uint16_t* Row(int row) { return FImage.data() + row * ThumbSize; }
    const uint16_t* Row(int row) const { return FImage.data() + row * ThumbSize; }

    // The thumbnail to and from a bitmap as PixelsToBitmap has it.
    template <class TBitmap>
    void ImageToBitmap(TBitmap& bitmap) const
    {
        PixelsToBitmap(FImage.data(), bitmap);
    }
    template <class TBitmap>
    void ImageFromBitmap(TBitmap& bitmap)
    {
        uint16_t* pixels = FImage.data();
        for (int i = 0; i < ThumbSize; ++i)
            std::memcpy(pixels + i * ThumbSize, bitmap.ScanLine(i), ThumbRowBytes);
    }

    std::string FName;
    TThumbnail FImage;
    TTfMaterialData FData;
};
