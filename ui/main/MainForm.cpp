#include "ui/main/MainForm.h"

#include "host/ImageFiles.h"
#include "host/TfMaterial.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "plugin/ModuleHelp.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "ui/imaging/TextureForm.h"
#include "ui/main/FindForm.h"
#include "ui/main/MatGridLayout.h"

#include <unordered_map>
#include <unordered_set>

std::unique_ptr<TRepository> Repository;
std::vector<std::unique_ptr<TLibPage>> Pages;
TLibPage* CurrentPage = nullptr;
std::vector<TMatGrid*> Grids;
std::vector<std::string> RecentFolders;
std::vector<std::string> SearchRoots;
std::string LibraryFolder;
bool LibrariesVisible = true;
std::unique_ptr<TTfMaterial> HostMaterial;
TMatGrid* ActiveGrid = nullptr;
int ActiveIndex = -1;
TTfLibMaterial* ActiveMaterial = nullptr;

namespace {
std::unique_ptr<TBitmap> ThumbBitmapStore;

// Hides the grids' panel and holds its layout while the grids change; shows
// it again and restores the cursor on every way out.
class TRebuildScope {
public:
    explicit TRebuildScope(TWinControl* panel) : FPanel(panel)
    {
        FPanel->Hide();
        FPanel->DisableAlign();
    }
    ~TRebuildScope()
    {
        FPanel->EnableAlign();
        FPanel->Show();
    }
    TRebuildScope(const TRebuildScope&) = delete;
    TRebuildScope& operator=(const TRebuildScope&) = delete;

private:
    THourglass FWait;
    TWinControl* FPanel;
};
}  // namespace

TMainForm::TMainForm(TComponent* owner) : TTsxForm(owner)
{
    BuildLayout();
    OnResize = [this](TObject* s) { FormResize(s); };
    // The grids of a restored page are built while MainForm is not yet set,
    // so their layout waits for the window to appear.
    OnShow = [this](TObject* s) { FormResize(s); };
    // A toolbar or the side panel shown or hidden changes the grids' width.
    Scroller->OnResize = [this](TObject*) {
        if (MainForm == this && !(TsxPlug && TsxPlug->FUnloading))
            LayoutGrids();
    };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
    OnActivate = [this](TObject*) { PostFileCheck(); };
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    // The window exists before the settings move and size it.
    HandleNeeded();
    // A failed FormCreate leaves nothing behind: FormDestroy undoes what it
    // did so far (the host material, the image handler, the window's globals).
    DoCreate([this] { FormCreate(); }, [this] { FormDestroy(); });
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate()
{
    PanelScroll->SetAlign(alNone);
    PanelScroll->SetWidth(2048);
    PanelScroll->SetBrushClear(true);
    LibraryCombo->SetAlign(alClient);
    PageNameEdit->SetAlign(alClient);
    DriveCombo->SetAlign(alTop);
    FolderCombo->SetAlign(alTop);

    HostMaterial = std::make_unique<TTfMaterial>();
    HostMaterial->CreateNew();
    ThumbBitmapStore = std::make_unique<TBitmap>(56, 56, pf16bit);
    ThumbBitmap = ThumbBitmapStore.get();
    BarsBitmap = &BarsImage->Picture;

    Repository = std::make_unique<TRepository>();
    Grids.clear();
    Pages.clear();
    RecentFolders.clear();
    SearchRoots.clear();
    CurrentPage = nullptr;
    ActiveGrid = nullptr;
    ActiveIndex = -1;
    ActiveMaterial = nullptr;
    MissingImageHandler = [this](std::string& fileName) { return LocateMissingFile(fileName); };

    LibraryFolder = ExeFolder;
    LibrariesVisible = true;
    LoadState();
    if (Pages.empty()) {
        auto page = std::make_unique<TLibPage>();
        page->FName = "Page 1";
        CurrentPage = page.get();
        AddPage(std::move(page));
    }
    LoadSettings();
    OpenLibraryFolder();
    DirectoryListBoxChange();
    LibraryTabsChange();
    // The grids in view get their windows now (the layout on showing saves
    // the settings too): a window that cannot be made fails the creation.
    LayoutGrids();
}

void TMainForm::OpenLibraryFolder()
{
    // A restored folder that is gone falls back to the host program's folder.
    for (const std::string& folder : {LibraryFolder, ExeFolder}) {
        try {
            DirectoryListBox->SetDirectory(folder);
            return;
        } catch (const std::exception&) {
        }
    }
}

void TMainForm::AddPage(std::unique_ptr<TLibPage> page)
{
    LibraryTabs->AddTab(page->FName.Str());
    LibraryCombo->Add(page->FName.Str());
    Pages.push_back(std::move(page));
}

void TMainForm::FormResize(TObject*)
{
    if ((TsxPlug && TsxPlug->FUnloading) || MainForm != this)
        return;
    LayoutGrids();
    SaveSettings();
    if (FindForm)
        FindForm->LibrariesChanged();
}

void TMainForm::LayoutGrids()
{
    int width = Scroller->ClientWidth();
    int height = 0;
    PanelScroll->DisableAlign();
    for (TMatGrid* grid : Grids) {
        grid->UpdateLayout(width);
        height += grid->Height();
    }
    PanelScroll->EnableAlign();
    PanelScroll->SetHeight(height);
}

void TMainForm::ScrollToMaterials(TMatGrid* grid, int first, int last)
{
    RECT top = grid->MaterialCellRect(first), bottom = grid->MaterialCellRect(last);
    Scroller->ScrollInView(grid, RECT{top.left, top.top, bottom.right, bottom.bottom});
}

void TMainForm::RebuildGrids()
{
    if (!CurrentPage)
        return;
    std::vector<std::string> notLoaded;
    {
        TRebuildScope scope(PanelScroll);
        ReloadChangedLibraries(notLoaded);
        CurrentPage->Sort();
        // Looked up by key, so that no stage walks every grid for each item.
        std::unordered_map<std::string, TMatGrid*> shown;
        for (TMatGrid* grid : Grids)
            shown.emplace(grid->FLibrary->FileKey(), grid);
        for (int i = CurrentPage->Count() - 1; i >= 0; --i) {
            if (auto found = shown.find(CurrentPage->Key(i)); found != shown.end()) {
                PanelScroll->MoveToAlignFront(found->second);
                continue;
            }
            TLibrary* library = nullptr;
            try {
                library = Repository->FindOrLoad(CurrentPage->Strings(i));
            } catch (const std::bad_alloc&) {
                // The file is not at fault: it stays on the page, without a grid.
                notLoaded.push_back(StripExtension(ExtractFileName(CurrentPage->Strings(i))));
                continue;
            }
            if (!library) {
                CurrentPage->Delete(i);  // a page forgets libraries whose files are gone
                continue;
            }
            auto* grid = new TMatGrid(PanelScroll);
            grid->SetParent(PanelScroll);
            PanelScroll->MoveToAlignFront(grid);
            grid->FLibrary = library;
            grid->OnMaterialClick = [this](TMatGrid* g, int index, TMouseButton button) {
                MatGridClick(g, index, button);
            };
            // The library's file is another version now: it is read again.
            grid->OnThumbnailsUnavailable = [this](TObject*) { PostFileCheck(); };
            Grids.push_back(grid);
            shown.emplace(library->FileKey(), grid);
        }
        const std::unordered_set<std::string> onPage = CurrentPage->Keys();
        for (size_t i = Grids.size(); i-- > 0;)
            if (!onPage.count(Grids[i]->FLibrary->FileKey()))
                FreeGrid(i);
    }
    FormResize();
    ReportNotLoaded(notLoaded);
}

void TMainForm::FreeGrid(size_t index)
{
    TMatGrid* grid = Grids[index];
    if (grid == ActiveGrid) {
        ActiveGrid = nullptr;
        ActiveIndex = -1;
        ActiveMaterial = nullptr;
    }
    Grids.erase(Grids.begin() + static_cast<std::ptrdiff_t>(index));
    delete grid;
}

void TMainForm::LibraryTabsChange(TObject*)
{
    ActiveGrid = nullptr;
    ActiveMaterial = nullptr;
    CurrentPage = nullptr;
    int index = LibraryTabs->TabIndex();
    if (index < 0 || index >= static_cast<int>(Pages.size())) {
        PageNameEdit->SetText("");
        FormResize();
        return;
    }
    CurrentPage = Pages[index].get();
    LibraryCombo->SetItemIndex(index);
    RebuildGrids();
    UpdateLibraryChecks();
    PageNameEdit->SetText(LibraryTabs->Tab(index));
}

void TMainForm::LibraryComboChange(TObject*)
{
    try {
        LibraryTabs->SetTabIndex(LibraryCombo->ItemIndex());
        LibraryTabsChange();
    } catch (const std::exception&) {
        // A list that does not match the tabs changes nothing.
    }
}

void TMainForm::ZoomInButtonClick(TObject*)
{
    TThumbSize size = ZoomIn(TThumbSize{ThumbWidth, ThumbHeight});
    ThumbWidth = size.Width;
    ThumbHeight = size.Height;
    FormResize();
}

void TMainForm::ZoomOutButtonClick(TObject*)
{
    if (ThumbWidth <= 14)
        return;
    TThumbSize size = ZoomOut(TThumbSize{ThumbWidth, ThumbHeight});
    ThumbWidth = size.Width;
    ThumbHeight = size.Height;
    FormResize();
}

void TMainForm::FormKeyPress(TObject*, char& key)
{
    if (PageNameEdit->Focused())
        return;
    const char ctrlB = 2, ctrlC = 3, ctrlD = 4, ctrlE = 5, ctrlF = 6, ctrlT = 20, ctrlV = 22, ctrlX = 24;
    switch (key) {
    case '+': ZoomInButtonClick(this); break;
    case '-': ZoomOutButtonClick(this); break;
    case ctrlC: CopyItemClick(this); break;
    case ctrlV: PasteItemClick(this); break;
    case ctrlX: CutItemClick(this); break;
    case ctrlD: ClearItemClick(this); break;
    case ctrlB: ViewBumpItemClick(this); break;
    case ctrlE: ViewEnvItemClick(this); break;
    case ctrlF: FindMaterialItemClick(this); break;
    case ctrlT:
        // Without a material the key goes on to the focused control.
        if (!ViewFirstImage())
            return;
        break;
    default: return;
    }
    key = 0;
}

void TMainForm::HelpImageClick(TObject*)
{
    ShowHelp(Handle(), MainWindowHelp);
}

void TMainForm::FormClose(TObject*, TCloseAction& action)
{
    action = caNone;
    for (int i = 0; i < Repository->Count(); ++i)
        if (QuerySaveLibrary(Repository->Items(i)) == mrCancel)
            return;
    SaveState();
    SaveSettings();
    action = caFree;
}

void TMainForm::FormDestroy()
{
    // The image search asks through this window; it must not outlive it.
    MissingImageHandler = nullptr;
    if (TsxPlug && TsxPlug->FUnloading)
        return;
    // The import window works with this window's host material and stripes,
    // the find window with its libraries.
    delete TextureForm;
    delete FindForm;
    Grids.clear();
    CurrentPage = nullptr;
    ActiveGrid = nullptr;
    ActiveIndex = -1;
    ActiveMaterial = nullptr;
    Repository.reset();
    RecentFolders.clear();
    SearchRoots.clear();
    Pages.clear();
    ThumbBitmap = nullptr;
    BarsBitmap = nullptr;
    ThumbBitmapStore.reset();
    if (HostMaterial)
        HostMaterial->DestroyHandle();
    HostMaterial.reset();
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::Cleanup()
{
    if (!Repository)
        return;
    for (int i = 0; i < Repository->Count(); ++i) {
        TLibrary* library = Repository->Items(i);
        if (!library->FModified)
            continue;
        try {
            std::string original = library->FFileName;
            std::string written = library->SaveUnasked();
            // Another program's version stays in its file; the next start
            // shows this one beside it.
            if (written != original)
                for (auto& page : Pages)
                    if (page->IndexOf(original) >= 0 && page->IndexOf(written) < 0)
                        page->Add(written);
        } catch (const std::exception&) {
            // Nothing can be shown while the host unloads; the other libraries are still saved.
        }
    }
    SaveState();
}
