// The Audition window's controls under Wine, driven by the user's mouse: its
// layout, the settings panel, the knob columns' heads, the texturing toggles,
// the grid's cells, copying into the material clipboard, help, closing and
// reopening, and unloading with the window open.
#include "tests/audition/AuditionWindowFixture.h"

#include "host/MaterialData.h"
#include "host/TfMaterial.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "tests/common/HelpRequests.h"
#include "tests/common/UserInput.h"
#include "ui/main/BrowseForm.h"
#include "ui/main/MaterialClipboard.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

class AuditionFormTest : public AuditionWindowTest {
protected:
    // Nine records of materials whose red is 10, 20, ..., 90.
    void FillRecords()
    {
        TTfMaterial material;
        material.CreateNew();
        for (int k = 0; k < 9; ++k) {
            material.SetColor(PackRGBA(static_cast<uint8_t>(10 * (k + 1)), 5, 5, 0));
            CellData[k] = TTfMaterialData();
            material.GetData(CellData[k]);
            CellRecorded[k] = true;
        }
        material.DestroyHandle();
    }
    // A release of the left button at a point of the grid.
    void ClickGrid(int x, int y) { ClickOn(Form()->AuditionGrid, x, y); }

};

TEST_F(AuditionFormTest, TheWindowOpensNarrowWithTheDesignedControls)
{
    TAuditionForm* form = Open();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ("Audition", form->Caption());
    EXPECT_EQ(468, form->Tag);
    EXPECT_EQ(468 - 185, form->Width());
    EXPECT_EQ(408, form->Height());
    EXPECT_FALSE(form->PanelSettings->Visible());
    EXPECT_EQ(Host->MainView(), GetWindow(form->Handle(), GW_OWNER));
    EXPECT_EQ(275, form->AuditionGrid->Width());
    EXPECT_EQ(246, form->AuditionGrid->Height());
    for (int p = 0; p < AuditionPropertyCount; ++p) {
        TBmpButton* toggle = form->PropertyToggles[p];
        EXPECT_EQ((std::vector<int>{7 + 28 * p, 13, 28, 26}),
                  (std::vector<int>{toggle->Left(), toggle->Top(), toggle->Width(), toggle->Height()}));
        EXPECT_EQ(p == apShininess, toggle->Down()) << p;
        EXPECT_EQ(p == apShininess ? 0 : 1, toggle->State()) << p;
        EXPECT_EQ(AuditionProperties[p].Hint, toggle->Hint);
        EXPECT_EQ(AuditionProperties[p].DesignedStart, form->StartKnobs[p]->Value());
        EXPECT_EQ(AuditionProperties[p].DesignedEnd, form->EndKnobs[p]->Value());
    }
    for (TBmpButton* toggle : form->TexturingToggles)
        EXPECT_FALSE(toggle->Down());
    EXPECT_EQ(Folder + "textures", form->TexPathEdit->Text());
    EXPECT_EQ(Folder + "bumps", form->BumpPathEdit->Text());
    EXPECT_EQ("Faster", form->FuzzyLabel1->Caption());
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_FALSE(form->RandTimer->Enabled());
    // Every cell starts with the preview as it is.
    const TShotPixels preview = SettledPreview();
    for (int k = 1; k <= 9; ++k)
        EXPECT_TRUE(Pixels(*CellBitmaps[k]) == preview) << k;
    Picture("audition_opened");
}

TEST_F(AuditionFormTest, TheSettingsButtonShowsAndHidesThePanelAndADoubleClickLeavesThemInStep)
{
    TAuditionForm* form = Open();
    ClickOn(form->MoreButton);
    EXPECT_TRUE(form->MoreButton->Down());
    EXPECT_TRUE(form->PanelSettings->Visible());
    EXPECT_EQ(468, form->Width());
    EXPECT_EQ(275, form->AuditionGrid->Width());
    Picture("audition_settings");
    DoubleClickOn(form->MoreButton, 10, 10);
    EXPECT_EQ(form->MoreButton->Down(), form->PanelSettings->Visible());
    EXPECT_EQ(form->MoreButton->Down() ? 468 : 283, form->Width());
    ClickOn(form->MoreButton);
    EXPECT_EQ(form->MoreButton->Down(), form->PanelSettings->Visible());
}

TEST_F(AuditionFormTest, StartAndEndTakeTheActiveMaterialsValuesRoundedAndClamped)
{
    HsimMaterial m = Original;
    m.Surface.Ambience = 0.333f;
    m.Surface.Shininess = 0.5f;
    m.Surface.Roughness = 0.25f;
    m.Color[0] = 12;
    m.Color[1] = 34;
    m.Color[2] = 56;
    m.Color[3] = 128;
    m.Ior = 2.5f;
    MakeActive(m);
    TAuditionForm* form = Open();
    ShowSettings();
    ClickOn(form->MinLabel);
    EXPECT_EQ(33, form->AmbMinKnob->Position());
    EXPECT_EQ("0.33", form->StartEdits[apAmbience]->Text());
    EXPECT_EQ(50, form->ShiMinKnob->Position());
    EXPECT_EQ(25, form->RghMinKnob->Position());
    EXPECT_EQ(50, form->TrnMinKnob->Position());  // 128 / 255
    EXPECT_EQ(200, form->RefMinKnob->Position()); // 2.5 clamped to the range's 2
    EXPECT_EQ("2", form->StartEdits[apRefraction]->Text());
    EXPECT_EQ(12, form->RedMinKnob->Position());
    EXPECT_EQ(34, form->GrnMinKnob->Position());
    EXPECT_EQ(56, form->BluMinKnob->Position());
    EXPECT_EQ(100, form->AmbMaxKnob->Position());  // the end knobs as designed

    m.Ior = 1.2f;
    MakeActive(m);
    ClickOn(form->MaxLabel);
    EXPECT_EQ(120, form->RefMaxKnob->Position());
    EXPECT_EQ(33, form->AmbMaxKnob->Position());
    EXPECT_EQ(33, form->AmbMinKnob->Position());

    // A double click on the settings puts every knob back as designed.
    DoubleClickOn(form->GroupBox2, 170, 120);
    for (int p = 0; p < AuditionPropertyCount; ++p) {
        EXPECT_EQ(AuditionProperties[p].DesignedStart, form->StartKnobs[p]->Value()) << p;
        EXPECT_EQ(AuditionProperties[p].DesignedEnd, form->EndKnobs[p]->Value()) << p;
    }
}

TEST_F(AuditionFormTest, StartWithoutAnActiveMaterialLeavesTheKnobs)
{
    TAuditionForm* form = Open();
    ShowSettings();
    hsim_ClearActive();
    ClickOn(form->MinLabel);
    EXPECT_EQ(0, form->AmbMinKnob->Position());
    EXPECT_EQ(100, form->RefMinKnob->Position());
}

TEST_F(AuditionFormTest, AtMostOneTexturingToggleIsDown)
{
    TAuditionForm* form = Open();
    ClickOn(form->GntBtn);
    EXPECT_TRUE(form->GntBtn->Down());
    ClickOn(form->MrbBtn);
    EXPECT_FALSE(form->GntBtn->Down());
    EXPECT_TRUE(form->MrbBtn->Down());
    EXPECT_EQ(0, form->MrbBtn->State());
    EXPECT_EQ(1, form->GntBtn->State());
    ClickOn(form->MrbBtn);  // releasing the one that is down leaves all five up
    for (TBmpButton* toggle : form->TexturingToggles)
        EXPECT_FALSE(toggle->Down());
    DoubleClickOn(form->WoodBtn, 14, 13);
    int down = 0;
    for (TBmpButton* toggle : form->TexturingToggles)
        down += toggle->Down() ? 1 : 0;
    EXPECT_LE(down, 1);
}

// Only the left button double-clicks: the second press of another button
// flips no toggle and runs no double-click handler.
TEST_F(AuditionFormTest, RightAndMiddleDoubleClicksFlipNoToggleAndResetNoKnob)
{
    TAuditionForm* form = Open();
    ClickOn(form->GntBtn);
    ClickOn(form->RedBtn);
    ShowSettings();
    DragKnob(form->RedMinKnob, 20);
    const int redStart = form->RedMinKnob->Position();
    ASSERT_NE(0, redStart);
    std::map<TControl*, std::vector<int>> presses;
    for (TControl* control : {static_cast<TControl*>(form->GroupBox2), static_cast<TControl*>(form->PanelSettings)})
        control->OnMouseDown = [&presses, control](TObject*, TMouseButton, int shift, int, int) {
            presses[control].push_back(shift & ssDouble);
        };
    auto pressesOf = [&presses](TControl* control) { return presses[control]; };
    std::vector<TBmpButton*> toggles(form->PropertyToggles.begin(), form->PropertyToggles.end());
    toggles.insert(toggles.end(), form->TexturingToggles.begin(), form->TexturingToggles.end());
    toggles.push_back(form->MoreButton);
    std::vector<bool> down;
    for (TBmpButton* toggle : toggles)
        down.push_back(toggle->Down());
    for (const TMouseButtonInput& button : {RightButton, MiddleButton}) {
        SCOPED_TRACE(button.Name);
        for (size_t i = 0; i < toggles.size(); ++i) {
            SCOPED_TRACE(i);
            DoubleClickWith(button, toggles[i], 14, 12);
            int texturingDown = 0;
            for (TBmpButton* toggle : form->TexturingToggles)
                texturingDown += toggle->Down() ? 1 : 0;
            EXPECT_LE(texturingDown, 1);
            for (size_t j = 0; j < toggles.size(); ++j) {
                EXPECT_EQ(down[j], toggles[j]->Down()) << j;
                // A released toggle shows the picture of its state.
                EXPECT_EQ(down[j] ? toggles[j]->OnGlyph() : toggles[j]->OffGlyph(), toggles[j]->State()) << j;
            }
        }
        EXPECT_TRUE(form->PanelSettings->Visible());
        DoubleClickWith(button, form->GroupBox2, 170, 120);
        // The settings panel shows between its group boxes.
        DoubleClickWith(button, form->PanelSettings, 90, form->GroupBox2->Top() + form->GroupBox2->Height() + 1);
        EXPECT_EQ(redStart, form->RedMinKnob->Position());
    }
    EXPECT_TRUE(form->GntBtn->Down());
    // Each press reached the control it was meant for, the second marked double.
    EXPECT_EQ(pressesOf(form->GroupBox2), pressesOf(form->PanelSettings));
    EXPECT_EQ((std::vector<int>{0, ssDouble, 0, ssDouble}), pressesOf(form->PanelSettings));
}

TEST_F(AuditionFormTest, AClickedCellIsAppliedAndTheStripsBesideTheCellsApplyNothing)
{
    FillRecords();
    TAuditionForm* form = Open();
    hsim_ClearLog();
    ClickGrid(270, 40);   // the first pixel right of the third column
    ClickGrid(45, 240);   // the first pixel below the third row
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialSetActive"));
    EXPECT_EQ(Original.Color[0], ActiveMaterial().Color[0]);
    EXPECT_EQ("", form->StatusLabel->Caption());  // not a cell, so not an empty one either
    ClickGrid(90 + 45, 80 + 40);  // cell 4
    EXPECT_EQ(50, ActiveMaterial().Color[0]);
    ClickGrid(269, 239);  // the last pixel of cell 8
    EXPECT_EQ(90, ActiveMaterial().Color[0]);
    // Any button applies the cell.
    SendClick(ScreenPoint(form->AuditionGrid->Handle(), 5, 5), RightButton);  // cell 0
    PumpMessages(60);
    EXPECT_EQ(10, ActiveMaterial().Color[0]);
    SendClick(ScreenPoint(form->AuditionGrid->Handle(), 100, 5), MiddleButton);  // cell 1
    PumpMessages(60);
    EXPECT_EQ(20, ActiveMaterial().Color[0]);
    SendClick(ScreenPoint(form->AuditionGrid->Handle(), 100, 165), RightButton);  // cell 7
    PumpMessages(60);
    EXPECT_EQ(80, ActiveMaterial().Color[0]);
}

TEST_F(AuditionFormTest, BeforeAnyRunCopyAndACellClickChangeNothingAndTheStatusLineSaysSo)
{
    TAuditionForm* form = Open();
    EXPECT_EQ("", form->StatusLabel->Caption());
    // What the user copied from a library stays on the clipboard.
    MaterialClipboard.push_back(std::make_unique<TTfLibMaterial>());
    MaterialClipboard.back()->FName = "From a library";
    MaterialClipboardState = 1;
    ClickOn(form->CopyButton);
    ASSERT_EQ(1u, MaterialClipboard.size());
    EXPECT_EQ("From a library", MaterialClipboard[0]->FName);
    EXPECT_EQ(1, MaterialClipboardState);
    EXPECT_EQ("Nothing copied: no run has filled the cells yet.", form->StatusLabel->Caption());
    Picture("audition_nothing_copied");
    ClearMaterialClipboard();
    MaterialClipboardState = 0;
    ClickOn(form->CopyButton);
    EXPECT_TRUE(MaterialClipboard.empty());
    EXPECT_EQ(0, MaterialClipboardState);

    hsim_ClearLog();
    ClickGrid(45, 40);  // cell 0
    for (const TMouseButtonInput& button : {RightButton, MiddleButton}) {
        SendClick(ScreenPoint(form->AuditionGrid->Handle(), 135, 120), button);  // cell 4
        PumpMessages(60);
    }
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialSetActive"));
    ExpectOriginalActive();
    EXPECT_EQ("This cell is empty until a run fills it.", form->StatusLabel->Caption());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(AuditionFormTest, AfterARunClosedInItsMiddleOnlyTheCellsItFilledAreCopiedAndApplied)
{
    TAuditionForm* form = Open();
    ClickOn(form->ShiBtn);
    ClickOn(form->RedBtn);
    RunToStep(form->AuditionButton, 4);  // steps 0 to 3 made
    ASSERT_EQ(4, form->Run().Step());
    SendClick(CloseButton(form->Handle()));
    PumpMessages(100);
    ASSERT_EQ(nullptr, Form());
    form = Open();
    MaterialClipboardState = 0;
    ClickOn(form->CopyButton);
    ASSERT_EQ(4u, MaterialClipboard.size());
    const uint8_t red[4] = {0, 32, 64, 96};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ("Audition " + std::to_string(i), MaterialClipboard[i]->FName);
        float channels[4];
        ColorToFloats(PackRGBA(red[i], 60, 30, 0), channels);
        EXPECT_EQ(0, std::memcmp(channels, MaterialClipboard[i]->FData.Color, sizeof channels)) << i;
    }
    EXPECT_EQ(1, MaterialClipboardState);
    EXPECT_EQ("", form->StatusLabel->Caption());
    ClickGrid(45, 120);  // cell 3
    EXPECT_EQ(96, ActiveMaterial().Color[0]);
    hsim_ClearLog();
    ClickGrid(135, 120);  // cell 4: no step reached it
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialSetActive"));
    EXPECT_EQ(96, ActiveMaterial().Color[0]);
    ClearMaterialClipboard();
    MaterialClipboardState = 0;
}

TEST_F(AuditionFormTest, CopyMaterialsBeforeAnyRunCopiesTheRecordsAndTheOpeningPictures)
{
    FillRecords();
    TAuditionForm* form = Open();
    MaterialClipboardState = 0;
    ClickOn(form->CopyButton);
    ASSERT_EQ(9u, MaterialClipboard.size());
    EXPECT_EQ(1, MaterialClipboardState);
    const auto* cell = static_cast<const uint8_t*>(CellBitmaps[5]->ScanLine(37));
    for (int i = 0; i < 9; ++i) {
        const TTfLibMaterial& m = *MaterialClipboard[i];
        EXPECT_EQ("Audition " + std::to_string(i), m.FName);
        EXPECT_EQ(0, std::memcmp(&m.FData.MaterialBlock(), &CellData[i].MaterialBlock(), sizeof(TTfMaterialBlock)));
    }
    // The thumbnail is the cell's picture reduced: its middle is the cell's middle.
    const uint32_t middle = Unpack565(MaterialClipboard[4]->Row(28)[28]);
    const uint8_t* source = cell + 38 * 3;  // blue, green, red
    EXPECT_NEAR(source[2], middle & 0xFF, 8);
    EXPECT_NEAR(source[1], (middle >> 8) & 0xFF, 4);
    EXPECT_NEAR(source[0], (middle >> 16) & 0xFF, 8);
    ClearMaterialClipboard();
    MaterialClipboardState = 0;
}

// The folder dialog answered with a key once its modal wait has begun, when
// it has the focus; what it showed meanwhile.
struct TDialogSeen {
    std::string Caption, Mask;
};

void AnswerFolderDialog(WORD key, TDialogSeen& seen)
{
    DuringTheWait([&seen, key] {
        for (int i = 0; i < 100 && !IsChild(BrowseForm->Handle(), GetFocus()); ++i)
            PumpMessages(10);
        seen = {BrowseForm->Caption(), BrowseForm->FileListBox->Mask()};
        PressKey(key);
        if (BrowseForm->ModalResult == mrNone)
            BrowseForm->ModalResult = -1;  // the key was not taken: the test fails instead of waiting
    });
}

TEST_F(AuditionFormTest, ThePathButtonsTakeTheFolderChosenInTheSharedFolderDialog)
{
    std::filesystem::create_directories(Folder + "maps\\wood");
    TAuditionForm* form = Open();
    ShowSettings();
    BrowseForm = new TBrowseForm(Application);  // as the main window may have made it
    BrowseForm->DirectoryListBox->SetDirectory(Folder + "maps\\wood");
    TDialogSeen seen;
    AnswerFolderDialog(VK_RETURN, seen);
    ClickOn(form->SelectTexPathButton);
    EXPECT_EQ("Select texture folder", seen.Caption);
    EXPECT_EQ("*.txr;*.tga;*.jpg;*.bmp", seen.Mask);
    EXPECT_EQ(Folder + "maps\\wood", form->TexPathEdit->Text());
    EXPECT_EQ(Folder + "bumps", form->BumpPathEdit->Text());

    AnswerFolderDialog(VK_ESCAPE, seen);
    ClickOn(form->SelectBumpPathButton);
    EXPECT_EQ("Select bump map folder", seen.Caption);
    EXPECT_EQ("*.tab;*.tga;*.jpg;*.bmp", seen.Mask);
    EXPECT_EQ(Folder + "bumps", form->BumpPathEdit->Text());

    AnswerFolderDialog(VK_RETURN, seen);
    ClickOn(form->SelectBumpPathButton);
    EXPECT_EQ(Folder + "maps\\wood", form->BumpPathEdit->Text());
}

TEST_F(AuditionFormTest, HelpOpensTheManualAtTheAuditionWindowOrContext130OfAWinHelpFile)
{
    TAuditionForm* form = Open();
    ExpectHelpOfTopic(Folder + "tsx\\", AuditionHelp, [&] { ClickOn(form->HelpImage); });
}

TEST_F(AuditionFormTest, ClosingFreesTheWindowAndReopeningKeepsTheRecordsWithNewPictures)
{
    FillRecords();
    const int materials = hsim_LiveMaterials(), bitmaps = TBitmap::LiveCount();
    TAuditionForm* form = Open();
    EXPECT_EQ(materials + 2, hsim_LiveMaterials());
    ShowAuditionForm();  // shown again, not made again
    EXPECT_EQ(form, Form());
    SendClick(CloseButton(form->Handle()));
    PumpMessages(100);
    EXPECT_EQ(nullptr, Form());
    EXPECT_EQ(materials, hsim_LiveMaterials());
    EXPECT_EQ(bitmaps, TBitmap::LiveCount());

    HsimMaterial other = Original;
    other.Color[1] = 250;
    MakeActive(other);
    const TShotPixels preview = SettledPreview();
    Open();
    ASSERT_NE(nullptr, Form());
    EXPECT_TRUE(Pixels(*CellBitmaps[3]) == preview);
    EXPECT_FALSE(Form()->MoreButton->Down());
    EXPECT_EQ(283, Form()->Width());
    ClickGrid(200, 200);  // cell 8: the record left from before
    EXPECT_EQ(90, ActiveMaterial().Color[0]);
}

TEST_F(AuditionFormTest, AWindowThatWentWithAnEarlierMainViewIsMadeAgainForTheCurrentOne)
{
    HWND earlier = CreateWindowA("STATIC", "earlier main view", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    TsxPlug->FMainViewWnd = earlier;
    TAuditionForm* first = Open();
    ASSERT_EQ(earlier, GetWindow(first->Handle(), GW_OWNER));
    DestroyWindow(earlier);  // the owned window goes with it
    PumpMessages(30);
    ASSERT_TRUE(first->HandleLost());
    TsxPlug->FMainViewWnd = Host->MainView();
    TAuditionForm* form = Open();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(Host->MainView(), GetWindow(form->Handle(), GW_OWNER));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(AuditionFormTest, ClosingDuringARunStopsItAndGivesTheUserTheMaterialBack)
{
    for (bool randomize : {false, true}) {
        SCOPED_TRACE(randomize);
        TAuditionForm* form = Open();
        ClickOn(form->ShiBtn);
        ClickOn(form->RedBtn);
        ClickOn(form->MrbBtn);
        RunToStep(randomize ? form->RandomizeButton : form->AuditionButton, 3);
        ASSERT_EQ(3, form->Run().Step());
        // A step of the run is active: marble, or step 2's red.
        if (randomize)
            ASSERT_EQ(tsxTEXTURE_MARBLE, ActiveMaterial().TextureType);
        else
            ASSERT_EQ(64, ActiveMaterial().Color[0]);
        SendClick(CloseButton(form->Handle()));
        PumpMessages(100);
        EXPECT_EQ(nullptr, Form());
        ExpectOriginalActive();
        PumpMessages(700);  // no tick comes after
        ExpectOriginalActive();
    }
}

TEST_F(AuditionFormTest, UnloadingDuringARunGivesTheUserTheMaterialBackAndReleasesNothing)
{
    TAuditionForm* form = Open();
    ClickOn(form->ShiBtn);
    ClickOn(form->RedBtn);
    RunToStep(form->AuditionButton, 3);
    ASSERT_NE(Original.Color[0], ActiveMaterial().Color[0]);
    const int materials = hsim_LiveMaterials();
    FinalizeModule();
    EXPECT_EQ(nullptr, Form());
    ExpectOriginalActive();
    EXPECT_EQ(materials, hsim_LiveMaterials());
    PumpMessages(700);
    ExpectOriginalActive();
}

TEST_F(AuditionFormTest, WithoutAnActiveMaterialAuditionAndRandomizeSayWhatAddMaterialSays)
{
    TAuditionForm* form = Open();
    hsim_ClearActive();
    const int materials = hsim_LiveMaterials();
    hsim_ClearLog();
    for (TBitBtn* button : {form->AuditionButton, form->RandomizeButton}) {
        Messages.clear();
        ClickOn(button);
        EXPECT_EQ(std::vector<std::string>{NoActiveMaterialMessage}, Messages);
        EXPECT_FALSE(Running());
    }
    EXPECT_STREQ("Cannot create a new material, because trueSpace reports no active material.\r\r"
                 "Choose a material from Quillmere or use the inspect tool to establish an active material. Once an "
                 "active material is established, you will not see this message again.",
                 NoActiveMaterialMessage);
    EXPECT_EQ(0u, hsim_GetActive());
    EXPECT_EQ(materials, hsim_LiveMaterials());
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialSetActive"));
}

TEST_F(AuditionFormTest, UnloadingWithTheWindowOpenReleasesNothing)
{
    Open();
    const int materials = hsim_LiveMaterials();
    hsim_ClearLog();
    FinalizeModule();
    EXPECT_EQ(nullptr, Form());
    EXPECT_EQ(0, hsim_CallCount("tsxMaterialDestroy"));
    EXPECT_EQ(materials, hsim_LiveMaterials());
    ASSERT_NE(nullptr, WorkMaterial);
    EXPECT_NE(0u, WorkMaterial->FHandle);
    for (TBitmap* bitmap : {CellBitmaps[1], CellBitmaps[9], LastShot, ProbeShot}) {
        ASSERT_NE(nullptr, bitmap);
        EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(bitmap->Handle())));
    }
}

}  // namespace
