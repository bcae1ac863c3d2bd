#include "ui/audition/AuditionRun.h"

#include "host/TfApi.h"

#include <cstring>

std::array<TTfMaterialData, AuditionStepCount> CellData;
std::array<bool, AuditionStepCount> CellRecorded{};

namespace {

bool SameMaterial(const TTfMaterialData& a, const TTfMaterialData& b)
{
    auto sameBytes = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return sameBytes(a.MaterialBlock(), b.MaterialBlock()) && sameBytes(a.ProcBlock(), b.ProcBlock()) &&
           a.Environ.Flags == b.Environ.Flags && a.Environ.FileName == b.Environ.FileName &&
           a.Texture.Flags == b.Texture.Flags && a.Texture.FileName == b.Texture.FileName &&
           sameBytes(a.Texture.Value1, b.Texture.Value1) && sameBytes(a.Texture.Value2, b.Texture.Value2) &&
           sameBytes(a.Texture.URepeats, b.Texture.URepeats) && sameBytes(a.Texture.VRepeats, b.Texture.VRepeats) &&
           a.Bump.Flags == b.Bump.Flags && a.Bump.FileName == b.Bump.FileName &&
           sameBytes(a.Bump.Value1, b.Bump.Value1) && sameBytes(a.Bump.Value2, b.Bump.Value2) &&
           sameBytes(a.Bump.URepeats, b.Bump.URepeats) && sameBytes(a.Bump.VRepeats, b.Bump.VRepeats) &&
           sameBytes(a.Bump.Amplitude, b.Bump.Amplitude);
}

}  // namespace

TAuditionRun::TAuditionRun(TTfMaterial& work, TTfMaterial& saved, TAuditionCamera& camera, TImageLister listImages)
    : FWork(work), FSaved(saved), FCamera(camera), FRandomizer(RandomSource, std::move(listImages))
{
}

bool TAuditionRun::Start(TRunKind kind, const TAuditionSettings& settings)
{
    if (!TfApi->FScene.ActiveMaterial().IsValid())
        return false;
    // During a run the active material is one of its steps: the run is ended
    // first, so that what is saved, and varied, is the user's material.
    Stop();
    FWork.CopyActive();
    FWork.Activate();
    FSaved.CopyActive();
    FShown = TTfMaterialData();
    FWork.GetData(FShown);
    if (kind == TRunKind::Randomize)
        FRandomizer.PrepareRun(FWork, settings);
    FKind = kind;
    FStep = 0;
    return true;
}

bool TAuditionRun::Tick(TRunKind kind, const TAuditionSettings& settings, uint32_t nowMs)
{
    if (kind == TRunKind::None || kind != FKind)
        return false;
    if (FStep > 0 && !PhotographWhenSettled(nowMs))
        return true;
    FCamera.CapturePreview(LastShotNumber);  // the picture before this tick's change
    if (FStep < AuditionStepCount)
        MakeStep(settings, nowMs);
    if (++FStep > AuditionStepCount) {
        Stop();
        return false;
    }
    return true;
}

// Photographs cell FStep - 1 when the picture has settled; otherwise the run waits.
bool TAuditionRun::PhotographWhenSettled(uint32_t nowMs)
{
    FCamera.CapturePreview(ProbeShotNumber);
    if (!SameShot(FCamera.Pixels(LastShotNumber), FCamera.Pixels(ProbeShotNumber))) {
        FCamera.CapturePreview(LastShotNumber);
        FChangeSeen = true;
        FLastPictureChange = nowMs;
        return false;
    }
    if (!Settled(nowMs))
        return false;
    FCamera.CapturePreview(FStep);
    FCamera.CellsChanged();
    return true;
}

bool TAuditionRun::Settled(uint32_t nowMs) const
{
    // Unsigned differences stay right when the millisecond clock wraps.
    if (FExpectChange && !FChangeSeen && nowMs - FChangedAt < VisibleChangeWaitMs)
        return false;
    return nowMs - FLastPictureChange >= SettleQuietMs;
}

void TAuditionRun::MakeStep(const TAuditionSettings& settings, uint32_t nowMs)
{
    if (FKind == TRunKind::Audition)
        ApplyAuditionStep(FWork, settings, FStep);
    else
        FRandomizer.Step(FWork, settings);
    FWork.Activate();
    // A fresh record: the procedural bytes a material without procedural
    // texture leaves alone then hold nothing left from an earlier run.
    TTfMaterialData record;
    FWork.GetData(record);
    FExpectChange = !SameMaterial(record, FShown);
    FShown = record;
    CellData[FStep] = std::move(record);
    CellRecorded[FStep] = true;
    FChangeSeen = false;
    FChangedAt = FLastPictureChange = nowMs;
}

void TAuditionRun::Stop()
{
    if (FKind == TRunKind::None)
        return;
    FKind = TRunKind::None;
    FStep = 0;
    FSaved.Activate();
}
