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
