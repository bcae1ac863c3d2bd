// The Audition tool's window: the toggles and knobs a run reads, the nine
// photographs of the last run in a three by three grid (a clicked cell is
// applied to the host), the buttons that start an audition or a randomize run
// and copy the nine cell materials into the material clipboard, and the
// settings panel with the knobs, the randomizer's folders and the speed.
#pragma once
#include "plugin/TsxForm.h"
#include "ui/audition/AuditionRun.h"
#include "ui/controls/BmpButton.h"
#include "ui/controls/FuzzyLabel.h"
#include "ui/controls/Knob.h"
#include "ui/controls/KnobEdit.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/FileCtrl.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StdCtrls.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TTfMaterial;
class TAuditionForm;

// The window while it exists (at most one); nullptr otherwise.
extern TAuditionForm* AuditionForm;

// The run state the window creates and frees: the two private host materials
// a run works on and restores, the preview window found last with its layout,
// and the eleven 76 x 74 photographs by number (CellBitmaps[1] to [9], bitmap
// k shown in grid cell k - 1; index 0 unused).
extern TTfMaterial* WorkMaterial;
extern TTfMaterial* SavedMaterial;
extern HWND PreviewWnd;
extern int PreviewHeight;     // the client height the finder matched (90 or 78)
extern int PreviewTopOffset;  // the strip above its picture (14 or 2)
extern std::array<TBitmap*, AuditionStepCount + 1> CellBitmaps;
extern TBitmap* LastShot;
extern TBitmap* ProbeShot;
// Picture `number` of a run: CellBitmaps[1] to [9], LastShot (10) or ProbeShot (11).
TBitmap*& ShotBitmap(int number);

// The main window's Audition command: creates the window on first use (owner
// the application) and shows it, not modally.
void ShowAuditionForm();

// The information box of a run started without the Material Preview Window
// (NoPreviewMessage, the text Add Material shows).
void ShowNoPreviewMessage();

class TAuditionForm : public TTsxForm, private TAuditionCamera {
public:
    explicit TAuditionForm(TComponent* owner);
    ~TAuditionForm() override;
    // At unload: a run that is going gives the user's material back.
    void Cleanup() override;

    // The top area.
    TPanel* PanelTop;
    TGroupBox* GroupBox4;
    TBmpButton *AmbBtn, *ShiBtn, *RghBtn, *TrnBtn, *RefBtn, *RedBtn, *GrnBtn, *BluBtn;
    TGroupBox* GroupBox3;
    TBmpButton *BmpBtn, *TexBtn, *GntBtn, *MrbBtn, *WoodBtn;
    TPanel* PanelMore;
    TBmpButton* MoreButton;
    // The centre.
    TPanel* PanelCentre;
    TDrawGrid* AuditionGrid;
    TPanel* PanelButtons;
    TBitBtn *AuditionButton, *RandomizeButton, *CopyButton;
    // The settings panel.
    TPanel* PanelSettings;
    TGroupBox* GroupBox2;
    TLabel *MinLabel, *MaxLabel;
    TKnob *AmbMinKnob, *AmbMaxKnob, *ShiMinKnob, *ShiMaxKnob, *RghMinKnob, *RghMaxKnob, *TrnMinKnob, *TrnMaxKnob;
    TKnob *RefMinKnob, *RefMaxKnob, *RedMinKnob, *RedMaxKnob, *GrnMinKnob, *GrnMaxKnob, *BluMinKnob, *BluMaxKnob;
    TGroupBox* GroupBox5;
    TEdit* TexPathEdit;
    TSpeedButton* SelectTexPathButton;
    TGroupBox* Group;
    TEdit* BumpPathEdit;
    TSpeedButton* SelectBumpPathButton;
    TGroupBox* GroupBox1;
    TKnob* SpeedKnob;
    TFuzzyLabel* FuzzyLabel1;
    // The bottom strip and what is never shown.
    TPanel* PanelHelp;
    TImage* HelpImage;
    TLabel* StatusLabel;  // the strip's status line, beside the help picture
    TImage* KnobImage;
    TImage* Knob32Image;
    TFileListBox* FileBox;
    TTimer* Timer;
    TTimer* RandTimer;

    // The toggles and knobs of the eight properties, by TAuditionProperty, and
    // the texturing toggles by TTexturingToggle.
    std::array<TBmpButton*, AuditionPropertyCount> PropertyToggles;
    std::array<TKnob*, AuditionPropertyCount> StartKnobs;
    std::array<TKnob*, AuditionPropertyCount> EndKnobs;
    std::array<TKnobEdit*, AuditionPropertyCount> StartEdits;
    std::array<TKnobEdit*, AuditionPropertyCount> EndEdits;
    std::array<TBmpButton*, TexturingToggleCount> TexturingToggles;

    void MoreButtonClick(TObject* sender);
    void MinLabelClick(TObject* sender);
    void MaxLabelClick(TObject* sender);
    void PanelSettingsDblClick(TObject* sender);
    void BmpBtnClick(TObject* sender);
    void AuditionGridDrawCell(TObject* sender, int col, int row, const RECT& rect, int state);
    void AuditionGridMouseUp(TObject* sender, TMouseButton button, int shift, int x, int y);
    void CopyButtonClick(TObject* sender);
    void SelectTexPathButtonClick(TObject* sender);
    void SelectBumpPathButtonClick(TObject* sender);
    void HelpImageClick(TObject* sender);
    // The runs.
    void AuditionButtonClick(TObject* sender);
    void TimerTimer(TObject* sender);
    void RandBtnClick(TObject* sender);
    void RandTimerTimer(TObject* sender);

    // Photographs the preview into picture `number` (CellBitmaps[number],
    // LastShot or ProbeShot): one block copy from the window found last, at
    // the place its layout puts the picture. Without the window or its device
    // context the picture stays as it was.
    void CapturePreview(int number) override;
    // The colour channels whose toggles are down become their values between
    // the start and end knobs by these factors.
    void InterpolateColor(uint32_t& color, float red, float green, float blue, float transparency);
    // What the toggles, knobs and folder edits say now.
    TAuditionSettings Settings();
    const TAuditionRun& Run() const { return *FRun; }

private:
    void BuildLayout();
    void BuildTopArea();
    void BuildSettingsPanel();
    void BuildKnobRows();
    void FormCreate();
    void FormDestroy();
    void FormClose(TObject* sender, TCloseAction& action);
    // The knobs to the host's active material's values.
    void CopyActiveValues(const std::array<TKnob*, AuditionPropertyCount>& knobs);
    // Asks for a folder for one of the path edits.
    void BrowseForPath(TEdit* edit, const char* mask, const char* caption);
    // Starts a run of `kind` on `timer` in place of any run going.
    void StartRun(TRunKind kind, TTimer* timer);
    void TickRun(TRunKind kind, TTimer* timer);
    // Stops the timers and a run that is going; the material active before it is active again.
    void StopRun();
    void FindPreview();
    // The device context of PreviewWnd, held from one photograph to the next
    // (fetching it costs more than the copy); null without the window.
    HDC PreviewDC();
    void ReleasePreviewDC();
    // The file list applied to a folder, then to a mask: its items.
    std::vector<std::string> ListImages(const std::string& folder, const std::string& mask);

    TPixelView Pixels(int number) override;
    void CellsChanged() override;

    std::unique_ptr<TAuditionRun> FRun;
    // Each picture stays selected into a memory context of its own while the
    // window lives, so that a photograph costs one block copy and no more.
    std::array<std::unique_ptr<TBitmapCanvas>, ProbeShotNumber + 1> FShotCanvases;
    std::unique_ptr<TWindowDC> FPreviewDC;  // while a run goes
};
