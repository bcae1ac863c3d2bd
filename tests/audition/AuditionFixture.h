// A host with an active material, the window's two private materials, a
// simulated preview and a run over them; the randomizer's folders are lists
// the test fills.
#pragma once
#include "FakePreview.h"
#include "host/TfApi.h"
#include "tests/host/HostTestSupport.h"
#include "ui/audition/AuditionRun.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Settings with every toggle up.
inline TAuditionSettings NoToggles()
{
    TAuditionSettings s;
    for (TPropertyRange& p : s.Properties)
        p.Down = false;
    return s;
}

class TAuditionFixture : public THostTest {
protected:
    void SetUp() override
    {
        THostTest::SetUp();
        InitTfApi();
        hsim_DefaultMaterial(&Original);
        Original.Color[0] = 120;
        Original.Color[1] = 60;
        Original.Color[2] = 30;
        Original.Color[3] = 0;
        Original.Ior = 1.3f;
        hsim_MakeActive(&Original);
        Work.CreateNew();
        Saved.CreateNew();
        Preview = std::make_unique<TFakePreview>();
        ListImages = [this](const std::string& folder, const std::string&) { return Folders[folder]; };
        Run = std::make_unique<TAuditionRun>(Work, Saved, *Preview,
                                             [this](const std::string& folder, const std::string& mask) {
                                                 ListedMasks.push_back(mask);
                                                 return ListImages(folder, mask);
                                             });
    }

    void TearDown() override
    {
        Run.reset();
        Preview.reset();
        THostTest::TearDown();
    }

    // A run of `kind` from its start to its end, ticking every `intervalMs`:
    // the ticks it took (the one made at the start included), or -1 when it
    // still ran after `maxTicks`.
    int RunToEnd(TRunKind kind, const TAuditionSettings& settings, uint32_t intervalMs, int maxTicks = 5000)
    {
        if (!Run->Start(kind, settings))
            return -1;
        for (int ticks = 1; ticks <= maxTicks; ++ticks) {
            if (ticks > 1)
                Preview->Advance(intervalMs);
            if (!Run->Tick(kind, settings, Preview->Now()))
                return ticks;
        }
        return -1;
    }

    // Ticks a running run `count` times.
    void TickRun(TRunKind kind, const TAuditionSettings& settings, uint32_t intervalMs, int count)
    {
        for (int i = 0; i < count; ++i) {
            Preview->Advance(intervalMs);
            Run->Tick(kind, settings, Preview->Now());
        }
    }

    HsimMaterial Original;
    TTfMaterial Work;
    TTfMaterial Saved;
    std::unique_ptr<TFakePreview> Preview;
    std::unique_ptr<TAuditionRun> Run;
    std::map<std::string, std::vector<std::string>> Folders;  // the image lists, by folder
    TImageLister ListImages;  // what the run's randomizer lists; Folders unless a test says otherwise
    std::vector<std::string> ListedMasks;
};
