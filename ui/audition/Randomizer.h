// The changes a randomize run makes: fresh procedural colours at its start and,
// at each step, random surface values and colour channels between their knobs
// and, by the texturing toggle that is down, a random bump or texture image or
// random granite, marble or wood parameters. Every value is a fresh draw from
// the module's random sequence, in a fixed order.
#pragma once
#include "host/TfMaterial.h"
#include "ui/audition/AuditionSettings.h"
#include "ui/audition/RandomSource.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The bare names of a folder's files that match a mask of patterns separated by
// semicolons, in the order a step numbers them (the window's file list).
using TImageLister = std::function<std::vector<std::string>(const std::string& folder, const std::string& mask)>;

class TRandomizer {
public:
    TRandomizer(TRandomSource& random, TImageLister listImages)
        : FRandom(random), FListImages(std::move(listImages))
    {
    }

    // At the start of a run, for the first of the granite, marble and wood
    // toggles that is down: random opaque colours for that texture, unless the
    // material has it already (its colours are then the starting point).
    void PrepareRun(TTfMaterial& work, const TAuditionSettings& settings);
    // One step's change of the work material; its groups reach the host at the
    // material's next Activate.
    void Step(TTfMaterial& work, const TAuditionSettings& settings);

private:
    // A fresh real times `scale`, the product formed before it is rounded to a float.
    float NextReal(double scale = 1) { return static_cast<float>(FRandom.Real() * scale); }
    TTfVector NextVector();
    template <typename Group>
    void PlaceProcedural(TTfMaterial& work, int type, Group& group);
    uint32_t FreshOpaqueColor();
    void RandomizeColor(uint32_t& color, const TAuditionSettings& settings);
    void RandomBumps(TTfMaterial& work, const TAuditionSettings& settings);
    void RandomTexture(TTfMaterial& work, const TAuditionSettings& settings);
    void RandomGranite(TTfMaterial& work, const TAuditionSettings& settings);
    void RandomMarble(TTfMaterial& work, const TAuditionSettings& settings);
    void RandomWood(TTfMaterial& work, const TAuditionSettings& settings);

    TRandomSource& FRandom;
    TImageLister FListImages;
};
