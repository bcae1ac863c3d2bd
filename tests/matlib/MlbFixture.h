// Library file bytes assembled from the format's tables, one field at a time,
// so that the writer is checked against the format and not against itself.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TMlbFixture {
public:
    std::vector<uint8_t> Bytes;

    TMlbFixture& Raw(const std::string& text)
    {
        Bytes.insert(Bytes.end(), text.begin(), text.end());
        return *this;
    }
    TMlbFixture& U8(uint8_t v)
    {
        Bytes.push_back(v);
        return *this;
    }
    TMlbFixture& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    TMlbFixture& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TMlbFixture& F32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    TMlbFixture& Zeros(size_t n)
    {
        Bytes.insert(Bytes.end(), n, 0);
        return *this;
    }
    TMlbFixture& Counted(const std::string& text) { return U16(static_cast<uint16_t>(text.size())).Raw(text); }

    TMlbFixture& FileHeader()
    {
        return Raw("Caligari ").Raw("V00.01").Raw("B").Raw("LH").Raw(std::string(13, ' ')).U8(0x0D);
    }
    // identifier, major 0, minor, chunk id 0, parent id 0, length 0xFFFFFFFF
    TMlbFixture& Chunk(const char* id, uint16_t minor) { return Raw(id).U16(0).U16(minor).U32(0).U32(0).U32(0xFFFFFFFF); }
    TMlbFixture& EndChunk() { return Raw("END ").Zeros(16); }

    // Items 1 to 4: "MLbE", the name, two spare bytes, "Mat1" or "PrTx".
    TMlbFixture& MaterialStart(const std::string& name, bool procedural)
    {
        Chunk("MLbE", 1).Counted(name).Zeros(2);
        return procedural ? Chunk("PrTx", 1) : Chunk("Mat1", 5);
    }
    // Item 5, field by field: Reserved, Shading, Faceting, AutofacetAngle,
    // Color, Ambience, Shininess, Roughness, Ior.
    TMlbFixture& MaterialBlock(uint16_t reserved, char shading, char faceting, uint8_t angle, const float color[4],
                               float ambience, float shininess, float roughness, float ior)
    {
        U16(reserved).U8(shading).U8(faceting).U8(angle);
        for (int i = 0; i < 4; ++i)
            F32(color[i]);
        return F32(ambience).F32(shininess).F32(roughness).F32(ior);
    }
    // Items 10 to 12 with every pixel's bytes given by `pixel` (red, green, blue).
    template <class TPixel>
    TMlbFixture& Thumbnail(TPixel pixel)
    {
        Chunk("CImg", 1).U32(56).U32(56);
        for (int row = 0; row < 56; ++row)
            for (int col = 0; col < 56; ++col) {
                uint32_t rgb = pixel(row, col);
                U8(rgb & 0xFF).U8((rgb >> 8) & 0xFF).U8((rgb >> 16) & 0xFF).U8(0);
            }
        return *this;
    }
    TMlbFixture& BlackThumbnail()
    {
        return Thumbnail([](int, int) { return 0u; });
    }
};
