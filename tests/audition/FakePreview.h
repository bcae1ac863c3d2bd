// The host's Material Preview Window as a run photographs it, on a clock the
// test moves: after each change of the host's active material it shows the
// stand-in renderer's coarse picture at once and the final one a little later,
// as the stand-in's preview window does. It also notes, for every cell
// photograph, the host's active material at that moment and what the preview
// of that material shows once settled.
#pragma once
#include "hostsim/HostControl.h"
#include "hostsim/PreviewImages.h"
#include "hostsim/RgbImage.h"
#include "tests/audition/HostMaterialCheck.h"
#include "ui/audition/AuditionRun.h"

#include <array>
#include <cstdint>

class TFakePreview : public TAuditionCamera {
public:
    enum class TMode {
        Renders,        // coarse picture at once, final after FinalPassDelayMs
        Frozen,         // never repaints: changes do not show
        KeepsChanging,  // a different picture at every moment
        Absent,         // no window: photographs leave the pictures as they were
    };

    TFakePreview();
    ~TFakePreview() override;
    TFakePreview(const TFakePreview&) = delete;
    TFakePreview& operator=(const TFakePreview&) = delete;

    uint32_t Now() const { return FNow; }
    // Moves the clock on; a final pass that falls due is drawn.
    void Advance(uint32_t ms);

    void CapturePreview(int number) override;
    TPixelView Pixels(int number) override;
    void CellsChanged() override { ++Repaints; }

    // The preview's picture of `material` once settled, as a photograph crops it.
    TRgbImage SettledShot(const HsimMaterial& material);

    TMode Mode = TMode::Renders;
    uint32_t FinalPassDelayMs = 60;
    std::array<TRgbImage, ProbeShotNumber + 1> Pictures;  // by picture number, 1 to 11
    std::array<HsimMaterial, 9> CellMaterial{};          // the host's active material at cell k's photograph
    std::array<TRgbImage, 9> CellSettledShot;            // the settled photograph of that material
    int Repaints = 0;

private:
    static void OnChange(void* self) { static_cast<TFakePreview*>(self)->MaterialChanged(); }
    void MaterialChanged();
    void Draw(bool finalPass);

    TPreviewImages FImages;
    TRgbImage FClient;  // the window's client area: the title strip over the picture
    uint32_t FNow = 1000;
    bool FFinalPending = false;
    uint32_t FFinalDue = 0;
    uint8_t FFlicker = 0;
};
