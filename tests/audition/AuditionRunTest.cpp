// Whole runs over a simulated preview drawn by the stand-in's renderer: when
// cells are photographed, what each holds, and how runs start, end and give
// way to each other.
#include "AuditionFixture.h"

#include <cstring>

namespace {

const uint32_t DesignedInterval = 300;  // speed 30
const uint32_t FastestInterval = 10;    // speed 1

class AuditionRunTest : public TAuditionFixture {
protected:
    static TAuditionSettings RedSweep()
    {
        TAuditionSettings s = NoToggles();
        s[apRed] = {true, 0, 255};
        return s;
    }

    void ExpectEveryCellSettled()
    {
        for (int k = 0; k < AuditionStepCount; ++k)
            EXPECT_TRUE(Preview->Pictures[k + 1] == Preview->CellSettledShot[k]) << "cell " << k;
    }

    void ExpectRedTable()
    {
        const uint8_t red[9] = {0, 32, 64, 96, 128, 159, 191, 223, 255};
        for (int k = 0; k < AuditionStepCount; ++k) {
            EXPECT_EQ(Preview->CellMaterial[k].Color[0], red[k]) << "cell " << k;
            float channels[4];
            ColorToFloats(PackRGBA(red[k], 60, 30, 0), channels);
            EXPECT_EQ(0, std::memcmp(CellData[k].Color, channels, sizeof channels)) << "record " << k;
        }
    }
};

TEST_F(AuditionRunTest, AtTheDesignedSpeedEachCellIsItsStepSettled)
{
    // The preview repaints within a tick: each step is seen changing, then seen still.
    EXPECT_EQ(RunToEnd(TRunKind::Audition, RedSweep(), DesignedInterval), 1 + 2 * AuditionStepCount);
    ExpectEveryCellSettled();
    ExpectRedTable();
    EXPECT_EQ(Preview->Repaints, AuditionStepCount);
    EXPECT_EQ(Run->Kind(), TRunKind::None);
    EXPECT_EQ(Run->Step(), 0);
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);
}

TEST_F(AuditionRunTest, AtTheFastestSpeedNoCellTakesACoarseOrEarlierPicture)
{
    // Ticks come before the preview begins to repaint and between its two passes.
    Preview->FinalPassDelayMs = 60;
    EXPECT_GT(RunToEnd(TRunKind::Audition, RedSweep(), FastestInterval), 1 + 2 * AuditionStepCount);
    ExpectEveryCellSettled();
    ExpectRedTable();
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);
}

TEST_F(AuditionRunTest, APreviewThatRepaintsLateIsWaitedFor)
{
    Preview->Mode = TFakePreview::TMode::Frozen;
    Run->Start(TRunKind::Audition, RedSweep());
    Run->Tick(TRunKind::Audition, RedSweep(), Preview->Now());
    TickRun(TRunKind::Audition, RedSweep(), FastestInterval, 50);  // 500 ms without a new picture
    EXPECT_EQ(Run->Step(), 1);
    EXPECT_EQ(Preview->Repaints, 0);
    // The renderer wakes up and draws the active material.
    Preview->Mode = TFakePreview::TMode::Renders;
    const HsimMaterial active = ActiveHostMaterial();
    hsim_WriteMaterial(hsim_GetActive(), &active);
    for (int i = 0; i < 100 && Run->Step() == 1; ++i)
        TickRun(TRunKind::Audition, RedSweep(), FastestInterval, 1);
    EXPECT_EQ(Run->Step(), 2);
    EXPECT_TRUE(Preview->Pictures[1] == Preview->SettledShot(active));
}

TEST_F(AuditionRunTest, AChangeThatNeverShowsDelaysEachStepOnlySoLong)
{
    Preview->Mode = TFakePreview::TMode::Frozen;
    const int checksPerStep = (VisibleChangeWaitMs + DesignedInterval - 1) / DesignedInterval;
    EXPECT_EQ(RunToEnd(TRunKind::Audition, RedSweep(), DesignedInterval), 1 + checksPerStep * AuditionStepCount);
    ExpectRedTable();
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);
}

TEST_F(AuditionRunTest, APictureStillForExactlyTheQuietTimeIsPhotographed)
{
    Run->Start(TRunKind::Audition, RedSweep());
    Run->Tick(TRunKind::Audition, RedSweep(), Preview->Now());
    TickRun(TRunKind::Audition, RedSweep(), Preview->FinalPassDelayMs, 1);  // the final pass is seen
    TickRun(TRunKind::Audition, RedSweep(), SettleQuietMs - 1, 1);
    EXPECT_EQ(Run->Step(), 1);
    TickRun(TRunKind::Audition, RedSweep(), 1, 1);
    EXPECT_EQ(Run->Step(), 2);
    EXPECT_TRUE(Preview->Pictures[1] == Preview->CellSettledShot[0]);
}

TEST_F(AuditionRunTest, AChangeThatNeverShowsIsWaitedForExactlyTheLongestWait)
{
    Preview->Mode = TFakePreview::TMode::Frozen;
    Run->Start(TRunKind::Audition, RedSweep());
    Run->Tick(TRunKind::Audition, RedSweep(), Preview->Now());
    TickRun(TRunKind::Audition, RedSweep(), VisibleChangeWaitMs - 1, 1);
    EXPECT_EQ(Run->Step(), 1);
    TickRun(TRunKind::Audition, RedSweep(), 1, 1);
    EXPECT_EQ(Run->Step(), 2);
}

TEST_F(AuditionRunTest, WithNoToggleTheNineRecordsAreEqualAndNoStepWaits)
{
    // A step that changes nothing is not waited for, though its picture never changes.
    Preview->Mode = TFakePreview::TMode::Frozen;
    EXPECT_EQ(RunToEnd(TRunKind::Audition, NoToggles(), DesignedInterval), 1 + AuditionStepCount);
    for (int k = 1; k < AuditionStepCount; ++k) {
        EXPECT_EQ(0, std::memcmp(&CellData[k].MaterialBlock(), &CellData[0].MaterialBlock(), sizeof(TTfMaterialBlock)));
        EXPECT_EQ(0, std::memcmp(&CellData[k].ProcBlock(), &CellData[0].ProcBlock(), sizeof(TTfProcBlock)));
        ExpectSameHostMaterial(Preview->CellMaterial[k], Original);
        EXPECT_TRUE(Preview->Pictures[k + 1] == Preview->Pictures[1]);
    }
    EXPECT_EQ(CellData[0].Ior, Original.Ior);
}

TEST_F(AuditionRunTest, APreviewThatKeepsChangingKeepsTheRunWaiting)
{
    Preview->Mode = TFakePreview::TMode::KeepsChanging;
    Run->Start(TRunKind::Audition, RedSweep());
    Run->Tick(TRunKind::Audition, RedSweep(), Preview->Now());
    TickRun(TRunKind::Audition, RedSweep(), DesignedInterval, 100);
    EXPECT_EQ(Run->Step(), 1);
    EXPECT_EQ(Preview->Repaints, 0);
    EXPECT_EQ(ActiveHostMaterial().Color[0], 0);  // no later step was made
}

TEST_F(AuditionRunTest, WithoutAPreviewTheRunStillEndsAndRestoresTheMaterial)
{
    Preview->Mode = TFakePreview::TMode::Absent;
    EXPECT_GT(RunToEnd(TRunKind::Audition, RedSweep(), DesignedInterval, 200), 0);
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);
    EXPECT_EQ(CellData[8].Color[0], 1.0f);
}

TEST_F(AuditionRunTest, StartingAgainDuringARunStartsOverFromTheMaterialBeforeItAndRestoresThat)
{
    Run->Start(TRunKind::Audition, RedSweep());
    Run->Tick(TRunKind::Audition, RedSweep(), Preview->Now());
    TickRun(TRunKind::Audition, RedSweep(), DesignedInterval, 6);
    ASSERT_EQ(Run->Step(), 4);
    ASSERT_EQ(ActiveHostMaterial().Color[0], 96);

    TAuditionSettings green = NoToggles();
    green[apGreen] = {true, 0, 255};
    EXPECT_EQ(RunToEnd(TRunKind::Audition, green, DesignedInterval), 1 + 2 * AuditionStepCount);
    for (int k = 0; k < AuditionStepCount; ++k)
        EXPECT_EQ(Preview->CellMaterial[k].Color[0], Original.Color[0]) << "cell " << k;
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);
}

TEST_F(AuditionRunTest, StopGivesTheMaterialBackOnceAndIdleDoesNothing)
{
    hsim_ClearLog();
    Run->Stop();
    EXPECT_EQ(hsim_LogSize(), 0);
    for (TRunKind kind : {TRunKind::Audition, TRunKind::Randomize}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TAuditionSettings s = RedSweep();
        s.Texturing[ttWood] = true;
        Run->Start(kind, s);
        Run->Tick(kind, s, Preview->Now());
        TickRun(kind, s, DesignedInterval, 4);
        ASSERT_EQ(Run->Step(), 3);
        Run->Stop();
        EXPECT_EQ(Run->Kind(), TRunKind::None);
        EXPECT_EQ(Run->Step(), 0);
        ExpectSameHostMaterial(ActiveHostMaterial(), Original);
        EXPECT_FALSE(Run->Tick(kind, s, Preview->Now()));
        hsim_ClearLog();
        Run->Stop();
        EXPECT_EQ(hsim_LogSize(), 0);
    }
}

TEST_F(AuditionRunTest, ARandomizeRunTakesOverFromAnAuditionRun)
{
    TAuditionSettings s = RedSweep();
    Run->Start(TRunKind::Audition, s);
    Run->Tick(TRunKind::Audition, s, Preview->Now());
    TickRun(TRunKind::Audition, s, DesignedInterval, 4);
    ASSERT_EQ(Run->Step(), 3);

    Run->Start(TRunKind::Randomize, s);
    EXPECT_EQ(Run->Kind(), TRunKind::Randomize);
    EXPECT_EQ(Run->Step(), 0);
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);  // the randomizing starts from it
    // The audition timer's next tick tells its owner to stop, and changes nothing.
    EXPECT_FALSE(Run->Tick(TRunKind::Audition, s, Preview->Now()));
    EXPECT_EQ(Run->Step(), 0);
    int ticks = 0;
    while (Run->Tick(TRunKind::Randomize, s, Preview->Now()) && ++ticks < 100)
        Preview->Advance(DesignedInterval);
    EXPECT_EQ(ticks, 2 * AuditionStepCount);
    EXPECT_FALSE(Run->Tick(TRunKind::Randomize, s, Preview->Now()));
    EXPECT_FALSE(Run->Tick(TRunKind::None, s, Preview->Now()));
    ExpectSameHostMaterial(ActiveHostMaterial(), Original);
}

TEST_F(AuditionRunTest, WithoutAnActiveMaterialNothingStartsAndARunGoingGoesOn)
{
    Run->Start(TRunKind::Audition, RedSweep());
    Run->Tick(TRunKind::Audition, RedSweep(), Preview->Now());
    hsim_ClearActive();
    const int live = hsim_LiveMaterials();
    hsim_ClearLog();
    for (TRunKind kind : {TRunKind::Audition, TRunKind::Randomize})
        EXPECT_FALSE(Run->Start(kind, RedSweep()));
    EXPECT_EQ(hsim_GetActive(), 0);
    EXPECT_EQ(hsim_LiveMaterials(), live);
    EXPECT_EQ(hsim_CallCount("tsxMaterialCopyActive") + hsim_CallCount("tsxMaterialSetActive"), 0);
    EXPECT_EQ(Run->Kind(), TRunKind::Audition);
    EXPECT_EQ(Run->Step(), 1);
}

TEST_F(AuditionRunTest, KnobsAreReadAtEachStep)
{
    TAuditionSettings s = RedSweep();
    Run->Start(TRunKind::Audition, s);
    Run->Tick(TRunKind::Audition, s, Preview->Now());
    s[apRed] = {true, 200, 200};
    while (Run->Tick(TRunKind::Audition, s, Preview->Now()))
        Preview->Advance(DesignedInterval);
    EXPECT_EQ(Preview->CellMaterial[0].Color[0], 0);
    for (int k = 1; k < AuditionStepCount; ++k)
        EXPECT_EQ(Preview->CellMaterial[k].Color[0], 200);
}

}  // namespace
