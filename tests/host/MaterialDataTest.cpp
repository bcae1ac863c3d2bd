// The material record's packed blocks and the colour conversions.
#include "host/MaterialData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

struct TChannelCase {
    float Value;
    uint8_t Byte;
};

// v x 255 to the nearest integer, halves to even, held to 0..255.
const TChannelCase ChannelCases[] = {
    {0.0f, 0},
    {0.5f, 128},  // 127.5 goes to the even neighbour
    {1.0f, 255},
    {1.0f / 255.0f, 1},
    {0.25f, 64},  // 63.75
    {0.1f, 26},   // 25.5000004
    {256.0f / 255.0f, 255},  // the first step past full
    {1.2f, 255},  // too bright stays full
    {1.5f, 255},
    {100.0f, 255},
    {-0.1f, 0},  // negative stays dark
    {-0.5f, 0},
    {-1.0f, 0},
    {std::numeric_limits<float>::infinity(), 255},
    {std::numeric_limits<float>::quiet_NaN(), 0},
};

TEST(Colors, FloatsToColorRoundsAndClampsEachChannel)
{
    for (const auto& c : ChannelCases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(FloatsToColor(c.Value, 0, 0, 0), uint32_t(c.Byte));
        EXPECT_EQ(FloatsToColor(0, c.Value, 0, 0), uint32_t(c.Byte) << 8);
        EXPECT_EQ(FloatsToColor(0, 0, c.Value, 0), uint32_t(c.Byte) << 16);
        EXPECT_EQ(FloatsToColor(0, 0, 0, c.Value), uint32_t(c.Byte) << 24);
    }
}

TEST(Colors, ColorToFloatsTakesBytesFromTheLowest)
{
    float f[4];
    ColorToFloats(PackRGBA(0, 0, 255, 128), f);
    EXPECT_EQ(f[0], 0.0f);
    EXPECT_EQ(f[1], 0.0f);
    EXPECT_EQ(f[2], 1.0f);
    EXPECT_EQ(f[3], static_cast<float>(128.0L / 255.0L));

    // byte x (1/255) rounded once from extended precision; in single precision
    // (1.0f / 255 times the byte) 3, 6, 7 and 12 each come out one step higher.
    const struct {
        uint8_t Byte;
        uint32_t Bits;
    } exact[] = {{1, 0x3B808081}, {3, 0x3C40C0C1}, {6, 0x3CC0C0C1}, {7, 0x3CE0E0E1},
                 {12, 0x3D40C0C1}, {128, 0x3F008081}, {255, 0x3F800000}};
    for (const auto& c : exact)
        for (int channel = 0; channel < 4; ++channel) {
            ColorToFloats(uint32_t(c.Byte) << (8 * channel), f);
            uint32_t bits;
            std::memcpy(&bits, &f[channel], sizeof bits);
            EXPECT_EQ(bits, c.Bits) << int(c.Byte) << " in channel " << channel;
        }
}

TEST(Colors, EveryByteSurvivesARoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        float f[4];
        ColorToFloats(PackRGBA(uint8_t(b), uint8_t(255 - b), uint8_t(b), uint8_t(b / 2)), f);
        EXPECT_EQ(FloatsToColor(f[0], f[1], f[2], f[3]), PackRGBA(uint8_t(b), uint8_t(255 - b), uint8_t(b), uint8_t(b / 2)));
    }
}

TEST(Colors, PackedColorBytes)
{
    EXPECT_EQ(PackRGB(0x11, 0x22, 0x33), 0x00332211u);
    EXPECT_EQ(PackRGBA(0x11, 0x22, 0x33, 0x44), 0x44332211u);
    TTfVector v = MakeVector(1.5f, -2.0f, 3.25f);
    EXPECT_EQ(v.X, 1.5f);
    EXPECT_EQ(v.Y, -2.0f);
    EXPECT_EQ(v.Z, 3.25f);
}

// Little-endian bytes of the record's blocks, placed at record offsets.
class TRecordBytes {
public:
    explicit TRecordBytes(size_t size, size_t base) : FBytes(size, 0), FBase(base) {}
    void Byte(size_t offset, uint8_t v) { FBytes.at(offset - FBase) = v; }
    void U16(size_t offset, uint16_t v) { Byte(offset, uint8_t(v)), Byte(offset + 1, uint8_t(v >> 8)); }
    void U32(size_t offset, uint32_t v) { U16(offset, uint16_t(v)), U16(offset + 2, uint16_t(v >> 16)); }
    void F32(size_t offset, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(offset, bits);
    }
    void Floats(size_t offset, std::initializer_list<float> values)
    {
        for (float v : values)
            F32(offset, v), offset += 4;
    }
    const uint8_t* Data() const { return FBytes.data(); }
    size_t Size() const { return FBytes.size(); }

private:
    std::vector<uint8_t> FBytes;
    size_t FBase;
};

TEST(MaterialRecord, MaterialBlockFieldsSitAtTheirOffsets)
{
    TRecordBytes bytes(37, 0);
    bytes.U16(0, 0xBEEF);
    bytes.Byte(2, 'm');
    bytes.Byte(3, 'a');
    bytes.Byte(4, 200);
    bytes.Floats(5, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.33f});
    TTfMaterialData data;
    ASSERT_EQ(sizeof(TTfMaterialBlock), bytes.Size());
    std::memcpy(&data.MaterialBlock(), bytes.Data(), bytes.Size());
    EXPECT_EQ(+data.Reserved, 0xBEEF);
    EXPECT_EQ(data.Shading, 'm');
    EXPECT_EQ(data.Faceting, 'a');
    EXPECT_EQ(data.AutofacetAngle, 200);
    EXPECT_EQ(+data.Color[0], 0.1f);
    EXPECT_EQ(+data.Color[3], 0.4f);
    EXPECT_EQ(+data.Ambience, 0.5f);
    EXPECT_EQ(+data.Shininess, 0.6f);
    EXPECT_EQ(+data.Roughness, 0.7f);
    EXPECT_EQ(+data.Ior, 1.33f);
}

TEST(MaterialRecord, GraniteBlockFieldsSitAtTheirOffsets)
{
    TRecordBytes bytes(99, 88);
    bytes.Byte(88, 1);
    bytes.Floats(89, {1, 2, 3, 4});
    bytes.Floats(137, {13, 14, 15, 16});
    bytes.Floats(153, {21, 22, 23, 24, 25});
    bytes.Floats(173, {31, 32, 33});
    bytes.U16(185, 12345);
    TTfMaterialData data;
    std::memcpy(&data.ProcBlock(), bytes.Data(), bytes.Size());
    const TTfGraniteData& g = data.Proc.Granite;
    EXPECT_EQ(data.ProcType, 1);
    EXPECT_EQ(+g.Color1[0], 1);
    EXPECT_EQ(+g.Color1[3], 4);
    EXPECT_EQ(+g.Color4[0], 13);
    EXPECT_EQ(+g.Value1, 21);
    EXPECT_EQ(+g.Value5, 25);
    EXPECT_EQ(+g.Vector.X, 31);
    EXPECT_EQ(+g.Vector.Z, 33);
    EXPECT_EQ(+g.Seed, 12345);
}

TEST(MaterialRecord, MarbleBlockPutsTheFloatAndVectorBeforeTheWords)
{
    TRecordBytes bytes(99, 88);
    bytes.Byte(88, 2);
    bytes.Floats(105, {5, 6, 7, 8});
    bytes.Floats(121, {9, 10, 11, 12});
    bytes.U16(137, 0x1234);
    bytes.U16(139, 0xFFFF);
    bytes.U16(141, 777);
    TTfMaterialData data;
    std::memcpy(&data.ProcBlock(), bytes.Data(), bytes.Size());
    const TTfMarbleData& m = data.Proc.Marble;
    EXPECT_EQ(+m.Color2[0], 5);
    EXPECT_EQ(+m.Value1, 9);
    EXPECT_EQ(+m.Vector.X, 10);
    EXPECT_EQ(+m.Vector.Z, 12);
    EXPECT_EQ(+m.Word1, 0x1234);
    EXPECT_EQ(+m.Word2, -1);
    EXPECT_EQ(+m.Seed, 777);
}

TEST(MaterialRecord, WoodBlockPutsTheVectorBeforeWord1)
{
    TRecordBytes bytes(99, 88);
    bytes.Byte(88, 3);
    bytes.Floats(121, {1, 2, 3, 4});
    bytes.U32(137, 0xDEADBEEF);
    bytes.U32(145, 0x01020304);
    bytes.Floats(149, {7, 8, 9});
    bytes.U16(161, 42);
    bytes.U16(163, 4242);
    TTfMaterialData data;
    std::memcpy(&data.ProcBlock(), bytes.Data(), bytes.Size());
    const TTfWoodData& w = data.Proc.Wood;
    EXPECT_EQ(+w.Value1, 1);
    EXPECT_EQ(+w.Value4, 4);
    EXPECT_EQ(+w.Value5, 0xDEADBEEFu);
    EXPECT_EQ(+w.Value7, 0x01020304u);
    EXPECT_EQ(+w.Vector.X, 7);
    EXPECT_EQ(+w.Vector.Z, 9);
    EXPECT_EQ(+w.Word1, 42);
    EXPECT_EQ(+w.Seed, 4242);
}

TEST(MaterialRecord, NewRecordIsAllZero)
{
    TTfMaterialData data;
    const auto* material = reinterpret_cast<const uint8_t*>(&data.MaterialBlock());
    const auto* proc = reinterpret_cast<const uint8_t*>(&data.ProcBlock());
    for (size_t i = 0; i < sizeof(TTfMaterialBlock); ++i)
        EXPECT_EQ(material[i], 0) << i;
    for (size_t i = 0; i < sizeof(TTfProcBlock); ++i)
        EXPECT_EQ(proc[i], 0) << i;
    EXPECT_TRUE(data.Texture.FileName.empty() && data.Bump.FileName.empty() && data.Environ.FileName.empty());
}

}  // namespace
