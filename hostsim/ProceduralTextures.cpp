#include "hostsim/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Values from a record may be anything (random, damaged): NaN and extremes are
// tamed before they reach the arithmetic.
double Tame(double v, double low, double high, double fallback)
{
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, low, high);
}

template <typename T>
T ReadAt(const tsxPROCTEXTURE& texture, size_t offset)
{
    T value;
    std::memcpy(&value, texture.Data + offset, sizeof value);
    return value;
}

TColor3 ColorAt(const tsxPROCTEXTURE& texture, size_t offset)
{
    const uint8_t* c = texture.Data + offset;
    return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
}

double FloatAt(const tsxPROCTEXTURE& texture, size_t offset, double low, double high, double fallback)
{
    return Tame(ReadAt<float>(texture, offset), low, high, fallback);
}

// The record's vector scales the texture along each axis; 0 means unscaled.
TVec3 Scaled(const tsxPROCTEXTURE& texture, size_t offset, const TVec3& p, double base)
{
    double s[3];
    for (int i = 0; i < 3; ++i) {
        double v = std::fabs(Tame(ReadAt<float>(texture, offset + 4 * i), -50, 50, 1));
        s[i] = v < 0.05 ? 1 : v;
    }
    return {p.X * s[0] * base, p.Y * s[1] * base, p.Z * s[2] * base};
}

TColor3 Mix(const TColor3& a, const TColor3& b, double t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

double SmoothStep(double edge0, double edge1, double x)
{
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

uint32_t Hash(int x, int y, int z, int seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 2147483647u + static_cast<uint32_t>(seed) * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Corner(int x, int y, int z, int seed)
{
    return (Hash(x, y, z, seed) & 0xffffff) / double(0xffffff);
}

// Granite: colour 1 is the ground, colours 2 to 4 the grains; values 1 to 4
// weigh the four colours, value 5 sets the grain size.
TColor3 Granite(const tsxPROCTEXTURE& t, const TVec3& point)
{
    int seed = ReadAt<int16_t>(t, 48);
    double size = FloatAt(t, 32, 0, 10, 1);
    TVec3 p = Scaled(t, 36, point, 4 + 8 * (1 - std::min(size, 1.0)));
    double n = 0.55 * FractalNoise(p, seed, 3) + 0.45 * LatticeNoise({p.X * 3, p.Y * 3, p.Z * 3}, seed + 7);
    double weights[4];
    double total = 0;
    for (int i = 0; i < 4; ++i)
        total += weights[i] = FloatAt(t, 16 + 4 * i, 0, 100, 0.25);
    if (total <= 0)
        return ColorAt(t, 0);
    int pick = 3;
    double limit = 0;
    for (int i = 0; i < 3; ++i) {
        limit += weights[i] / total;
        if (n < limit) {
            pick = i;
            break;
        }
    }
    return ColorAt(t, 4 * pick);
}

// Marble: veins of colour 2 in colour 1; value 1 is the turbulence, word 1 the
// number of veins, word 2 the detail of the turbulence.
TColor3 Marble(const tsxPROCTEXTURE& t, const TVec3& point)
{
    int seed = ReadAt<int16_t>(t, 32);
    double turbulence = FloatAt(t, 12, 0, 20, 1);
    int veins = std::clamp<int>(ReadAt<int16_t>(t, 8), 0, 40);
    int detail = std::clamp<int>(ReadAt<int16_t>(t, 16), 0, 8);
    TVec3 p = Scaled(t, 20, point, 2);
    double turb = FractalNoise(p, seed, detail == 0 ? 4 : detail);
    double wave = std::sin((p.X + p.Y * 0.5) * (veins == 0 ? 4 : veins) + turbulence * 6 * turb);
    double vein = std::pow(1 - std::fabs(wave), 6);
    return Mix(ColorAt(t, 0), ColorAt(t, 4), vein);
}

// Wood: rings around the vertical axis; value 1 is the ring count, value 2 the
// share of the dark ring, value 3 the grain's waviness, word 1 the grain detail.
TColor3 Wood(const tsxPROCTEXTURE& t, const TVec3& point)
{
    int seed = ReadAt<int16_t>(t, 52);
    double rings = FloatAt(t, 8, 0, 60, 6);
    double share = FloatAt(t, 12, 0, 1, 0.4);
    double wave = FloatAt(t, 16, 0, 10, 0.5);
    int detail = std::clamp<int>(ReadAt<int16_t>(t, 36), 0, 8);
    TVec3 p = Scaled(t, 40, point, 1);
    double grain = FractalNoise({p.X * 3, p.Y * 0.5, p.Z * 3}, seed, detail == 0 ? 3 : detail);
    double r = std::sqrt(p.X * p.X + (p.Z + 1.3) * (p.Z + 1.3)) * (rings < 0.5 ? 6 : rings) + wave * 2 * grain;
    double ring = r - std::floor(r);
    double dark = SmoothStep(1 - share - 0.1, 1 - share, ring) * (1 - SmoothStep(0.9, 1.0, ring));
    return Mix(ColorAt(t, 0), ColorAt(t, 4), dark);
}

}  // namespace

double LatticeNoise(const TVec3& p, int seed)
{
    double fx = std::floor(p.X), fy = std::floor(p.Y), fz = std::floor(p.Z);
    int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    double tx = SmoothStep(0, 1, p.X - fx), ty = SmoothStep(0, 1, p.Y - fy), tz = SmoothStep(0, 1, p.Z - fz);
    double c[2][2];
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k)
            c[j][k] = Corner(x, y + j, z + k, seed) + (Corner(x + 1, y + j, z + k, seed) - Corner(x, y + j, z + k, seed)) * tx;
    double y0 = c[0][0] + (c[1][0] - c[0][0]) * ty;
    double y1 = c[0][1] + (c[1][1] - c[0][1]) * ty;
    return y0 + (y1 - y0) * tz;
}

double FractalNoise(const TVec3& p, int seed, int octaves)
{
    double sum = 0, weight = 0.5, total = 0, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * LatticeNoise({p.X * scale, p.Y * scale, p.Z * scale}, seed + i * 131);
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    return total > 0 ? sum / total : 0;
}

bool ProceduralColor(int type, const tsxPROCTEXTURE& texture, const TVec3& point, TColor3& color)
{
    switch (type) {
    case tsxTEXTURE_GRANITE: color = Granite(texture, point); return true;
    case tsxTEXTURE_MARBLE: color = Marble(texture, point); return true;
    case tsxTEXTURE_WOOD: color = Wood(texture, point); return true;
    default: return false;
    }
}
