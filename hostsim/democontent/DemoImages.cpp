/*
 * Computes the demo pictures from formulas, so no image files need to be supplied. Each pattern is
 * a function from a position (u, v) in the unit square to a colour; Draw calls it for every pixel
 * and converts the result to bytes. DemoImages pairs the finished pictures with the folder and
 * file name under which they are to be stored. Fixed noise seeds take the place of random numbers,
 * so the patterns keep no state between calls.
 */
#include "hostsim/democontent/DemoImages.h"

#include "hostsim/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const double Pi = 3.14159265358979323846;

using TPixelFunction = std::function<TColor3(double u, double v)>;

TRgbImage Draw(int width, int height, const TPixelFunction& pixel)
{
    TRgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so a cell index
            // such as int(u * 8) stays within 0 to 7.
            TColor3 c = pixel((x + 0.5) / width, (y + 0.5) / height);
            uint8_t* p = image.At(x, y);
            // Patterns may overshoot the range 0 to 1; without the clamp the conversion to a byte
            // could wrap around. A value of 0.5 becomes 128.
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.R, 0.0, 1.0) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.G, 0.0, 1.0) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.B, 0.0, 1.0) * 255));
        }
    return image;
}

TColor3 Grey(double v)
{
    return {v, v, v};
}

// t = 0 gives a and t = 1 gives b. t is not clamped here.
TColor3 Mix(const TColor3& a, const TColor3& b, double t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// Takes a flat slice, at a third coordinate of 0.5, through three-dimensional noise. A larger
// scale gives finer detail.
double Noise(double u, double v, double scale, int seed, int octaves = 4)
{
    return FractalNoise({u * scale, v * scale, 0.5}, seed, octaves);
}

TColor3 Bricks(double u, double v)
{
    double row = std::floor(v * 8);
    // Four bricks per row, with odd rows moved by half a brick.
    double shifted = u * 4 + (static_cast<int>(row) % 2) * 0.5;
    // At 128 pixels a brick is 32 x 16, and both limits give joints two pixels wide.
    bool mortar = v * 8 - row < 0.1 || shifted - std::floor(shifted) < 0.05;
    double n = Noise(u, v, 24, 3);
    return mortar ? Grey(0.75 + 0.1 * n) : TColor3{0.55 + 0.25 * n, 0.2 + 0.1 * n, 0.12};
}

TColor3 Checker(double u, double v)
{
    // The parity of column plus row alternates the squares; the one at u and v near 0 is light.
    bool dark = ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) & 1) != 0;
    return dark ? TColor3{0.1, 0.1, 0.35} : TColor3{0.95, 0.9, 0.3};
}

TColor3 Rust(double u, double v)
{
    double n = Noise(u, v, 10, 17, 5);
    return Mix({0.35, 0.15, 0.05}, {0.85, 0.45, 0.15}, n);
}

TColor3 Tiles(double u, double v)
{
    bool grout = u * 6 - std::floor(u * 6) < 0.06 || v * 6 - std::floor(v * 6) < 0.06;
    return grout ? Grey(0.85) : Mix({0.1, 0.35, 0.6}, {0.2, 0.55, 0.8}, Noise(u, v, 6, 5));
}

TColor3 WoodGrain(double u, double v)
{
    // The sine has a period of 2, so u * 14 makes seven grain bands, which the noise bends.
    double grain = std::sin((u * 14 + 2.5 * Noise(u, v, 4, 9)) * Pi);
    return Mix({0.45, 0.27, 0.12}, {0.75, 0.52, 0.3}, 0.5 + 0.5 * grain);
}

TColor3 Stone(double u, double v)
{
    double n = Noise(u, v, 16, 23, 5);
    return Mix({0.3, 0.3, 0.32}, {0.78, 0.76, 0.7}, n);
}

TColor3 Dimples(double u, double v)
{
    double du = u * 8 - std::floor(u * 8) - 0.5, dv = v * 8 - std::floor(v * 8) - 0.5;
    // Doubling the distance gives 0 in the cell's centre and 1 at the middle of its edges; the
    // corners reach 1.41 and are clamped.
    return Grey(std::clamp(std::sqrt(du * du + dv * dv) * 2, 0.0, 1.0));
}

TColor3 Ripples(double u, double v)
{
    double r = std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5));
    return Grey(0.5 + 0.5 * std::sin(r * 60));
}

TColor3 Scratches(double u, double v)
{
    // The absolute sine passes 0.97 near its peaks, which leaves thin slanted lines.
    double line = std::fabs(std::sin((u * 0.3 + v) * 90 + 6 * Noise(u, v, 3, 41)));
    return Grey(line > 0.97 ? 0.1 : 0.7 + 0.1 * Noise(u, v, 40, 43));
}

TColor3 Sky(double, double v)
{
    // v grows downwards and the horizon lies at 0.5. Each half stretches its part of v to 0 to 1
    // for the blend.
    if (v > 0.5)
        return Mix({0.35, 0.3, 0.25}, {0.15, 0.12, 0.1}, (v - 0.5) * 2);
    return Mix({0.25, 0.45, 0.85}, {0.9, 0.93, 1.0}, v * 2);
}

TColor3 Studio(double u, double v)
{
    bool box = (std::fabs(u - 0.3) < 0.08 || std::fabs(u - 0.75) < 0.05) && v > 0.2 && v < 0.45;
    return box ? Grey(1.0) : Grey(0.08 + 0.1 * v);
}

TColor3 Sunset(double u, double v)
{
    // The glow fades quickly: at a distance of 0.1 it is exp(-3), about 0.05.
    double sun = std::exp(-((u - 0.6) * (u - 0.6) + (v - 0.48) * (v - 0.48)) * 300);
    TColor3 sky = v < 0.5 ? Mix({0.3, 0.15, 0.4}, {1.0, 0.55, 0.2}, v * 2) : Mix({0.2, 0.1, 0.05}, {0.05, 0.03, 0.02}, (v - 0.5) * 2);
    return Mix(sky, {1.0, 0.95, 0.7}, sun);
}

TColor3 MarbleMap(double u, double v)
{
    // The eighth power narrows the veins to where the sine is near zero: a sine of 0.1 already
    // gives 0.43.
    double vein = std::pow(1 - std::fabs(std::sin((u + v) * 10 + 5 * Noise(u, v, 5, 61))), 8);
    return Mix({0.92, 0.9, 0.86}, {0.3, 0.32, 0.36}, vein);
}

TColor3 Stripes(double u, double)
{
    return static_cast<int>(u * 10) % 2 ? TColor3{0.9, 0.2, 0.2} : TColor3{0.95, 0.95, 0.95};
}

TColor3 Dots(double u, double v)
{
    double du = u * 6 - std::floor(u * 6) - 0.5, dv = v * 6 - std::floor(v * 6) - 0.5;
    // 0.09 is 0.3 squared, so a dot's radius is 0.3 of its cell.
    return du * du + dv * dv < 0.09 ? TColor3{0.1, 0.6, 0.2} : TColor3{0.95, 0.92, 0.8};
}

TColor3 GoldLeaf(double u, double v)
{
    double n = Noise(u, v, 12, 71, 5);
    return Mix({0.6, 0.45, 0.1}, {1.0, 0.85, 0.4}, n);
}

}  // namespace

std::vector<TDemoImage> DemoImages()
{
    // The environment maps are drawn twice as wide as high, 256 x 128. The sample libraries refer
    // to these file names, so a renamed picture must be renamed there too.
    const int side = 128;
    return {
        {"textures", "bricks.bmp", Draw(side, side, Bricks)},
        {"textures", "checker.tga", Draw(side, side, Checker)},
        {"textures", "rust.jpg", Draw(side, side, Rust)},
        {"textures", "tiles.bmp", Draw(side, side, Tiles)},
        {"textures", "woodgrain.jpg", Draw(side, side, WoodGrain)},
        {"textures", "stone.tga", Draw(side, side, Stone)},
        {"bumps", "dimples.bmp", Draw(side, side, Dimples)},
        {"bumps", "ripples.tga", Draw(side, side, Ripples)},
        {"bumps", "scratches.jpg", Draw(side, side, Scratches)},
        {"envirmnt", "sky.jpg", Draw(2 * side, side, Sky)},
        {"envirmnt", "studio.bmp", Draw(2 * side, side, Studio)},
        {"envirmnt", "sunset.tga", Draw(2 * side, side, Sunset)},
        {"maps", "marblemap.jpg", Draw(side, side, MarbleMap)},
        {"patterns", "stripes.tga", Draw(side, side, Stripes)},
        {"patterns", "dots.bmp", Draw(side, side, Dots)},
        {"extras", "goldleaf.bmp", Draw(side, side, GoldLeaf)},
    };
}
