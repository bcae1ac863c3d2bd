// The run behind the Audition window's "Audition" and "Randomize" buttons: it
// makes nine variations of the host's active material, one per tick of the
// window's timer, photographs each from the Material Preview Window once the
// picture has settled, keeps each step's full material, and at the end makes
// the material that was active before the run active again.
#pragma once
#include "host/MaterialData.h"
#include "host/TfMaterial.h"
#include "ui/audition/AuditionSettings.h"
#include "ui/audition/AuditionStep.h"
#include "ui/audition/PreviewShot.h"
#include "ui/audition/Randomizer.h"

#include <array>
#include <cstdint>

// The full material of each grid cell after the last run (cells 0 to 8, row
// by row). They last as long as the module, beyond a closed window.
extern std::array<TTfMaterialData, AuditionStepCount> CellData;
// Which cells a run has recorded since the module was loaded: the others hold
// no material to apply or copy.
extern std::array<bool, AuditionStepCount> CellRecorded;

// The window's pictures, by number: the cell bitmaps 1 to 9 (bitmap k shows in
// grid cell k - 1), then the two the settle test compares.
constexpr int LastShotNumber = 10;
constexpr int ProbeShotNumber = 11;

// What a run photographs with: the window's eleven 76 x 74, 24-bit bitmaps and
// its copy of the preview into them.
class TAuditionCamera {
public:
    virtual ~TAuditionCamera() = default;
    // Photographs the preview into picture `number` (a cell bitmap, LastShot or
    // ProbeShot); without the preview or its device context the picture stays as it was.
    virtual void CapturePreview(int number) = 0;
    // The raw rows of LastShot or ProbeShot.
    virtual TPixelView Pixels(int number) = 0;
    // A cell bitmap got a new photograph: the grid is to be repainted.
    virtual void CellsChanged() = 0;
};

enum class TRunKind { None, Audition, Randomize };

// When a picture counts as settled. A step that changed the material waits
// until the picture has changed from the one before the change (a preview that
// has not begun to repaint looks settled), but no longer than VisibleChangeWaitMs,
// since a change may not show. Then the picture must stay the same for
// SettleQuietMs, so that a renderer between two passes does not look settled on
// a fast timer; at the designed speed one tick spans that already.
constexpr uint32_t VisibleChangeWaitMs = 1000;
constexpr uint32_t SettleQuietMs = 150;

class TAuditionRun {
public:
    // `work` and `saved` wrap the window's two private host materials; the
    // randomizer picks images from what `listImages` gives.
    TAuditionRun(TTfMaterial& work, TTfMaterial& saved, TAuditionCamera& camera, TImageLister listImages);

    // Starts a run of `kind` (call it once the preview window is found): a run
    // that is going is stopped first, so the user's material is active again;
    // then the host's active material is copied into the work material, which
    // becomes active, and into the saved one. The caller then stops the other
    // kind's timer, starts its own and ticks once at once.
    // False, with nothing changed, when the host has no active material: there
    // is nothing to vary, and nothing to make active again at the end.
    bool Start(TRunKind kind, const TAuditionSettings& settings);
    // Ends a run that is going where it is and makes the material that was
    // active before it active again; nothing when idle.
    void Stop();
    // One tick of the timer of runs of `kind`, `nowMs` a millisecond clock.
    // False when no run of that kind is going any more: the caller stops that timer.
    bool Tick(TRunKind kind, const TAuditionSettings& settings, uint32_t nowMs);

    TRunKind Kind() const { return FKind; }
    // 0 when idle; 1 to 9 while the run waits to photograph step Step() - 1.
    int Step() const { return FStep; }

private:
    bool PhotographWhenSettled(uint32_t nowMs);
    bool Settled(uint32_t nowMs) const;
    void MakeStep(const TAuditionSettings& settings, uint32_t nowMs);

    TTfMaterial& FWork;
    TTfMaterial& FSaved;
    TAuditionCamera& FCamera;
    TRandomizer FRandomizer;

    TRunKind FKind = TRunKind::None;
    int FStep = 0;
    TTfMaterialData FShown;          // the material the preview showed before the step's change
    bool FExpectChange = false;      // the step changed the material
    bool FChangeSeen = false;        // the picture has changed since the step's change
    uint32_t FChangedAt = 0;         // when the step's change was made
    uint32_t FLastPictureChange = 0; // when the picture was last seen changing (or the change was made)
};
