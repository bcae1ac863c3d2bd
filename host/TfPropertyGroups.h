// The six property groups a material wrapper caches. Each is laid out byte for
// byte like the host record that fills it, so it is exchanged with the host as
// raw bytes; callers read and assign the fields by name.
#pragma once
#include "host/MaterialData.h"
#include "host/TsxApi.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct TTfSurfaceProps {
    float Ambience = 0, Shininess = 0, Roughness = 0;
};

struct TTfTextureProps {
    float Value1 = 0, Value2 = 0, URepeats = 0, VRepeats = 0;
    uint16_t Flags = 0;  // 2 texture image in use, +1 overlay, +4 animate
    uint16_t Padding = 0;
};

struct TTfBumpProps {
    float Value1 = 0, Value2 = 0, URepeats = 0, VRepeats = 0, Amplitude = 0;
    uint16_t Flags = 0;  // 2 bump image in use, +4 animate
    uint16_t Padding = 0;
};

// The procedural groups are the data part of the host's procedural record;
// colours are packed colours.
struct TTfGraniteProps {
    uint32_t Color1 = 0, Color2 = 0, Color3 = 0, Color4 = 0;
    float Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
    TTfVector Vector{};
    int16_t Seed = 0;
};

struct TTfMarbleProps {
    uint32_t Color1 = 0, Color2 = 0;
    int16_t Word1 = 0;
    uint16_t Padding1 = 0;
    float Value1 = 0;
    int16_t Word2 = 0;
    uint16_t Padding2 = 0;
    TTfVector Vector{};
    int16_t Seed = 0;
};

struct TTfWoodProps {
    uint32_t Color1 = 0, Color2 = 0;
    float Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
    uint32_t Value5 = 0, Value6 = 0, Value7 = 0;  // host values of unknown meaning, kept bit for bit
    int16_t Word1 = 0;
    uint16_t Padding = 0;
    TTfVector Vector{};
    int16_t Seed = 0;
};
#pragma pack(pop)

static_assert(sizeof(TTfSurfaceProps) == sizeof(tsxSURFACEPROPS) && sizeof(TTfSurfaceProps) == 12);
static_assert(offsetof(TTfSurfaceProps, Shininess) == offsetof(tsxSURFACEPROPS, Shininess) &&
              offsetof(TTfSurfaceProps, Roughness) == offsetof(tsxSURFACEPROPS, Roughness));
static_assert(sizeof(TTfTextureProps) == sizeof(tsxTEXTUREPROPS) && sizeof(TTfTextureProps) == 20);
static_assert(offsetof(TTfTextureProps, URepeats) == offsetof(tsxTEXTUREPROPS, URepeats) &&
              offsetof(TTfTextureProps, VRepeats) == offsetof(tsxTEXTUREPROPS, VRepeats) &&
              offsetof(TTfTextureProps, Flags) == offsetof(tsxTEXTUREPROPS, Flags));
static_assert(sizeof(TTfBumpProps) == sizeof(tsxBUMPPROPS) && sizeof(TTfBumpProps) == 24);
static_assert(offsetof(TTfBumpProps, URepeats) == offsetof(tsxBUMPPROPS, URepeats) &&
              offsetof(TTfBumpProps, Amplitude) == offsetof(tsxBUMPPROPS, Amplitude) &&
              offsetof(TTfBumpProps, Flags) == offsetof(tsxBUMPPROPS, Flags));

static_assert(sizeof(TTfGraniteProps) == 50);
static_assert(offsetof(TTfGraniteProps, Color2) == 4 && offsetof(TTfGraniteProps, Color3) == 8 &&
              offsetof(TTfGraniteProps, Color4) == 12 && offsetof(TTfGraniteProps, Value1) == 16 &&
              offsetof(TTfGraniteProps, Value2) == 20 && offsetof(TTfGraniteProps, Value3) == 24 &&
              offsetof(TTfGraniteProps, Value4) == 28 && offsetof(TTfGraniteProps, Value5) == 32 &&
              offsetof(TTfGraniteProps, Vector) == 36 && offsetof(TTfGraniteProps, Seed) == 48);
static_assert(sizeof(TTfMarbleProps) == 34);
static_assert(offsetof(TTfMarbleProps, Color2) == 4 && offsetof(TTfMarbleProps, Word1) == 8 &&
              offsetof(TTfMarbleProps, Value1) == 12 && offsetof(TTfMarbleProps, Word2) == 16 &&
              offsetof(TTfMarbleProps, Vector) == 20 && offsetof(TTfMarbleProps, Seed) == 32);
static_assert(sizeof(TTfWoodProps) == 54);
static_assert(offsetof(TTfWoodProps, Color2) == 4 && offsetof(TTfWoodProps, Value1) == 8 &&
              offsetof(TTfWoodProps, Value5) == 24 && offsetof(TTfWoodProps, Value7) == 32 &&
              offsetof(TTfWoodProps, Word1) == 36 && offsetof(TTfWoodProps, Vector) == 40 &&
              offsetof(TTfWoodProps, Seed) == 52);
static_assert(sizeof(TTfGraniteProps) <= tsxPROCTEXTURE_DATA_SIZE && sizeof(TTfWoodProps) <= tsxPROCTEXTURE_DATA_SIZE);
