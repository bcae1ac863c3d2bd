#include "FakePreview.h"

#include "hostsim/PreviewRenderer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const int PictureHeight = 76;

TRgbImage Crop(const TRgbImage& client)
{
    TRgbImage shot(ShotWidth, ShotHeight);
    for (int y = 0; y < ShotHeight; ++y)
        std::memcpy(shot.At(0, y), client.At(ShotSourceX, ShotSourceY + y), ShotWidth * 3);
    return shot;
}

}  // namespace

HsimMaterial ActiveHostMaterial()
{
    HsimMaterial m;
    std::memset(&m, 0, sizeof m);
    hsim_ReadMaterial(hsim_GetActive(), &m);
    return m;
}

void ExpectSameHostMaterial(const HsimMaterial& actual, const HsimMaterial& expected)
{
    EXPECT_EQ(actual.ShadingType, expected.ShadingType);
    EXPECT_EQ(actual.FacetingType, expected.FacetingType);
    EXPECT_EQ(actual.AutofacetAngle, expected.AutofacetAngle);
    EXPECT_EQ(0, std::memcmp(actual.Color, expected.Color, sizeof actual.Color));
    EXPECT_EQ(actual.Ior, expected.Ior);
    EXPECT_EQ(0, std::memcmp(&actual.Surface, &expected.Surface, sizeof actual.Surface));
    EXPECT_EQ(0, std::memcmp(&actual.Texture, &expected.Texture, sizeof actual.Texture));
    EXPECT_EQ(0, std::memcmp(&actual.Bump, &expected.Bump, sizeof actual.Bump));
    EXPECT_EQ(actual.TextureType, expected.TextureType);
    EXPECT_EQ(0, std::memcmp(&actual.Proc, &expected.Proc, sizeof actual.Proc));
    EXPECT_STREQ(actual.TextureFile, expected.TextureFile);
    EXPECT_STREQ(actual.BumpFile, expected.BumpFile);
    EXPECT_STREQ(actual.EnvrFile, expected.EnvrFile);
    EXPECT_EQ(actual.EnvrFlags, expected.EnvrFlags);
}

TFakePreview::TFakePreview() : FClient(PreviewClientWidth, PreviewClientHeight)
{
    for (TRgbImage& picture : Pictures)
        picture = TRgbImage(ShotWidth, ShotHeight);
    for (int y = 0; y < PreviewTopMargin; ++y)
        for (int x = 0; x < PreviewClientWidth; ++x)
            FClient.At(x, y)[2] = 90;  // the title strip
    Draw(true);
    hsim_SetChangeListener(&TFakePreview::OnChange, this);
}

TFakePreview::~TFakePreview()
{
    hsim_SetChangeListener(nullptr, nullptr);
}

void TFakePreview::Advance(uint32_t ms)
{
    FNow += ms;
    if (Mode == TMode::KeepsChanging) {
        FClient.At(PreviewClientWidth / 2, PreviewClientHeight / 2)[0] = ++FFlicker;
        return;
    }
    if (FFinalPending && FNow - FFinalDue < 0x80000000u) {
        FFinalPending = false;
        Draw(true);
    }
}

void TFakePreview::MaterialChanged()
{
    if (Mode != TMode::Renders)
        return;
    Draw(false);
    FFinalPending = true;
    FFinalDue = FNow + FinalPassDelayMs;
}

void TFakePreview::Draw(bool finalPass)
{
    HsimMaterial material = ActiveHostMaterial();
    TRenderPass pass = finalPass ? TRenderPass::Final : TRenderPass::Coarse;
    TRgbImage picture = hsim_GetActive() != 0
                            ? TPreviewRenderer(FImages).Render(material, PreviewClientWidth, PictureHeight, pass)
                            : TPreviewRenderer::RenderEmpty(PreviewClientWidth, PictureHeight);
    for (int y = 0; y < PictureHeight; ++y)
        std::memcpy(FClient.At(0, PreviewTopMargin + y), picture.At(0, y), PreviewClientWidth * 3);
}

TRgbImage TFakePreview::SettledShot(const HsimMaterial& material)
{
    TRgbImage client = FClient;
    TRgbImage picture = TPreviewRenderer(FImages).Render(material, PreviewClientWidth, PictureHeight, TRenderPass::Final);
    for (int y = 0; y < PictureHeight; ++y)
        std::memcpy(client.At(0, PreviewTopMargin + y), picture.At(0, y), PreviewClientWidth * 3);
    return Crop(client);
}

void TFakePreview::CapturePreview(int number)
{
    ASSERT_TRUE(number >= 1 && number <= ProbeShotNumber) << number;
    if (Mode == TMode::Absent)
        return;
    Pictures[number] = Crop(FClient);
    if (number <= 9) {
        CellMaterial[number - 1] = ActiveHostMaterial();
        CellSettledShot[number - 1] = SettledShot(CellMaterial[number - 1]);
    }
}

TPixelView TFakePreview::Pixels(int number)
{
    const TRgbImage& picture = Pictures.at(number);
    return {picture.Pixels.data(), picture.Width * 3, picture.Width, picture.Height};
}
