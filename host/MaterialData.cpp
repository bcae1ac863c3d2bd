#include "host/MaterialData.h"

#include <cmath>
#include <cstring>

// The packed record: material block, environment, texture and bump records
// (5, 21 and 25 bytes with their name slots), then the procedural block.
static_assert(EnvironRecordOffset == sizeof(TTfMaterialBlock) && TextureRecordOffset == EnvironRecordOffset + 5 &&
              BumpRecordOffset == TextureRecordOffset + 21 && ProcRecordOffset == BumpRecordOffset + 25 &&
              MaterialRecordSize == ProcRecordOffset + int(sizeof(TTfProcBlock)));

uint32_t PackRGB(uint8_t r, uint8_t g, uint8_t b)
{
    return PackRGBA(r, g, b, 0);
}

uint32_t PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

namespace {
// v x 255 to the nearest integer, halves to even, held to a byte: a channel
// brighter than 1 stays full, a negative one stays dark (NaN counts as dark).
uint8_t ChannelToByte(float v)
{
    long double scaled = std::nearbyint(static_cast<long double>(v) * 255.0L);
    if (!(scaled > 0))
        return 0;
    if (scaled > 255)
        return 255;
    return static_cast<uint8_t>(scaled);
}
}  // namespace

uint32_t FloatsToColor(float r, float g, float b, float a)
{
    return PackRGBA(ChannelToByte(r), ChannelToByte(g), ChannelToByte(b), ChannelToByte(a));
}

void ColorToFloats(uint32_t color, float out[4])
{
    // The factor and the product in extended precision, as stored files expect.
    const long double factor = 1.0L / 255.0L;
    float channels[4];
    for (int i = 0; i < 4; ++i)
        channels[i] = static_cast<float>(static_cast<long double>((color >> (8 * i)) & 0xFF) * factor);
    // `out` is often a colour inside a packed record: copy bytes, not floats.
    std::memcpy(out, channels, sizeof channels);
}

TTfVector MakeVector(float x, float y, float z)
{
    return TTfVector{x, y, z};
}
