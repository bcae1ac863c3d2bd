/*
 * Draws a material on a lit sphere in front of a checkerboard. Render looks up the pictures, then
 * turns each pixel, or each block in the coarse pass, into a point on a unit sphere with Y up and
 * Z towards the viewer. TSpherePixel::Shade takes that point through normal, base colour, light,
 * reflection, transparency and highlight, in that order. Colours are doubles that may pass 1 on
 * the way; ToByte clamps them when Fill stores the pixels.
 */
#include "hostsim/PreviewRenderer.h"

#include "hostsim/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace {

const double Pi = 3.14159265358979323846;
const int CheckerSize = 10;  // not a multiple of the coarse block, so the passes differ
const int LongitudeFacets = 16, LatitudeFacets = 10;
const double FacetAngle = 360.0 / LongitudeFacets;
const TVec3 Light = {-0.45, 0.55, 0.70};
const TVec3 Viewer = {0, 0, 1};

// NaN and both infinities give the fallback; only finite values are clamped. This keeps odd
// numbers in a material out of the shading.
double Finite(double v, double low, double high, double fallback)
{
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

TVec3 Normalized(const TVec3& v)
{
    double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    return length > 0 ? TVec3{v.X / length, v.Y / length, v.Z / length} : TVec3{0, 0, 1};
}

double Dot(const TVec3& a, const TVec3& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Phi is measured down from the top pole and theta around the vertical axis, with theta 0 facing
// the viewer: theta 0 and phi Pi / 2 give (0, 0, 1).
TVec3 FromAngles(double theta, double phi)
{
    return {std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
}

TColor3 Sample(const TRgbImage& image, double u, double v)
{
    // Dropping the whole part repeats the picture: 1.25 becomes 0.25 and -0.25 becomes 0.75. A
    // tiny negative value can round to exactly 1, which the min calls below bring back to the last
    // pixel.
    u -= std::floor(u);
    v -= std::floor(v);
    int x = std::min(image.Width - 1, static_cast<int>(u * image.Width));
    int y = std::min(image.Height - 1, static_cast<int>(v * image.Height));
    const uint8_t* p = image.At(x, y);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

double Luminance(const TColor3& c)
{
    return 0.3 * c.R + 0.59 * c.G + 0.11 * c.B;
}

TColor3 Checker(double x, double y)
{
    // Refraction can shift coordinates below zero. Rounding down puts -3 in tile -1, where plain
    // truncation would put it in tile 0 and make that tile twice as wide.
    bool light = ((static_cast<int>(std::floor(x / CheckerSize)) + static_cast<int>(std::floor(y / CheckerSize))) & 1) != 0;
    double v = light ? 0.42 : 0.27;
    return {v, v, v};
}

// One pixel of the sphere, worked out from the surface point and the material.
class TSpherePixel {
public:
    TSpherePixel(const HsimMaterial& m, const TRgbImage* texture, const TRgbImage* bump, const TRgbImage* envr)
        : FM(m), FTexture(texture), FBump(bump), FEnvr(envr)
    {
        FAmbience = Finite(m.Surface.Ambience, 0, 1, 0.25);
        FShininess = Finite(m.Surface.Shininess, 0, 1, 0.5);
        FRoughness = Finite(m.Surface.Roughness, 0, 1, 0.5);
        FTransparency = m.Color[3] / 255.0;
        // In automatic mode the sphere is faceted when its 22.5 degree steps exceed the material's
        // angle: a limit of 20 gives facets, 30 a smooth ball.
        FFaceted = m.ShadingType == tsxSHADE_FLAT || m.FacetingType == tsxFACET_FACETED ||
                   (m.FacetingType == tsxFACET_AUTO && m.AutofacetAngle < FacetAngle);
    }

    TColor3 Shade(const TVec3& point, double px, double py, double radius) const
    {
        double theta = std::atan2(point.X, point.Z);
        double phi = std::acos(std::clamp(point.Y, -1.0, 1.0));
        // The side facing the viewer has u = 0.5 and the seam is at the back; v runs from 0 at the
        // top to 1 at the bottom.
        double u = theta / (2 * Pi) + 0.5, v = phi / Pi;
        // Only the normal is snapped to a facet. The textures still use the true point, so they
        // run on across facet edges.
        TVec3 normal = FFaceted ? FacetNormal(theta, phi) : point;
        normal = Bumped(normal, theta, u, v);
        TColor3 base = BaseColor(point, u, v);
        TColor3 c = Lit(base, normal);
        c = Reflected(c, base, normal);
        if (FTransparency > 0) {
            // An index of 1 bends nothing; 1.5 on a radius of 100 moves the background by up to
            // 0.5 * 100 * 0.25 = 12.5 pixels. Y is added because pixel rows count downwards.
            double shift = (Finite(FM.Ior, 0, 5, 1) - 1) * radius * 0.25;
            TColor3 behind = Checker(px - normal.X * shift, py + normal.Y * shift);
            c = {c.R + (behind.R - c.R) * FTransparency, c.G + (behind.G - c.G) * FTransparency,
                 c.B + (behind.B - c.B) * FTransparency};
        }
        // Added after the transparency mix, so even clear glass keeps its full highlight.
        double s = Highlight(normal);
        TColor3 tint = FM.ShadingType == tsxSHADE_METAL ? base : TColor3{1, 1, 1};
        return {c.R + s * tint.R, c.G + s * tint.G, c.B + s * tint.B};
    }

private:
    // Gives every point of a facet the direction of the facet's middle. Facets are 22.5 by 18
    // degrees: theta 30 and phi 100 become 33.75 and 99.
    static TVec3 FacetNormal(double theta, double phi)
    {
        double dTheta = 2 * Pi / LongitudeFacets, dPhi = Pi / LatitudeFacets;
        double t = (std::floor(theta / dTheta) + 0.5) * dTheta;
        double p = (std::floor(phi / dPhi) + 0.5) * dPhi;
        return FromAngles(t, p);
    }

    TVec3 Bumped(const TVec3& n, double theta, double u, double v) const
    {
        if (!FBump)
            return n;
        double amplitude = Finite(FM.Bump.Amplitude, -5, 5, 1);
        double ur = Finite(FM.Bump.URepeats, 0.01, 100, 1), vr = Finite(FM.Bump.VRepeats, 0.01, 100, 1);
        // The slopes are taken one bump pixel to either side, after the repeats are applied, so
        // the step stays one pixel however often the picture repeats.
        double du = 1.0 / FBump->Width, dv = 1.0 / FBump->Height;
        double gu = Luminance(Sample(*FBump, u * ur + du, v * vr)) - Luminance(Sample(*FBump, u * ur - du, v * vr));
        double gv = Luminance(Sample(*FBump, u * ur, v * vr + dv)) - Luminance(Sample(*FBump, u * ur, v * vr - dv));
        // A unit vector along the surface in the direction of growing u.
        TVec3 tangent = {std::cos(theta), 0, -std::sin(theta)};
        TVec3 down = {n.Y * tangent.Z - n.Z * tangent.Y, n.Z * tangent.X - n.X * tangent.Z,
                      n.X * tangent.Y - n.Y * tangent.X};
        double k = amplitude * 1.5;
        return Normalized({n.X - k * (gu * tangent.X + gv * down.X), n.Y - k * (gu * tangent.Y + gv * down.Y),
                           n.Z - k * (gu * tangent.Z + gv * down.Z)});
    }

    TColor3 BaseColor(const TVec3& point, double u, double v) const
    {
        TColor3 color = {FM.Color[0] / 255.0, FM.Color[1] / 255.0, FM.Color[2] / 255.0};
        TColor3 procedural;
        // A false result leaves the plain colour in place.
        if (ProceduralColor(FM.TextureType, FM.Proc, point, procedural))
            color = procedural;
        if (FTexture) {
            double ur = Finite(FM.Texture.URepeats, 0.01, 100, 1), vr = Finite(FM.Texture.VRepeats, 0.01, 100, 1);
            TColor3 t = Sample(*FTexture, u * ur, v * vr);
            bool overlay = (FM.Texture.Flags & 1) != 0;
            // An overlay multiplies, so white parts of the picture keep the colour beneath;
            // otherwise the picture replaces it.
            color = overlay ? TColor3{color.R * t.R, color.G * t.G, color.B * t.B} : t;
        }
        return color;
    }

    TColor3 Lit(const TColor3& base, const TVec3& n) const
    {
        double diffuse = std::max(0.0, Dot(n, Normalized(Light)));
        // With ambience 0.3 in full light, a metal gets 0.12 + 0.7 = 0.82 and other materials 0.18
        // + 0.85 = 1.03. Metals are kept darker here and gain from the reflection instead.
        double level = FM.ShadingType == tsxSHADE_METAL ? 0.4 * FAmbience + 0.7 * diffuse
                                                         : 0.6 * FAmbience + 0.85 * diffuse;
        return {base.R * level, base.G * level, base.B * level};
    }

    double Highlight(const TVec3& n) const
    {
        TVec3 l = Normalized(Light);
        TVec3 half = Normalized({l.X + Viewer.X, l.Y + Viewer.Y, l.Z + Viewer.Z});
        // Roughness 0 gives the exponent 122, a small sharp spot; 0.5 gives 32, and 1 gives 2, a
        // broad sheen.
        double exponent = 2 + (1 - FRoughness) * (1 - FRoughness) * 120;
        double strength = FM.ShadingType == tsxSHADE_FLAT ? 0.5 * FShininess : FShininess;
        return strength * std::pow(std::max(0.0, Dot(n, half)), exponent);
    }

    TColor3 Reflected(const TColor3& c, const TColor3& base, const TVec3& n) const
    {
        bool metal = FM.ShadingType == tsxSHADE_METAL;
        bool mapped = FEnvr && FM.EnvrFlags != 0;
        if (!mapped && !metal)
            return c;
        double d = Dot(n, Viewer);
        // The view direction mirrored about the normal. Negating Z below puts what lies straight
        // behind the sphere at the middle of the map and what lies behind the viewer at its side
        // edges.
        TVec3 r = {2 * d * n.X - Viewer.X, 2 * d * n.Y - Viewer.Y, 2 * d * n.Z - Viewer.Z};
        double u = 0.5 + std::atan2(r.X, -r.Z) / (2 * Pi);
        double v = std::acos(std::clamp(r.Y, -1.0, 1.0)) / Pi;
        // Without a map a metal still mirrors something: a plain horizon.
        TColor3 e = mapped ? Sample(*FEnvr, u, v) : (v < 0.5 ? TColor3{0.9 - 0.5 * v, 0.9 - 0.5 * v, 0.95 - 0.4 * v}
                                                             : TColor3{0.25, 0.22, 0.2});
        if (metal)
            e = {e.R * base.R, e.G * base.G, e.B * base.B};
        // Without a metal the share grows with shininess: 0.7 gives 0.2 + 0.245 = 0.445.
        double amount = metal ? (mapped ? 0.6 : 0.45) : 0.2 + 0.35 * FShininess;
        return {c.R + (e.R - c.R) * amount, c.G + (e.G - c.G) * amount, c.B + (e.B - c.B) * amount};
    }

    // Held by reference, so the material must outlive this object. Each picture pointer may be
    // null, which turns its effect off.
    const HsimMaterial& FM;
    const TRgbImage* FTexture;
    const TRgbImage* FBump;
    const TRgbImage* FEnvr;
    double FAmbience, FShininess, FRoughness, FTransparency;
    bool FFaceted;
};

uint8_t ToByte(double v)
{
    return static_cast<uint8_t>(std::lround(Finite(v, 0, 1, 0) * 255));
}

// Clips at the right and bottom edges only, so blocks may overhang there but x0 and y0 must not be
// negative.
void Fill(TRgbImage& image, int x0, int y0, int size, const TColor3& c)
{
    uint8_t rgb[3] = {ToByte(c.R), ToByte(c.G), ToByte(c.B)};
    for (int y = y0; y < std::min(image.Height, y0 + size); ++y)
        for (int x = x0; x < std::min(image.Width, x0 + size); ++x)
            std::copy(rgb, rgb + 3, image.At(x, y));
}

}  // namespace

TRgbImage TPreviewRenderer::Render(const HsimMaterial& m, int width, int height, TRenderPass pass)
{
    // A texture needs its flag as well as a name, while a bump picture is used whenever its name
    // can be loaded.
    const TRgbImage* texture = (m.Texture.Flags & 2) ? FImages.Find(m.TextureFile) : nullptr;
    const TRgbImage* bump = FImages.Find(m.BumpFile);
    const TRgbImage* envr = m.EnvrFlags != 0 ? FImages.Find(m.EnvrFile) : nullptr;
    TSpherePixel sphere(m, texture, bump, envr);
    TRgbImage image(width, height);
    double cx = width / 2.0, cy = height / 2.0;
    // Leaves a margin of 4 pixels on the shorter side: 200 by 100 gives a radius of 46.
    double radius = std::min(width, height) / 2.0 - 4;
    int step = pass == TRenderPass::Coarse ? CoarseBlock : 1;
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step) {
            // Samples the middle of the pixel or block, so coarse colours are not biased to the
            // upper left.
            double px = x + step / 2.0, py = y + step / 2.0;
            double nx = (px - cx) / radius, ny = (cy - py) / radius;
            double rr = nx * nx + ny * ny;
            // Inside the disc, the depth sqrt(1 - rr) completes a point of length 1, which can
            // therefore serve as its own normal.
            TColor3 c = rr <= 1 ? sphere.Shade({nx, ny, std::sqrt(1 - rr)}, px, py, radius) : Checker(px, py);
            Fill(image, x, y, step, c);
        }
    return image;
}

TRgbImage TPreviewRenderer::RenderEmpty(int width, int height)
{
    TRgbImage image(width, height);
    // One square block of the longer side covers the whole picture, as Fill clips the rest.
    Fill(image, 0, 0, std::max(width, height), {0.09, 0.09, 0.11});
    return image;
}
