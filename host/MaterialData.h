// The flat material record that libraries store, and the colour conversions.
// Two byte ranges are written to library files exactly as laid out: the
// material block (record bytes 0..36) and the procedural block (88..186).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct TTfVector {
    float X, Y, Z;
};

// Record bytes 0..36.
struct TTfMaterialBlock {
    uint16_t Reserved;       // carried unchanged from and back to library files
    char Shading;            // 'f' flat, 'p' phong, 'm' metal
    char Faceting;           // 'f' faceted, 'a' auto facet, 's' smooth
    uint8_t AutofacetAngle;  // low 8 bits of the host's angle
    float Color[4];          // red, green, blue, transparency, 0..1
    float Ambience;
    float Shininess;
    float Roughness;
    float Ior;
};

// Procedural data at record offset 89, by type. Colours are four floats.
struct TTfGraniteData {
    float Color1[4], Color2[4], Color3[4], Color4[4];
    float Value1, Value2, Value3, Value4, Value5;
    TTfVector Vector;
    int16_t Seed;
};

struct TTfMarbleData {
    float Color1[4], Color2[4];
    float Value1;
    TTfVector Vector;
    int16_t Word1;
    int16_t Word2;
    int16_t Seed;
};

struct TTfWoodData {
    float Color1[4], Color2[4];
    float Value1, Value2, Value3, Value4;
    uint32_t Value5, Value6, Value7;  // copied bit for bit
    TTfVector Vector;
    int16_t Word1;
    int16_t Seed;
};

// Record bytes 88..186.
struct TTfProcBlock {
    uint8_t ProcType;  // 0 none, 1 granite, 2 marble, 3 wood
    union {
        TTfGraniteData Granite;
        TTfMarbleData Marble;
        TTfWoodData Wood;
        uint8_t Bytes[98];
    } Proc;
};
#pragma pack(pop)

static_assert(sizeof(TTfMaterialBlock) == 37);
static_assert(offsetof(TTfMaterialBlock, Shading) == 2 && offsetof(TTfMaterialBlock, AutofacetAngle) == 4 &&
              offsetof(TTfMaterialBlock, Color) == 5 && offsetof(TTfMaterialBlock, Ambience) == 21 &&
              offsetof(TTfMaterialBlock, Shininess) == 25 && offsetof(TTfMaterialBlock, Roughness) == 29 &&
              offsetof(TTfMaterialBlock, Ior) == 33);
static_assert(sizeof(TTfProcBlock) == 99);
// Offsets below are record offsets minus 89.
static_assert(offsetof(TTfGraniteData, Color2) == 105 - 89 && offsetof(TTfGraniteData, Color4) == 137 - 89 &&
              offsetof(TTfGraniteData, Value1) == 153 - 89 && offsetof(TTfGraniteData, Value5) == 169 - 89 &&
              offsetof(TTfGraniteData, Vector) == 173 - 89 && offsetof(TTfGraniteData, Seed) == 185 - 89 &&
              sizeof(TTfGraniteData) == 98);
static_assert(offsetof(TTfMarbleData, Value1) == 121 - 89 && offsetof(TTfMarbleData, Vector) == 125 - 89 &&
              offsetof(TTfMarbleData, Word1) == 137 - 89 && offsetof(TTfMarbleData, Word2) == 139 - 89 &&
              offsetof(TTfMarbleData, Seed) == 141 - 89 && sizeof(TTfMarbleData) == 143 - 89);
static_assert(offsetof(TTfWoodData, Value1) == 121 - 89 && offsetof(TTfWoodData, Value7) == 145 - 89 &&
              offsetof(TTfWoodData, Vector) == 149 - 89 && offsetof(TTfWoodData, Word1) == 161 - 89 &&
              offsetof(TTfWoodData, Seed) == 163 - 89 && sizeof(TTfWoodData) == 165 - 89);

// Record bytes 37..41: flags, then the file name's slot.
struct TTfEnvironData {
    uint8_t Flags = 0;  // 0 = no environment map
    std::string FileName;
};

// Record bytes 42..62.
struct TTfTextureData {
    uint8_t Flags = 0;  // 2 image in use, +1 overlay, +4 animate
    std::string FileName;
    float Value1 = 0, Value2 = 0, URepeats = 0, VRepeats = 0;
};

// Record bytes 63..87.
struct TTfBumpData {
    uint8_t Flags = 0;  // 2 image in use, +4 animate
    std::string FileName;
    float Value1 = 0, Value2 = 0, URepeats = 0, VRepeats = 0, Amplitude = 0;
};

// One material apart from its name and thumbnail (187 bytes in the record's
// packed form; the three file names are held as strings). A new record is all zero.
struct TTfMaterialData : TTfMaterialBlock, TTfProcBlock {
    TTfMaterialData() : TTfMaterialBlock{}, TTfProcBlock{} {}

    TTfMaterialBlock& MaterialBlock() { return *this; }
    const TTfMaterialBlock& MaterialBlock() const { return *this; }
    TTfProcBlock& ProcBlock() { return *this; }
    const TTfProcBlock& ProcBlock() const { return *this; }

    TTfEnvironData Environ;
    TTfTextureData Texture;
    TTfBumpData Bump;
};

// Size of the record in its packed form and the offsets of its nested records.
constexpr int MaterialRecordSize = 187;
constexpr int EnvironRecordOffset = 37, TextureRecordOffset = 42, BumpRecordOffset = 63, ProcRecordOffset = 88;

// A packed colour: bytes from the lowest are red, green, blue, transparency.
uint32_t PackRGB(uint8_t r, uint8_t g, uint8_t b);
uint32_t PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
uint32_t FloatsToColor(float r, float g, float b, float a);
void ColorToFloats(uint32_t color, float out[4]);
TTfVector MakeVector(float x, float y, float z);
