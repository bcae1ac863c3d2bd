#include "ui/main/FindForm.h"

#include "library/FolderTools.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "plugin/TsxPlug.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

#include <windowsx.h>

#include <algorithm>
#include <set>

TFindForm* FindForm = nullptr;

namespace {
// Posted to the window: what it shows follows a change made elsewhere.
constexpr UINT WM_REFRESH_FOUND = WM_APP + 27;
// More than a screen of the smallest cells, so that a paint never pushes out
// the thumbnails it has just read.
constexpr size_t ThumbnailsKept = 768;

TFont ArialFont(int height, int style = 0)
{
    return TFont{"Arial", height, style, clBlack};
}

TMainForm* Librarian()
{
    return static_cast<TMainForm*>(MainForm);
}

// Every library the window searches: those of the current page, then the
// other library files of the folder the side panel lists, in the order of
// their names.
std::vector<TSearchPlace> SearchPlaces()
{
    std::vector<TSearchPlace> places;
    TMainForm* librarian = Librarian();
    if (!librarian || !Repository)
        return places;
    if (CurrentPage)
        for (int i = 0; i < CurrentPage->Count(); ++i)
            places.push_back({CurrentPage->Strings(i), Repository->Find(CurrentPage->Strings(i))});
    for (int i = 0; i < librarian->CheckListBox->Count(); ++i) {
        std::string path = librarian->LibraryPath(i);
        if (!CurrentPage || CurrentPage->IndexOf(path) < 0)
            places.push_back({path, Repository->Find(path)});
    }
    auto name = [](const TSearchPlace& p) { return p.Loaded ? p.Loaded->FName : StripExtension(ExtractFileName(p.Path)); };
    std::stable_sort(places.begin(), places.end(), [&](const TSearchPlace& a, const TSearchPlace& b) {
        int order = Platform::CompareText(name(a), name(b));
        return order != 0 ? order < 0 : a.Path < b.Path;
    });
    return places;
}

uint64_t ThumbnailKey(const TMaterialIndex& index, const TFoundMaterial& found)
{
    return index.ReadNumber(found.Library) << 32 | static_cast<uint32_t>(found.Index);
}

std::string Counted(size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

const TTfLibMaterial* TFoundThumbnails::Find(uint64_t key)
{
    auto place = FPlaces.find(key);
    if (place == FPlaces.end())
        return nullptr;
    FItems.splice(FItems.begin(), FItems, place->second);
    return place->second->second.get();
}

void TFoundThumbnails::Put(uint64_t key, const TTfLibMaterial& thumbnail)
{
    if (Find(key))
        return;
    FItems.emplace_front(key, std::make_unique<TTfLibMaterial>(thumbnail));
    FPlaces[key] = FItems.begin();
    if (FItems.size() > FCapacity) {
        FPlaces.erase(FItems.back().first);
        FItems.pop_back();
    }
}

TFindForm::TFindForm(TComponent* owner) : TTsxForm(owner), FThumbnails(ThumbnailsKept)
{
    BuildLayout();
    for (int y = 0; y < ThumbSize; ++y)
        for (int x = 0; x < ThumbSize; ++x) {
            auto grey = static_cast<uint8_t>(StripesGrey(x, y));
            FNoThumbnail.Row(y)[x] = Pack565(grey, grey, grey);
        }
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    PlaceBesideLibrarian();
    DoCreate();
}

TFindForm::~TFindForm()
{
    if (FindForm == this)
        FindForm = nullptr;
}

void TFindForm::BuildLayout()
{
    SetCaption("Find Material");
    SetFont(ArialFont(9));
    SetBorderIcons(biSystemMenu);
    SetClientSize(344, 400);
    KeyPreview = true;
    OnKeyDown = [this](TObject* s, WORD& key, int shift) { FormKeyDown(s, key, shift); };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };

    FindEdit = PlaceAligned<TEdit>(this, this, alTop, 21);
    FindEdit->SetFont(ArialFont(11));
    FindEdit->Hint = "Words of the material's name";
    FindEdit->OnChange = [this](TObject* s) { FindEditChange(s); };

    StatusPanel = PlaceAligned<TPanel>(this, this, alBottom, 16);
    StatusPanel->SetColor(clSilver);
    StatusPanel->OnPaint = [this](TObject*, TCanvas& canvas) {
        canvas.Brush.Style = bsClear;
        canvas.TextOut(4, 2, StatusPanel->Caption());
    };

    FoundGrid = PlaceAligned<TFoundGrid>(this, this, alClient);
    FoundGrid->OnPrepareCells = [this](int first, int last) { PrepareThumbnails(first, last); };
    FoundGrid->OnDrawCell = [this](TCanvas& canvas, int index, const RECT& cell, const RECT& band, bool selected) {
        DrawFound(canvas, index, cell, band, selected);
    };
    FoundGrid->OnFoundClick = [this](int index, TMouseButton button) { FoundGridClick(index, button); };

    FoundPopup = new TPopupMenu(this);
    FoundPopup->Name = "FoundPopup";
    FoundPopup->OnPopup = [this](TObject* s) { FoundPopupPopup(s); };
    ShowInLibraryItem =
        FoundPopup->Add("ShowInLibraryItem", "Show in Library", [this](TObject* s) { ShowInLibraryItemClick(s); });
    UpdateStatus();
}

void TFindForm::PlaceBesideLibrarian()
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int w = Width(), h = Height();
    int x = (work.left + work.right - w) / 2, y = (work.top + work.bottom - h) / 2;
    if (MainForm && MainForm->HandleAllocated()) {
        RECT librarian;
        GetWindowRect(MainForm->Handle(), &librarian);
        if (librarian.right + w <= work.right)
            x = librarian.right;
        else if (librarian.left - w >= work.left)
            x = librarian.left - w;
        y = std::clamp<int>(librarian.top, work.top, std::max<int>(work.top, work.bottom - h));
    }
    SetBounds(x, y, w, h);
}

void TFindForm::FocusFindEdit()
{
    FindEdit->SetFocus();
    FindEdit->SelectAll();
}

void TFindForm::LibrariesChanged()
{
    FStale = true;
    PostRefresh();
}

void TFindForm::PostRefresh()
{
    if (FRefreshPosted || !HandleAllocated())
        return;
    FRefreshPosted = PostMessageA(Handle(), WM_REFRESH_FOUND, 0, 0) != 0;
}

LRESULT TFindForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_REFRESH_FOUND:
        FRefreshPosted = false;
        if (!FindEdit->Text().empty())
            Search(true);
        return 0;
    case WM_ACTIVATE:
        // Files may have changed in other programs meanwhile.
        if (LOWORD(wParam) != WA_INACTIVE)
            LibrariesChanged();
        break;
    case WM_MOUSEWHEEL:
        // The wheel turned over the box, which has the focus, scrolls the results.
        return SendMessageA(FoundGrid->Handle(), message, wParam, lParam);
    default:
        break;
    }
    return TTsxForm::WndProc(message, wParam, lParam);
}

void TFindForm::FindEditChange(TObject*)
{
    Search(false);
}

void TFindForm::Search(bool keepView)
{
    TSearchWords words(FindEdit->Text());
    if (FStale && !words.Empty()) {
        THourglass wait;
        FIndex.Update(SearchPlaces());
        FStale = false;
    }
    FResults = FIndex.Find(words);
    int count = static_cast<int>(FResults.size());
    if (keepView)
        FoundGrid->KeepCount(count);
    else
        FoundGrid->SetCount(count);
    UpdateStatus();
}

void TFindForm::UpdateStatus()
{
    std::string status;
    if (TSearchWords(FindEdit->Text()).Empty()) {
        status = "Type words of a material's name.";
    } else if (FResults.empty()) {
        status = "No material found";
    } else {
        std::set<int> libraries;
        for (const TFoundMaterial& found : FResults)
            libraries.insert(found.Library);
        status = Counted(FResults.size(), "material", "materials") + " found in " +
                 Counted(libraries.size(), "library", "libraries");
    }
    if (!TSearchWords(FindEdit->Text()).Empty()) {
        std::vector<std::string> unreadable = FIndex.Unreadable();
        for (size_t i = 0; i < unreadable.size(); ++i)
            status += (i ? ", \"" : "; cannot read \"") + ExtractFileName(unreadable[i]) + "\"";
    }
    StatusPanel->SetCaption(status);
    StatusPanel->Invalidate();
}

const TTfLibMaterial* TFindForm::Thumbnail(const TFoundMaterial& found)
{
    if (const TLibrary* loaded = FIndex.LoadedLibrary(found.Library))
        return loaded->GetMaterial(found.Index);
    return FThumbnails.Find(ThumbnailKey(FIndex, found));
}

void TFindForm::PrepareThumbnails(int first, int last)
{
    std::vector<TFoundMaterial> wanted;
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(FResults.size()); ++i)
        if (!FIndex.LoadedLibrary(FResults[i].Library) && !Thumbnail(FResults[i]))
            wanted.push_back(FResults[i]);
    if (wanted.empty())
        return;
    bool current = FIndex.ReadThumbnails(wanted, [this](const TFoundMaterial& found, const TTfLibMaterial& thumbnail) {
        FThumbnails.Put(ThumbnailKey(FIndex, found), thumbnail);
    });
    if (!current) {
        // A file changed since it was read: the search runs again on it.
        FStale = true;
        PostRefresh();
    }
}

void TFindForm::DrawFound(TCanvas& canvas, int index, const RECT& cell, const RECT& band, bool selected)
{
    const TFoundMaterial& found = FResults.at(static_cast<size_t>(index));
    const std::string* name = FIndex.Name(found);
    const TTfLibMaterial* thumbnail = Thumbnail(found);
    if (!thumbnail) {
        FNoThumbnail.FName = name ? *name : std::string();
        thumbnail = &FNoThumbnail;
    }
    DrawMaterialPicture(canvas, thumbnail, cell);
    DrawCellFrame(canvas, cell);
    if (selected)
        DrawSelectionMark(canvas, cell);

    canvas.Brush = TBrush{clSilver, bsSolid};
    canvas.Pen = TPen{clSilver, 1};
    canvas.Rectangle(band.left, band.top, band.right, band.bottom - 2);
    RECT line{band.left, band.top, band.right, band.top + FoundTextLineHeight};
    canvas.Font.Color = clBlack;
    if (FoundGrid->Layout().TextLines > 1) {
        canvas.Font.Style = fsItalic;
        canvas.TextRect(line, line.left + 2, line.top, name ? *name : std::string());
        OffsetRect(&line, 0, FoundTextLineHeight);
    }
    const TLibrary* loaded = FIndex.LoadedLibrary(found.Library);
    canvas.Font.Style = 0;
    canvas.Font.Color = clNavy;
    canvas.TextRect(line, line.left + 2, line.top,
                    TitleText(FIndex.LibraryName(found.Library), loaded && loaded->FModified));
}

void TFindForm::ApplyResult(int index)
{
    if (index < 0 || index >= static_cast<int>(FResults.size()) || !Librarian())
        return;
    const TTfMaterialData* data = FIndex.Data(FResults[index]);
    if (!data)
        return;
    // A copy: finding its images may ask the user, and the results may change meanwhile.
    TTfMaterialData material = *data;
    Librarian()->ApplyLibraryMaterial(material);
}

void TFindForm::FoundGridClick(int index, TMouseButton button)
{
    if (button != mbRight) {
        ApplyResult(index);
        return;
    }
    POINT at = CursorPos();
    FoundPopup->Popup(at.x, at.y);
}

void TFindForm::FoundPopupPopup(TObject*)
{
    ShowInLibraryItem->Enabled = CurrentPage != nullptr && FoundGrid->Selected() >= 0;
}

void TFindForm::ShowInLibraryItemClick(TObject*)
{
    int selected = FoundGrid->Selected();
    if (selected < 0 || selected >= static_cast<int>(FResults.size()) || !Librarian())
        return;
    const TFoundMaterial found = FResults[selected];
    Librarian()->ShowMaterialInLibrary(FIndex.LibraryPath(found.Library), found.Index);
}

void TFindForm::FormKeyDown(TObject*, WORD& key, int)
{
    if (key == VK_RETURN) {
        // The material chosen in the results, else the first one found.
        int selected = FoundGrid->Focused() ? FoundGrid->Selected() : -1;
        ApplyResult(selected >= 0 ? selected : 0);
        key = 0;
    } else if (key == VK_ESCAPE) {
        key = 0;
        Close();
    }
}

void TFindForm::FormKeyPress(TObject*, char& key)
{
    const char ctrlF = 6;
    if (key == ctrlF)
        FocusFindEdit();
    // Enter and Escape did their work as keys; their characters go no further.
    if (key == ctrlF || key == '\r' || key == '\x1b')
        key = 0;
}

void TFindForm::FormClose(TObject*, TCloseAction& action)
{
    action = caFree;
    if (FindForm == this)
        FindForm = nullptr;
}
