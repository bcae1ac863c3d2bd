// The import window's controls, its folder and image lists, the preview and help.
#include "ui/imaging/TextureForm.h"

#include "plugin/ModuleHelp.h"
#include "rtl/FolderTools.h"
#include "ui/imaging/ImageFit.h"
#include "ui/imaging/ImageImport.h"
#include "ui/main/Glyphs.h"
#include "ui/toolkit/Dialogs.h"

TTextureForm* TextureForm = nullptr;
bool IgnoreNextListClick = false;

namespace {
constexpr int TitleFontPixels = 21;  // 16 points at 96 dots an inch

TFont ArialFont(int height, int style = 0)
{
    return TFont{"Arial", height, style, clBlack};
}

TGroupBox* Group(TComponent* owner, TWinControl* parent, const std::string& caption, TAlign align, int height)
{
    auto* group = PlaceAligned<TGroupBox>(owner, parent, align, height);
    group->SetCaption(caption);
    group->SetFont(ArialFont(9, fsItalic));
    return group;
}

TBitBtn* CheckButton(TComponent* owner, TWinControl* parent, TAlign align, const char* caption, TGlyph glyph)
{
    auto* button = PlaceAligned<TBitBtn>(owner, parent, align, 61);
    button->SetCaption(caption);
    DrawGlyph(button->Glyph, glyph, 14, 14);
    return button;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
    return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string("C:\\");
}
}  // namespace

TTextureForm::TTextureForm(TComponent* owner, TTfMaterial& hostMaterial, const TBitmap& barsBitmap)
    : TTsxForm(owner), FHostMaterial(hostMaterial), FBarsBitmap(barsBitmap)
{
    BuildLayout();
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    FormCreate();
    DoCreate();
}

TTextureForm::~TTextureForm()
{
    FreeImage();
    if (TextureForm == this)
        TextureForm = nullptr;
}

void TTextureForm::BuildLayout()
{
    SetCaption("Image Import");
    SetBounds(0, 0, 483, 346);
    Position = poScreenCenter;
    SetFont(ArialFont(12));
    ShowHint = true;

    PanelHelp = PlaceAligned<TPanel>(this, this, alBottom, 11);
    HelpImage = new TImage(this);
    HelpImage->SetParent(PanelHelp);
    HelpImage->SetBounds(0, 0, 16, 11);
    HelpImage->SetAlign(alLeft);
    HelpImage->Hint = "Image Import Help";
    DrawGlyph(HelpImage->Picture, glHelp, 16, 11);
    HelpImage->OnClick = [this](TObject* s) { HelpImageClick(s); };

    PanelButtons = PlaceAligned<TPanel>(this, this, alBottom, 33);
    CopyButton = PlaceControl<TBitBtn>(this, PanelButtons, 8, 4, 185, 25);
    CopyButton->SetCaption("&Copy Checked to Clipboard");
    CopyButton->OnClick = [this](TObject* s) { CopyButtonClick(s); };
    CancelButton = PlaceControl<TBitBtn>(this, PanelButtons, 383, 4, 84, 25);
    CancelButton->SetCaption("Close");
    CancelButton->OnClick = [this](TObject* s) { CancelButtonClick(s); };

    BuildLeftPanel();

    PanelRight = PlaceAligned<TPanel>(this, this, alClient);
    PanelTitle = PlaceAligned<TPanel>(this, PanelRight, alTop, 30);
    PanelTitle->SetCaption("No Image");
    PanelTitle->SetFont(ArialFont(TitleFontPixels, fsBold | fsItalic));
    PanelTitle->OnPaint = [this](TObject*, TCanvas& canvas) {
        canvas.Brush.Style = bsClear;
        const std::string& caption = PanelTitle->Caption();
        int x = (PanelTitle->ClientWidth() - canvas.TextWidth(caption)) / 2;
        canvas.TextOut(x, (PanelTitle->ClientHeight() - TitleFontPixels) / 2 - 1, caption);
    };
    AspectBox = PlaceAligned<TCheckBox>(this, PanelRight, alBottom, 20);
    AspectBox->SetCaption("Preserve Aspect Ratio");
    AspectBox->SetChecked(true);
    AspectBox->OnClick = [this](TObject* s) { PaintBox1Paint(s); };
    PaintBox1 = PlaceAligned<TPaintBox>(this, PanelRight, alClient);
    PaintBox1->OnPaint = [this](TObject*, TCanvas& canvas) { DrawPreview(canvas); };
}

void TTextureForm::BuildLeftPanel()
{
    PanelLeft = PlaceAligned<TPanel>(this, this, alLeft, 185);
    DrivesGroup = Group(this, PanelLeft, "Drives", alTop, 33);
    DriveCombo = PlaceAligned<TDriveComboBox>(this, DrivesGroup, alTop, 19);
    FoldersGroup = Group(this, PanelLeft, "Folders", alTop, 105);
    DirectoryListBox = PlaceAligned<TDirectoryListBox>(this, FoldersGroup, alClient);
    DirectoryListBox->ItemHeight = 16;
    DirectoryListBox->SetFont(ArialFont(11));
    DirectoryListBox->DriveCombo = DriveCombo;
    DriveCombo->DirList = DirectoryListBox;

    Splitter = PlaceAligned<TSplitter>(this, PanelLeft, alTop, 4);
    Splitter->SetColor(clBlack);

    PanelCheckButtons = PlaceAligned<TPanel>(this, PanelLeft, alBottom, 21);
    CheckAllButton = CheckButton(this, PanelCheckButtons, alLeft, "All", glCheckAll);
    CheckNoneButton = CheckButton(this, PanelCheckButtons, alLeft, "None", glCheckNone);
    InvertButton = CheckButton(this, PanelCheckButtons, alClient, "Invert", glInvert);
    CheckAllButton->OnClick = [this](TObject* s) { CheckAllButtonClick(s); };
    CheckNoneButton->OnClick = [this](TObject* s) { CheckNoneButtonClick(s); };
    InvertButton->OnClick = [this](TObject* s) { InvertButtonClick(s); };

    ImagesGroup = Group(this, PanelLeft, "Images", alClient, 0);
    CheckListBox = PlaceAligned<TCheckListBox>(this, ImagesGroup, alClient);
    CheckListBox->ItemHeight = 14;
    CheckListBox->SetFont(ArialFont(11));
    CheckListBox->OnClickCheck = [this](TObject* s) { CheckListBoxClickCheck(s); };
    CheckListBox->OnClick = [this](TObject* s) { CheckListBoxClick(s); };
    // A check mark toggled with the space bar is followed by no list click.
    CheckListBox->OnKeyUp = [](TObject*, WORD& key, int) {
        if (key == VK_SPACE)
            IgnoreNextListClick = false;
    };
}

void TTextureForm::FormCreate()
{
    try {
        DirectoryListBox->SetDirectory(CurrentFolder());
    } catch (const std::exception&) {
        // A current folder that cannot be shown leaves the list empty.
    }
    FFolder = DirectoryListBox->Directory();
    PanelRight->SetBrushClear(true);
    FPreviewPen = TPen{clBtnFace, 1};
    DirectoryListBox->OnChange = [this](TObject* s) { DirectoryListBoxChange(s); };
    DirectoryListBoxChange(this);
}

void TTextureForm::FreeImage()
{
    FImageHandle.Release();
}

void TTextureForm::SetTitle(const std::string& caption)
{
    PanelTitle->SetCaption(caption);
    PanelTitle->Repaint();
}

void TTextureForm::DirectoryListBoxChange(TObject*)
{
    FFolder = DirectoryListBox->Directory();
    std::vector<std::string> names = FFolder.empty() ? std::vector<std::string>() : ListImageFiles(FFolder);
    CheckListBox->Clear();
    for (const std::string& name : names)
        CheckListBox->Add(name);
}

void TTextureForm::CheckListBoxClickCheck(TObject*)
{
    IgnoreNextListClick = true;
}

void TTextureForm::CheckListBoxClick(TObject*)
{
    if (IgnoreNextListClick) {
        IgnoreNextListClick = false;
        return;
    }
    THourglass wait;
    int index = CheckListBox->ItemIndex();
    if (index < 0)
        return;
    const std::string& name = CheckListBox->Strings(index);
    std::string path = JoinPath(FFolder, name);
    if (path == FPreviewFile)
        return;
    FPreviewFile = path;
    SetTitle(name);
    FreeImage();
    try {
        FImageHandle = TLoadedImage::Load(path);
    } catch (const std::exception&) {
        // An image the library fails on shows a blank preview.
    }
    if (PaintBox1->Visible())
        PaintBox1Paint(this);
}

void TTextureForm::PaintBox1Paint(TObject*)
{
    PaintBox1->Repaint();
}

void TTextureForm::DrawPreview(TCanvas& canvas)
{
    const int w = PaintBox1->Width(), h = PaintBox1->Height();
    auto blank = [&] {
        canvas.Brush = TBrush{PaintBox1->Color(), bsSolid};
        canvas.Pen = FPreviewPen;
        canvas.Rectangle(0, 0, w, h);
    };
    if (FImageHandle.IsEmpty()) {
        blank();
        return;
    }
    if (!AspectBox->Checked()) {
        FImageHandle.Display(Handle(), canvas.Handle(), 0, 0, w, h);
        return;
    }
    TImageSize size = FImageHandle.Size();
    TImageRect fit = FitImage(w, h, size.Width, size.Height);
    blank();
    FImageHandle.Display(Handle(), canvas.Handle(), fit.X, fit.Y, fit.Width, fit.Height);
}

void TTextureForm::CheckAllButtonClick(TObject*)
{
    for (int i = 0; i < CheckListBox->Count(); ++i)
        CheckListBox->SetChecked(i, true);
}

void TTextureForm::CheckNoneButtonClick(TObject*)
{
    for (int i = 0; i < CheckListBox->Count(); ++i)
        CheckListBox->SetChecked(i, false);
}

void TTextureForm::InvertButtonClick(TObject*)
{
    for (int i = 0; i < CheckListBox->Count(); ++i)
        CheckListBox->SetChecked(i, !CheckListBox->Checked(i));
}

void TTextureForm::CancelButtonClick(TObject*)
{
    Close();
}

void TTextureForm::FormClose(TObject*, TCloseAction& action)
{
    action = caFree;
    FreeImage();
    if (TextureForm == this)
        TextureForm = nullptr;
}

void TTextureForm::HelpImageClick(TObject*)
{
    ShowHelp(Handle(), ImageImportHelp);
}
