#include "ui/audition/AuditionForm.h"

#include "host/TfApi.h"
#include "matlib/LibMaterial.h"
#include "plugin/ModuleHelp.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "ui/main/BrowseForm.h"
#include "ui/main/MaterialClipboard.h"

#include <algorithm>
#include <string>

namespace {
const char EmptyCellStatus[] = "This cell is empty until a run fills it.";
const char NothingToCopyStatus[] = "Nothing copied: no run has filled the cells yet.";
}  // namespace

TAuditionForm* AuditionForm = nullptr;
TTfMaterial* WorkMaterial = nullptr;
TTfMaterial* SavedMaterial = nullptr;
HWND PreviewWnd = nullptr;
int PreviewHeight = PreviewClientHeight;
int PreviewTopOffset = PreviewTopMargin;
std::array<TBitmap*, AuditionStepCount + 1> CellBitmaps{};
TBitmap* LastShot = nullptr;
TBitmap* ProbeShot = nullptr;

TBitmap*& ShotBitmap(int number)
{
    return number == LastShotNumber ? LastShot : number == ProbeShotNumber ? ProbeShot : CellBitmaps.at(number);
}

void ShowAuditionForm()
{
    // A window that went with an earlier main view of the host is of no use:
    // the next one is owned by the current main view.
    if (AuditionForm && AuditionForm->HandleLost())
        delete AuditionForm;
    if (!AuditionForm)
        AuditionForm = new TAuditionForm(Application);
    AuditionForm->ShowForm();
}

TAuditionForm::TAuditionForm(TComponent* owner) : TTsxForm(owner)
{
    BuildLayout();
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    DoCreate([this] { FormCreate(); }, [this] { FormDestroy(); });
}

TAuditionForm::~TAuditionForm()
{
    FormDestroy();
}

void TAuditionForm::FormCreate()
{
    Tag = Width();
    MoreButtonClick(this);
    TexPathEdit->SetText(ExeFolder + "textures");
    BumpPathEdit->SetText(ExeFolder + "bumps");
    WorkMaterial = new TTfMaterial();
    WorkMaterial->CreateNew();
    SavedMaterial = new TTfMaterial();
    SavedMaterial->CreateNew();
    FindPreview();
    for (int number = 1; number <= ProbeShotNumber; ++number) {
        TBitmap* bitmap = ShotBitmap(number) = new TBitmap(ShotWidth, ShotHeight, pf24bit);
        FShotCanvases[number] = std::make_unique<TBitmapCanvas>(*bitmap);
        CapturePreview(number);
    }
    ReleasePreviewDC();
    TAuditionCamera& camera = *this;
    FRun = std::make_unique<TAuditionRun>(
        *WorkMaterial, *SavedMaterial, camera,
        [this](const std::string& folder, const std::string& mask) { return ListImages(folder, mask); });
}

void TAuditionForm::FormClose(TObject*, TCloseAction& action)
{
    // A run stops where it was and the user's material is active again as the
    // window closes; the window goes once the messages queued for it are handled.
    StopRun();
    action = caFree;
}

void TAuditionForm::Cleanup()
{
    StopRun();
}

void TAuditionForm::FormDestroy()
{
    if (AuditionForm == this)
        AuditionForm = nullptr;
    ReleasePreviewDC();
    // While the host unloads the module its materials are not to be touched:
    // the run state is left as it is (Cleanup has ended a run before).
    if (TsxPlug && TsxPlug->FUnloading)
        return;
    // A window that goes without being closed (with the host's main view) ends its run too.
    StopRun();
    FRun.reset();
    for (auto& canvas : FShotCanvases)
        canvas.reset();
    for (TBitmap*& bitmap : CellBitmaps) {
        delete bitmap;
        bitmap = nullptr;
    }
    for (TBitmap** bitmap : {&LastShot, &ProbeShot}) {
        delete *bitmap;
        *bitmap = nullptr;
    }
    for (TTfMaterial** material : {&WorkMaterial, &SavedMaterial}) {
        if (*material)
            (*material)->DestroyHandle();
        delete *material;
        *material = nullptr;
    }
    PreviewWnd = nullptr;
}

void TAuditionForm::MoreButtonClick(TObject*)
{
    DisableAlign();
    if (MoreButton->Down()) {
        SetWidth(Tag);
        PanelSettings->Show();
    } else {
        SetWidth(Tag - PanelSettings->Width());
        PanelSettings->Hide();
    }
    EnableAlign();
}

void TAuditionForm::MinLabelClick(TObject*)
{
    CopyActiveValues(StartKnobs);
}

void TAuditionForm::MaxLabelClick(TObject*)
{
    CopyActiveValues(EndKnobs);
}

void TAuditionForm::CopyActiveValues(const std::array<TKnob*, AuditionPropertyCount>& knobs)
{
    // Without an active material the work material would only hold what it
    // held before: the knobs stay as they are.
    if (!TfApi->FScene.ActiveMaterial().IsValid())
        return;
    WorkMaterial->CopyActive();
    auto channel = [](int byte) { return static_cast<float>((WorkMaterial->GetColor() >> (8 * byte)) & 0xFF); };
    knobs[apAmbience]->SetValue(WorkMaterial->FSurfaceProps.Ambience);
    knobs[apShininess]->SetValue(WorkMaterial->FSurfaceProps.Shininess);
    knobs[apRoughness]->SetValue(WorkMaterial->FSurfaceProps.Roughness);
    knobs[apTransparency]->SetValue(channel(3) / 255);
    knobs[apRefraction]->SetValue(WorkMaterial->GetIor());
    knobs[apRed]->SetValue(channel(0));
    knobs[apGreen]->SetValue(channel(1));
    knobs[apBlue]->SetValue(channel(2));
}

void TAuditionForm::PanelSettingsDblClick(TObject*)
{
    for (int p = 0; p < AuditionPropertyCount; ++p) {
        StartKnobs[p]->SetValue(AuditionProperties[p].DesignedStart);
        EndKnobs[p]->SetValue(AuditionProperties[p].DesignedEnd);
    }
}

void TAuditionForm::BmpBtnClick(TObject* sender)
{
    auto* clicked = static_cast<TBmpButton*>(sender);
    if (!clicked->Down())
        return;
    for (TBmpButton* toggle : TexturingToggles)
        toggle->SetDown(false);
    clicked->SetDown(true);
}

void TAuditionForm::AuditionGridDrawCell(TObject*, int col, int row, const RECT& rect, int)
{
    const TBitmap* bitmap = CellBitmaps[col + 3 * row + 1];
    if (!bitmap)
        return;
    const int cellWidth = rect.right - rect.left, cellHeight = rect.bottom - rect.top;
    AuditionGrid->Canvas()->Draw(rect.left + (cellWidth - bitmap->Width()) / 2,
                                 rect.top + (cellHeight - bitmap->Height()) / 2, *bitmap);
}

void TAuditionForm::AuditionGridMouseUp(TObject*, TMouseButton, int, int x, int y)
{
    const int col = x / AuditionGrid->DefaultColWidth(), row = y / AuditionGrid->DefaultRowHeight();
    if (x < 0 || y < 0 || col > 2 || row > 2)
        return;
    const int cell = col + 3 * row;
    // A cell no run has filled holds no material: applying its empty record
    // would make the host's material black.
    if (!CellRecorded[cell]) {
        StatusLabel->SetCaption(EmptyCellStatus);
        return;
    }
    StatusLabel->SetCaption("");
    WorkMaterial->SetData(CellData[cell]);
    WorkMaterial->Activate();
}

void TAuditionForm::CopyButtonClick(TObject*)
{
    // Before any run there is nothing to copy, and the clipboard keeps what it holds.
    if (std::none_of(CellRecorded.begin(), CellRecorded.end(), [](bool recorded) { return recorded; })) {
        StatusLabel->SetCaption(NothingToCopyStatus);
        return;
    }
    StatusLabel->SetCaption("");
    ClearMaterialClipboard();
    for (int i = 0; i < AuditionStepCount; ++i) {
        if (!CellRecorded[i])
            continue;
        auto material = std::make_unique<TTfLibMaterial>();
        material->FName = "Audition " + std::to_string(i);
        material->FData = CellData[i];
        TBitmap thumbnail(ThumbSize, ThumbSize, pf16bit);
        {
            TBitmapCanvas canvas(thumbnail);
            canvas.StretchDraw(RECT{0, 0, ThumbSize, ThumbSize}, *CellBitmaps[i + 1]);
        }
        material->ImageFromBitmap(thumbnail);
        MaterialClipboard.push_back(std::move(material));
    }
    MaterialClipboardState = 1;
}

void TAuditionForm::SelectTexPathButtonClick(TObject*)
{
    BrowseForPath(TexPathEdit, TextureFileMask, "Select texture folder");
}

void TAuditionForm::SelectBumpPathButtonClick(TObject*)
{
    BrowseForPath(BumpPathEdit, BumpFileMask, "Select bump map folder");
}

void TAuditionForm::BrowseForPath(TEdit* edit, const char* mask, const char* caption)
{
    if (!BrowseForm)
        BrowseForm = new TBrowseForm(Application);
    BrowseForm->FileMask = mask;
    BrowseForm->DialogCaption = caption;
    if (BrowseForm->ShowModal() == mrOk)
        edit->SetText(BrowseForm->SelectedFolder);
}

void TAuditionForm::HelpImageClick(TObject*)
{
    ShowHelp(Handle(), AuditionHelp);
}
