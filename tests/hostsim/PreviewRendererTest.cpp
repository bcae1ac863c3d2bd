// The preview renderer: the same material always gives the same picture, and
// each property the preview is meant to show changes it.
#include "hostsim/MaterialPresets.h"
#include "hostsim/PreviewRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Renders materials off screen and compares the pixels, with no window involved. Render builds a
// new image store and renderer for each call, so equal pictures cannot come from state kept
// between calls. Plain is the reference material that the tests alter, and DifferingPixels
// measures how much of the picture an alteration reaches. The last tests cover the empty picture
// and values no sensible material has.
const int Width = 80, Height = 76;

HsimMaterial Plain()
{
    // The lowest byte is the first channel, so 0x3060c0 gives 192, 96, 48, and a fourth channel of
    // 0, which is opaque.
    return SurfaceMaterial(0x3060c0, tsxSHADE_PHONG, 0.3f, 0.6f, 0.3f);
}

TRgbImage Render(const HsimMaterial& m, TRenderPass pass = TRenderPass::Final)
{
    TPreviewImages images;
    return TPreviewRenderer(images).Render(m, Width, Height, pass);
}

// Counts pixels, not bytes: a pixel differing in all three channels counts once. Both pictures
// must have the same size, since the loop runs over the first.
int DifferingPixels(const TRgbImage& a, const TRgbImage& b)
{
    int count = 0;
    for (size_t i = 0; i < a.Pixels.size(); i += 3)
        count += std::memcmp(&a.Pixels[i], &b.Pixels[i], 3) != 0;
    return count;
}

TEST(PreviewRenderer, SameMaterialGivesSamePixels)
{
    for (const TMaterialPreset& preset : MaterialPresets()) {
        TRgbImage first = Render(preset.Material);
        EXPECT_EQ(first, Render(preset.Material)) << preset.Name;
        EXPECT_EQ(Width, first.Width);
        EXPECT_EQ(Height, first.Height);
    }
}

struct TChange {
    const char* Name;
    std::function<void(HsimMaterial&)> Apply;
};

// Each change must alter a good part of the sphere, not a stray pixel.
TEST(PreviewRenderer, EachShownPropertyChangesThePicture)
{
    const TChange changes[] = {
        {"colour", [](HsimMaterial& m) { m.Color[0] = 250; m.Color[2] = 10; }},
        {"shading flat", [](HsimMaterial& m) { m.ShadingType = tsxSHADE_FLAT; }},
        {"shading metal", [](HsimMaterial& m) { m.ShadingType = tsxSHADE_METAL; }},
        {"faceted", [](HsimMaterial& m) { m.FacetingType = tsxFACET_FACETED; }},
        {"transparency", [](HsimMaterial& m) { m.Color[3] = 200; }},
        {"ambience", [](HsimMaterial& m) { m.Surface.Ambience = 1.0f; }},
        {"shininess", [](HsimMaterial& m) { m.Surface.Shininess = 0.0f; }},
        {"roughness", [](HsimMaterial& m) { m.Surface.Roughness = 0.95f; }},
        {"granite", [](HsimMaterial& m) {
             SetGranite(m, {0x202020, 0xf0f0f0, 0x2080f0, 0x10c010}, {0.4f, 0.3f, 0.2f, 0.1f, 0.5f}, {}, 1);
         }},
        {"marble", [](HsimMaterial& m) { SetMarble(m, 0xffffff, 0x000000, 2, 5, 4, {}, 1); }},
        {"wood", [](HsimMaterial& m) { SetWood(m, 0x4a90c8, 0x10284a, {8, 0.4f, 1}, 3, {}, 1); }},
    };
    // The limit of 200 below is about 3 percent of the 80 x 76 = 6080 pixels.
    const TRgbImage base = Render(Plain());
    for (const TChange& change : changes) {
        // Starts afresh from the reference each time, so changes do not add up.
        HsimMaterial m = Plain();
        change.Apply(m);
        EXPECT_GT(DifferingPixels(base, Render(m)), 200) << change.Name;
    }
}

TEST(PreviewRenderer, AutoFacetShowsFacetsOnlyBelowTheFacetAngle)
{
    HsimMaterial smooth = Plain();
    HsimMaterial autoWide = Plain(), autoNarrow = Plain();
    // The angles lie on either side of the one between neighbouring facets: at 60 they are all
    // smoothed over and the picture equals the smooth one, at 5 they show.
    autoWide.FacetingType = autoNarrow.FacetingType = tsxFACET_AUTO;
    autoWide.AutofacetAngle = 60;
    autoNarrow.AutofacetAngle = 5;
    EXPECT_EQ(Render(smooth), Render(autoWide));
    EXPECT_GT(DifferingPixels(Render(smooth), Render(autoNarrow)), 200);
}

TEST(PreviewRenderer, TransparencyLetsTheCheckerShowThrough)
{
    HsimMaterial opaque = Plain(), clear = Plain();
    // Without shininess no highlight can disturb the colours read from single pixels.
    opaque.Surface.Shininess = clear.Surface.Shininess = 0;
    clear.Color[3] = 255;
    TRgbImage a = Render(opaque), b = Render(clear);
    // The sphere's centre row crosses checker squares: fully transparent, it
    // shows the background's two tones; opaque, a smooth shade of one colour.
    const uint8_t* left = b.At(Width / 2 - 6, Height / 2);
    // The two samples are at x = 34 and x = 46 in row 38, far enough apart to fall on squares of
    // different tone.
    const uint8_t* right = b.At(Width / 2 + 6, Height / 2);
    EXPECT_NE(left[0], right[0]);
    EXPECT_EQ(left[0], left[1]);
    // The opaque colour has 192 in channel 0 against 48 in channel 2, so the shaded centre must
    // keep a clear gap.
    EXPECT_GT(a.At(Width / 2, Height / 2)[0], a.At(Width / 2, Height / 2)[2] + 40);
}

TEST(PreviewRenderer, CoarsePassDiffersFromFinalEvenForAnInvisibleSphere)
{
    HsimMaterial clear = Plain();
    clear.Color[3] = 255;
    clear.Surface.Shininess = 0;
    // With an index of 1 the sphere does not bend the background either, so the two passes must
    // differ by something other than the sphere's shading.
    clear.Ior = 1;
    for (const HsimMaterial& m : {Plain(), clear})
        EXPECT_NE(Render(m, TRenderPass::Coarse), Render(m, TRenderPass::Final));
}

TEST(PreviewRenderer, EmptyPictureIsPlainAndDark)
{
    TRgbImage empty = TPreviewRenderer::RenderEmpty(Width, Height);
    for (size_t i = 0; i < empty.Pixels.size(); ++i) {
        // Every pixel is compared with the first one, channel by channel.
        EXPECT_EQ(empty.Pixels[i % 3], empty.Pixels[i]);
        EXPECT_LT(empty.Pixels[i], 40);
    }
}

TEST(PreviewRenderer, UnusableValuesDrawWithoutFault)
{
    HsimMaterial m = Plain();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Not-a-number and infinite values defeat ordinary range checks, since every ordered
    // comparison with NaN is false.
    m.Surface = {nan, inf, -inf};
    m.Ior = nan;
    m.Color[3] = 128;
    m.ShadingType = 77;
    m.FacetingType = -1;
    SetMarble(m, 0, 0xffffff, nan, -32768, 32767, {inf, nan, -0.0f}, -1);
    TRgbImage picture = Render(m);
    EXPECT_EQ(picture, Render(m));
    // With all bits set, a float read from here is NaN and a signed integer is -1; each texture
    // type then has to cope with the same bytes.
    std::memset(m.Proc.Data, 0xff, sizeof m.Proc.Data);
    for (int type : {1, 2, 3}) {
        m.TextureType = type;
        EXPECT_EQ(Width, Render(m).Width);
    }
}

}  // namespace
