// Whole runs of the Audition window under Wine against the host stand-in's
// real Material Preview Window and renderer, started with the user's clicks:
// what each cell shows and records, what the host has afterwards, and how
// runs wait, give way and start over.
#include "tests/audition/AuditionWindowFixture.h"

#include "host/MaterialData.h"
#include "tests/common/ToolkitCounts.h"
#include "tests/common/UserInput.h"
#include "ui/main/MaterialClipboard.h"

#include <cstring>

namespace {

const uint8_t RedTable[9] = {0, 32, 64, 96, 128, 159, 191, 223, 255};
const uint8_t AlphaTable[9] = {255, 223, 191, 159, 128, 96, 64, 32, 0};

class AuditionRunWindowTest : public AuditionWindowTest {
protected:
    // Shininess up (as designed it is the one toggle down), the given ones down.
    void Toggles(std::initializer_list<TAuditionProperty> down)
    {
        ClickOn(Form()->ShiBtn);
        for (TAuditionProperty p : down)
            ClickOn(Form()->PropertyToggles[p]);
        for (int p = 0; p < AuditionPropertyCount; ++p)
            ASSERT_EQ(std::find(down.begin(), down.end(), p) != down.end(), Form()->PropertyToggles[p]->Down()) << p;
    }
    // The host material of step k: the original with the red of the table.
    HsimMaterial RedStep(int k) const
    {
        HsimMaterial m = Original;
        m.Color[0] = RedTable[k];
        return m;
    }
    // Each cell shows what the preview shows of its step's material once
    // settled; every step shows a picture of its own.
    void ExpectCellsShow(const std::function<HsimMaterial(int)>& step)
    {
        std::vector<TShotPixels> cells;
        for (int k = 1; k <= 9; ++k)
            cells.push_back(Pixels(*CellBitmaps[k]));
        for (int k = 0; k < 9; ++k) {
            if (k > 0) {
                EXPECT_FALSE(cells[k] == cells[k - 1]) << "cell " << k;
            }
            MakeActive(step(k));
            EXPECT_TRUE(SettledPreview() == cells[k]) << "cell " << k;
        }
    }
    void ExpectRedRecords()
    {
        for (int k = 0; k < 9; ++k) {
            float channels[4];
            ColorToFloats(PackRGBA(RedTable[k], 60, 30, 0), channels);
            EXPECT_EQ(0, std::memcmp(CellData[k].Color, channels, sizeof channels)) << "record " << k;
        }
    }
    void ExpectOriginalRestored() { ExpectOriginalActive(); }
};

TEST_F(AuditionRunWindowTest, AtTheDesignedSpeedEachCellShowsItsStepSettled)
{
    Open();
    Toggles({apRed});
    ASSERT_EQ(30, Form()->SpeedKnob->Position());
    RunToEnd(Form()->AuditionButton);
    EXPECT_EQ(300, Form()->Timer->Interval());
    EXPECT_EQ(0, Form()->Run().Step());
    Picture("audition_red_sweep");
    ExpectRedRecords();
    ExpectOriginalRestored();
    ExpectCellsShow([this](int k) { return RedStep(k); });
}

TEST_F(AuditionRunWindowTest, AtTheFastestSpeedRedTransparencyAndRefractionStepAsTheTablesSay)
{
    Open();
    Toggles({apTransparency, apRefraction, apRed});
    FastestSpeed();
    RunToEnd(Form()->AuditionButton);
    EXPECT_EQ(10, Form()->Timer->Interval());
    for (int k = 0; k < 9; ++k) {
        float channels[4];
        ColorToFloats(PackRGBA(RedTable[k], 60, 30, AlphaTable[k]), channels);
        EXPECT_EQ(0, std::memcmp(CellData[k].Color, channels, sizeof channels)) << "record " << k;
        EXPECT_EQ(2.0f + 0.125f * k, CellData[k].Ior) << "record " << k;
    }
    ExpectOriginalRestored();
    ExpectCellsShow([this](int k) {
        HsimMaterial m = RedStep(k);
        m.Color[3] = AlphaTable[k];
        m.Ior = 2.0f + 0.125f * k;
        return m;
    });
}

TEST_F(AuditionRunWindowTest, TheCompactPreviewIsPhotographedAtItsOwnPicture)
{
    Host->Preview().SetLayout(TPreviewLayout::Compact);
    PumpMessages(100);
    Open();
    EXPECT_EQ(78, PreviewHeight);
    EXPECT_TRUE(Pixels(*CellBitmaps[1]) == SettledPreview());  // the picture taken when the window opened
    Toggles({apRed});
    FastestSpeed();
    RunToEnd(Form()->AuditionButton);
    ExpectRedRecords();
    ExpectCellsShow([this](int k) { return RedStep(k); });
}

TEST_F(AuditionRunWindowTest, WithNoToggleDownTheNineRecordsAndCellsAreEqual)
{
    Open();
    Toggles({});
    FastestSpeed();
    RunToEnd(Form()->AuditionButton);
    const TShotPixels first = Pixels(*CellBitmaps[1]);
    for (int k = 1; k < 9; ++k) {
        EXPECT_EQ(0, std::memcmp(&CellData[k].MaterialBlock(), &CellData[0].MaterialBlock(), sizeof(TTfMaterialBlock)));
        EXPECT_TRUE(Pixels(*CellBitmaps[k + 1]) == first) << "cell " << k;
    }
    EXPECT_EQ(CellData[0].Ior, Original.Ior);
    ExpectOriginalRestored();
}

// A thread timer that keeps painting a changing pixel into the preview's picture.
int Flicker = 0;
void CALLBACK PaintFlicker(HWND, UINT, UINT_PTR, DWORD)
{
    HWND preview = AuditionForm ? PreviewWnd : nullptr;
    if (!preview)
        return;
    HDC dc = GetDC(preview);
    SetPixel(dc, 40, 50, RGB(++Flicker % 256, 0, 0));
    ReleaseDC(preview, dc);
}

TEST_F(AuditionRunWindowTest, APreviewThatKeepsChangingKeepsTheRunWaiting)
{
    Open();
    Toggles({apRed});
    FastestSpeed();
    UINT_PTR flicker = SetTimer(nullptr, 0, 5, PaintFlicker);
    ClickOn(Form()->AuditionButton);
    PumpMessages(1500);
    EXPECT_EQ(1, Form()->Run().Step());
    EXPECT_EQ(0, ActiveMaterial().Color[0]);  // step 0 is shown, no later step was made
    KillTimer(nullptr, flicker);
    AwaitEnd();
    ExpectRedRecords();
}

TEST_F(AuditionRunWindowTest, TurningTheSpeedKnobDuringARunLeavesTheInterval)
{
    Open();
    ShowSettings();
    ClickOn(Form()->AuditionButton);
    ASSERT_TRUE(Form()->Timer->Enabled());
    DragKnob(Form()->SpeedKnob, 40);
    EXPECT_EQ(70, Form()->SpeedKnob->Position());
    EXPECT_EQ("Fast", Form()->FuzzyLabel1->Caption());
    EXPECT_EQ(300, Form()->Timer->Interval());
    EXPECT_TRUE(Form()->Timer->Enabled());
}

TEST_F(AuditionRunWindowTest, AuditionAgainDuringARunStartsOverFromTheUsersMaterialAndRestoresIt)
{
    Open();
    Toggles({apRed});
    FastestSpeed();
    RunToStep(Form()->AuditionButton, 4);
    ASSERT_EQ(4, Form()->Run().Step());
    ASSERT_EQ(RedTable[3], ActiveMaterial().Color[0]);
    RunToEnd(Form()->AuditionButton);
    ExpectOriginalRestored();
    ExpectRedRecords();

    // With red no longer auditioned, the new run's cells have the user's red,
    // not the red of the step the last run was stopped at.
    RunToStep(Form()->AuditionButton, 4);
    ASSERT_EQ(RedTable[3], ActiveMaterial().Color[0]);
    ClickOn(Form()->RedBtn);
    ClickOn(Form()->GrnBtn);
    RunToEnd(Form()->AuditionButton);
    for (int k = 0; k < 9; ++k) {
        float channels[4];
        ColorToFloats(PackRGBA(Original.Color[0], RedTable[k], 30, 0), channels);
        EXPECT_EQ(0, std::memcmp(CellData[k].Color, channels, sizeof channels)) << "record " << k;
    }
    ExpectOriginalRestored();
    Picture("audition_restarted");
}

// However the runs follow one another, the material the last one restores is
// the one that was active before the first.
TEST_F(AuditionRunWindowTest, RunsStartedDuringRunsOfTheOtherKindRestoreTheMaterialFromBeforeTheFirst)
{
    Open();
    Toggles({apRed, apShininess});
    ClickOn(Form()->WoodBtn);
    FastestSpeed();
    using TButtons = std::vector<TBitBtn*>;
    const std::vector<TButtons> chains{{Form()->AuditionButton, Form()->RandomizeButton},
                                       {Form()->RandomizeButton, Form()->AuditionButton},
                                       {Form()->RandomizeButton, Form()->AuditionButton, Form()->RandomizeButton}};
    for (const TButtons& chain : chains) {
        SCOPED_TRACE(chain.size());
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            RunToStep(chain[i], 3);
            ASSERT_EQ(3, Form()->Run().Step());
        }
        ClickOn(chain.back());
        EXPECT_EQ(chain.back() == Form()->AuditionButton, Form()->Timer->Enabled());
        EXPECT_EQ(chain.back() == Form()->RandomizeButton, Form()->RandTimer->Enabled());
        AwaitEnd();
        EXPECT_EQ(0, Form()->Run().Step());
        ExpectOriginalRestored();
    }
}

TEST_F(AuditionRunWindowTest, ARestartAfterTheSpeedKnobMovedUsesTheNewInterval)
{
    Open();
    ShowSettings();
    ClickOn(Form()->AuditionButton);
    ASSERT_EQ(300, Form()->Timer->Interval());
    DragKnob(Form()->SpeedKnob, 40);
    ASSERT_EQ(70, Form()->SpeedKnob->Position());
    ClickOn(Form()->AuditionButton);
    EXPECT_EQ(700, Form()->Timer->Interval());
    DragKnob(Form()->SpeedKnob, -20);
    ASSERT_EQ(50, Form()->SpeedKnob->Position());
    ClickOn(Form()->RandomizeButton);
    EXPECT_EQ(500, Form()->RandTimer->Interval());
    EXPECT_TRUE(Form()->RandTimer->Enabled());
    EXPECT_FALSE(Form()->Timer->Enabled());
}

TEST_F(AuditionRunWindowTest, APreviewClosedDuringARunLeavesTheCellsAndNoContextOfItBorrowed)
{
    Open();
    Toggles({apRed});
    FastestSpeed();
    const TGdiCounts before = LiveGdiCounts();
    RunToStep(Form()->AuditionButton, 4);
    const TShotPixels filled = Pixels(*CellBitmaps[2]);
    RECT place;
    GetWindowRect(Host->Preview().Handle(), &place);
    Host->Preview().Close();
    // A window of one colour where the preview was, for a context kept past
    // the preview to copy from.
    HWND other = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, place.left, place.top, place.right - place.left,
                               place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
    {
        TWindowCanvas canvas(other);
        canvas.Brush.Color = clRed;
        canvas.FillRect(RECT{0, 0, place.right - place.left, place.bottom - place.top});
    }
    PumpMessages(600);
    EXPECT_EQ(before.BorrowedDCs, LiveGdiCounts().BorrowedDCs);
    EXPECT_TRUE(Pixels(*CellBitmaps[2]) == filled);
    for (int k = 1; k <= 9; ++k) {
        const TShotPixels cell = Pixels(*CellBitmaps[k]);
        EXPECT_FALSE(cell[0] == 0 && cell[1] == 0 && cell[2] == 255) << "cell " << k << " shows the other window";
    }
    DestroyWindow(other);
}

TEST_F(AuditionRunWindowTest, WithoutThePreviewWindowTheMessageShowsAndNothingChanges)
{
    Open();
    Toggles({apRed});
    const std::array<TTfMaterialData, 9> records = CellData;
    const TShotPixels cell = Pixels(*CellBitmaps[5]);
    Host->Preview().Close();
    hsim_ClearLog();
    for (TBitBtn* button : {Form()->AuditionButton, Form()->RandomizeButton}) {
        Messages.clear();
        ClickOn(button);
        EXPECT_EQ(std::vector<std::string>{NoPreviewMessage}, Messages);
        EXPECT_FALSE(Running());
    }
    EXPECT_STREQ(NoPreviewMessage,
                 "Before using this tool, you must open the Material Preview Window (right-click on any Paint tool).");
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialSetActive") + hsim_CallCount("tsxMaterialCopyActive"));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(0, std::memcmp(&records[k].MaterialBlock(), &CellData[k].MaterialBlock(), sizeof(TTfMaterialBlock)));
    EXPECT_TRUE(Pixels(*CellBitmaps[5]) == cell);
}

}  // namespace
