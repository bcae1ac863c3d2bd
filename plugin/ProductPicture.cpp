#include "plugin/ProductPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

// The picture is a small scene evaluated at 4 x 4 points a pixel: a dark
// backdrop, four rounded thumbnail tiles each with a lit ball of one material
// (gold, red plastic, marble, wood), and a quill with its soft shadow. All
// light comes from the upper left.
namespace {

constexpr double Pi = 3.14159265358979323846;

struct TVec {
    double X, Y, Z;
};

TVec operator+(TVec a, TVec b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TVec operator*(TVec a, double k) { return {a.X * k, a.Y * k, a.Z * k}; }
double Dot(TVec a, TVec b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
TVec Normalize(TVec a) { return a * (1.0 / std::sqrt(Dot(a, a))); }

// Colours with channels from 0 to 1.
struct TRgb {
    double R, G, B;
};

TRgb operator+(TRgb a, TRgb b) { return {a.R + b.R, a.G + b.G, a.B + b.B}; }
TRgb operator*(TRgb a, double k) { return {a.R * k, a.G * k, a.B * k}; }
TRgb operator*(TRgb a, TRgb b) { return {a.R * b.R, a.G * b.G, a.B * b.B}; }
TRgb Mix(TRgb a, TRgb b, double t) { return a * (1 - t) + b * t; }

double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double Smoothstep(double edge0, double edge1, double x)
{
    double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

const TVec Light = Normalize({-0.5, -0.62, 0.62});  // screen axes: y points down
const TVec Halfway = Normalize(Light + TVec{0, 0, 1});
const TVec FillLight = Normalize({0.6, 0.5, 0.45});  // light thrown back from the lower right

// Value noise on the integer lattice, smoothly interpolated.
double Hash(int x, int y, int z)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Noise(TVec p)
{
    int x = static_cast<int>(std::floor(p.X)), y = static_cast<int>(std::floor(p.Y)),
        z = static_cast<int>(std::floor(p.Z));
    auto fade = [](double t) { return t * t * (3 - 2 * t); };
    double fx = fade(p.X - x), fy = fade(p.Y - y), fz = fade(p.Z - z);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    auto row = [&](int dy, int dz) { return lerp(Hash(x, y + dy, z + dz), Hash(x + 1, y + dy, z + dz), fx); };
    return lerp(lerp(row(0, 0), row(1, 0), fy), lerp(row(0, 1), row(1, 1), fy), fz);
}

double Turbulence(TVec p)
{
    double sum = 0, scale = 1;
    for (int octave = 0; octave < 4; ++octave) {
        sum += std::fabs(Noise(p * scale) * 2 - 1) / scale;
        scale *= 2;
    }
    return sum;
}

// A studio around the balls: a bright sky above the horizon, a dark floor below.
TRgb Environment(TVec r)
{
    if (r.Y < 0.05)
        return Mix(TRgb{0.98, 0.98, 1.0}, TRgb{0.62, 0.70, 0.86}, Smoothstep(0.05, -0.8, r.Y));
    return Mix(TRgb{0.55, 0.50, 0.44}, TRgb{0.16, 0.15, 0.15}, Smoothstep(0.05, 0.8, r.Y));
}

enum TMaterial { mtGold, mtPlastic, mtMarble, mtWood };

TRgb ShadeBall(TMaterial material, TVec n)
{
    double diffuse = std::max(0.0, Dot(n, Light)) + 0.15 * std::max(0.0, Dot(n, FillLight));
    double facing = std::max(0.0, Dot(n, Halfway));
    TVec reflected{2 * n.Z * n.X, 2 * n.Z * n.Y, 2 * n.Z * n.Z - 1};
    double rim = std::pow(1 - n.Z, 3);
    const TRgb white{1, 1, 1};
    switch (material) {
    case mtGold: {
        TRgb gold{1.0, 0.76, 0.33};
        return gold * Environment(reflected) * (0.55 + 0.45 * diffuse) + white * (1.1 * std::pow(facing, 90));
    }
    case mtPlastic: {
        TRgb red{0.80, 0.07, 0.09};
        return red * (0.10 + 0.90 * diffuse) + white * (0.95 * std::pow(facing, 70)) +
               Environment(reflected) * (0.25 * rim);
    }
    case mtMarble: {
        TVec p = n * 2.3;
        double vein = std::sin(p.X * 3.5 + p.Y * 2.0 + 4.5 * Turbulence(p * 1.3));
        double dark = std::pow(1 - std::fabs(vein), 4);
        TRgb stone = Mix(TRgb{0.94, 0.95, 0.97}, TRgb{0.28, 0.36, 0.56}, 0.75 * dark);
        return stone * (0.14 + 0.86 * diffuse) + white * (0.6 * std::pow(facing, 50));
    }
    case mtWood: {
        TVec q{n.X * 0.8 + n.Z * 0.6, n.Y, n.Z * 0.8 - n.X * 0.6};
        double rings = std::sqrt((q.X + 0.7) * (q.X + 0.7) + (q.Z + 0.9) * (q.Z + 0.9)) * 7 +
                       0.9 * Noise(TVec{q.X * 3, q.Y * 12, q.Z * 3});
        double ring = rings - std::floor(rings);
        double grain = Smoothstep(0.0, 0.3, ring) * Smoothstep(1.0, 0.55, ring);
        TRgb wood = Mix(TRgb{0.40, 0.20, 0.08}, TRgb{0.82, 0.56, 0.30}, grain);
        return wood * (0.15 + 0.85 * diffuse) + white * (0.35 * std::pow(facing, 25));
    }
    }
    return white;
}

// The librarian's grid: 54-pixel tiles with rounded corners, a ball on each.
struct TTile {
    double Left, Top;
    TMaterial Material;
};
constexpr double TileSize = 54, TileCorner = 5, BallRadius = 21;
constexpr std::array<TTile, 4> Tiles{{{4, 5, mtGold}, {62, 5, mtPlastic}, {4, 63, mtMarble}, {62, 63, mtWood}}};

// Distance from a rounded tile's outline, negative inside.
double TileDistance(const TTile& tile, double x, double y)
{
    double half = TileSize / 2 - TileCorner;
    double dx = std::max(0.0, std::fabs(x - tile.Left - TileSize / 2) - half);
    double dy = std::max(0.0, std::fabs(y - tile.Top - TileSize / 2) - half);
    return std::sqrt(dx * dx + dy * dy) - TileCorner;
}

TRgb Tile(const TTile& tile, double x, double y, double distance)
{
    double cx = tile.Left + TileSize / 2, cy = tile.Top + TileSize / 2 - 2;
    double bx = (x - cx) / BallRadius, by = (y - cy) / BallRadius;
    double inside = bx * bx + by * by;
    if (inside < 1)
        return ShadeBall(tile.Material, TVec{bx, by, std::sqrt(1 - inside)});
    if (distance > -1)
        return TRgb{0.42, 0.48, 0.60};  // the tile's frame
    double v = (y - tile.Top) / TileSize;
    TRgb backdrop = Mix(TRgb{0.60, 0.66, 0.76}, TRgb{0.20, 0.23, 0.30}, v);
    // The ball's shadow on the floor below it.
    double sx = (x - cx - 3) / (BallRadius * 0.95), sy = (y - cy - BallRadius * 0.93) / (BallRadius * 0.28);
    double shadow = 1 - Smoothstep(0.2, 1.0, sx * sx + sy * sy);
    return backdrop * (1 - 0.6 * shadow);
}

TRgb Backdrop(double x, double y)
{
    TRgb colour = Mix(TRgb{0.14, 0.17, 0.26}, TRgb{0.05, 0.06, 0.10}, y / ProductPictureHeight);
    for (const TTile& tile : Tiles) {
        double distance = TileDistance(tile, x, y);
        if (distance < 0)
            return Tile(tile, x, y, distance);
    }
    return colour;
}

// The quill, in its own coordinates: S along the shaft from the nib's point,
// V across it (negative towards the light). Lengths in pixels.
struct TQuillPoint {
    double S, V;
};
constexpr double NibX = 12, NibY = 118, TipX = 114, TipY = 8;
const double QuillLength = std::hypot(TipX - NibX, TipY - NibY);
const double AlongX = (TipX - NibX) / QuillLength, AlongY = (TipY - NibY) / QuillLength;
constexpr double Bend = -6;  // the shaft curves towards the light at the tip
constexpr double NibEnd = 12, FerruleEnd = 15, VaneStart = 34;

TQuillPoint QuillCoordinates(double x, double y)
{
    double dx = x - NibX, dy = y - NibY;
    double s = dx * AlongX + dy * AlongY;
    double v = dx * -AlongY + dy * AlongX;
    double along = s / QuillLength;
    return {s, v - Bend * along * along};
}

// A quill's vane: each barb leaves the shaft and sweeps towards the tip, so a
// point belongs to the barb that starts |V| * Sweep further down the shaft.
constexpr double Sweep = 0.75;
constexpr std::array<double, 2> SplitsTowardsLight{66, 90};
constexpr std::array<double, 1> SplitsAway{101};

double VaneHalfWidth(double barbBase, bool towardsLight)
{
    double t = (barbBase - VaneStart) / (QuillLength - VaneStart);
    if (t <= 0 || t >= 1)
        return 0;
    double profile = std::pow(std::sin(Pi * std::pow(t, 0.62)), 0.55);
    return (towardsLight ? 12.5 : 7.5) * profile;
}

bool InSplit(double barbBase, bool towardsLight)
{
    const double* begin = towardsLight ? SplitsTowardsLight.data() : SplitsAway.data();
    const double* end = begin + (towardsLight ? SplitsTowardsLight.size() : SplitsAway.size());
    return std::any_of(begin, end, [&](double split) { return std::fabs(barbBase - split) < 0.5; });
}

struct TPaint {
    TRgb Colour;
    double Alpha;
};

// Shading across a round shaft: k from -1 (lit edge) to 1.
double Cylinder(double k)
{
    return 0.62 + 0.38 * std::sqrt(std::max(0.0, 1 - k * k)) + 0.35 * std::exp(-std::pow((k + 0.45) / 0.2, 2));
}

TPaint Shaft(const TQuillPoint& p)
{
    double s = p.S, v = p.V;
    if (s < NibEnd) {
        double half = 0.3 + 2.4 * std::pow(std::max(0.0, s) / NibEnd, 0.8);
        if (s < 0 || std::fabs(v) > half)
            return {};
        if (s > 2 && s < 9 && std::fabs(v) < 0.35)
            return {TRgb{0.08, 0.08, 0.10}, 1};  // the nib's slit
        return {TRgb{0.46, 0.48, 0.54} * Cylinder(v / half), 1};
    }
    if (s < FerruleEnd) {
        if (std::fabs(v) > 2.9)
            return {};
        return {TRgb{0.78, 0.60, 0.25} * Cylinder(v / 2.9), 1};
    }
    double half = s < VaneStart ? 2.1 - 0.3 * (s - FerruleEnd) / (VaneStart - FerruleEnd)
                                : 1.8 * (1 - 0.75 * (s - VaneStart) / (QuillLength - VaneStart));
    if (s > QuillLength || std::fabs(v) > half)
        return {};
    TRgb barrel = s < VaneStart ? TRgb{0.93, 0.85, 0.68} : TRgb{0.98, 0.96, 0.91};
    return {barrel * Cylinder(v / half), 1};
}

TPaint Vane(const TQuillPoint& p, double softness)
{
    bool towardsLight = p.V < 0;
    double across = std::fabs(p.V);
    double barbBase = p.S - Sweep * across;
    double half = VaneHalfWidth(barbBase, towardsLight);
    if (half <= 0 || across > half + softness || (InSplit(barbBase, towardsLight) && across > 0.5 * half))
        return {};
    double t = (barbBase - VaneStart) / (QuillLength - VaneStart);
    double alpha = Smoothstep(half + softness, half - 1.6 - softness, across);
    alpha *= 0.55 + 0.45 * Smoothstep(0.0, 0.12, t);  // down near the barrel
    double outward = Clamp01(across / half);
    TRgb colour = Mix(TRgb{0.98, 0.96, 0.90}, TRgb{0.84, 0.87, 0.93}, outward);
    // A dyed tip, deepest at the barbs' ends.
    colour = Mix(colour, TRgb{0.13, 0.25, 0.50}, Smoothstep(0.60, 0.97, t) * (0.35 + 0.65 * outward));
    double barbs = 0.5 + 0.5 * std::cos(2 * Pi * barbBase / 1.7);
    colour = colour * ((towardsLight ? 1.0 : 0.80) * (0.90 + 0.10 * barbs));
    return {colour, alpha};
}

TPaint Quill(double x, double y)
{
    TQuillPoint p = QuillCoordinates(x, y);
    TPaint shaft = Shaft(p);
    if (shaft.Alpha > 0)
        return shaft;
    return Vane(p, 0);
}

// How much of the quill's shadow falls on a point.
double QuillShadow(double x, double y)
{
    TQuillPoint p = QuillCoordinates(x - 2.5, y - 3.5);
    double shaft = Shaft(p).Alpha;
    return std::max(shaft, Vane(p, 2.0).Alpha);
}

TRgb Scene(double x, double y)
{
    TRgb colour = Backdrop(x, y) * (1 - 0.55 * QuillShadow(x, y));
    TPaint quill = Quill(x, y);
    return Mix(colour, quill.Colour, quill.Alpha);
}

uint32_t Pack(TRgb c)
{
    auto channel = [](double v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
    return channel(c.R) << 16 | channel(c.G) << 8 | channel(c.B);
}

}  // namespace

std::vector<uint32_t> RenderProductPicture()
{
    constexpr int Samples = 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(ProductPictureWidth) * ProductPictureHeight);
    for (int y = 0; y < ProductPictureHeight; ++y)
        for (int x = 0; x < ProductPictureWidth; ++x) {
            TRgb sum{0, 0, 0};
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    sum = sum + Scene(x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples);
            pixels[static_cast<size_t>(y) * ProductPictureWidth + x] = Pack(sum * (1.0 / (Samples * Samples)));
        }
    return pixels;
}
