#include "ui/main/FindForm.h"

#include "library/LibPage.h"
#include "library/Repository.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <unordered_set>

TFindForm* FindForm = nullptr;

namespace {
// Posted to the window: what it shows follows a change made elsewhere; the
// thumbnails a paint had no time for are read.
constexpr UINT WM_REFRESH_FOUND = WM_APP + 27;
constexpr UINT WM_MORE_THUMBNAILS = WM_APP + 28;
// A paint's share of a frame for reading thumbnails from files.
constexpr std::chrono::milliseconds ThumbnailReadTime(6);
constexpr std::chrono::milliseconds HourglassAfter(100);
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
    auto name = [](const TSearchPlace& p) {
        return p.Loaded ? p.Loaded->FName : StripExtension(ExtractFileName(p.Path));
    };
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
    // Painted from the text held here: a caption would cost a round trip to
    // the window system at every keystroke.
    StatusPanel->OnPaint = [this](TObject*, TCanvas& canvas) {
        canvas.Brush.Style = bsClear;
        canvas.TextOut(4, 2, FStatus);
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
    case WM_MORE_THUMBNAILS:
        FMorePosted = false;
        FoundGrid->Invalidate();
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

bool TFindForm::ResultsUsable()
{
    // A library the librarian let go of since the update (by a command that
    // is still running, say) must not be looked at.
    std::unordered_set<const TLibrary*> loaded;
    for (int i = 0; Repository && i < Repository->Count(); ++i)
        loaded.insert(Repository->Items(i));
    for (int l = 0; l < FIndex.LibraryCount(); ++l) {
        if (!FIndex.LoadedLibrary(l) || loaded.count(FIndex.LoadedLibrary(l)))
            continue;
        FIndex.Update({});
        FResults.clear();
        FoundGrid->KeepCount(0);
        FStale = true;
        PostRefresh();
        return false;
    }
    return true;
}

void TFindForm::Search(bool keepView)
{
    TSearchWords words(FindEdit->Text());
    if (!ResultsUsable())
        keepView = false;
    if (FStale && !words.Empty()) {
        // The hourglass once reading the files takes a while.
        std::optional<THourglass> wait;
        const auto start = std::chrono::steady_clock::now();
        FIndex.Update(SearchPlaces(), [&] {
            if (!wait && std::chrono::steady_clock::now() - start > HourglassAfter)
                wait.emplace();
        });
        FNoThumbnails.clear();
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
    if (TSearchWords(FindEdit->Text()).Empty()) {
        FStatus = "Type words of a material's name.";
    } else {
        // Results come library by library.
        size_t libraries = 0;
        for (size_t i = 0; i < FResults.size(); ++i)
            libraries += i == 0 || FResults[i].Library != FResults[i - 1].Library;
        FStatus = FResults.empty() ? "No material found"
                                   : Counted(FResults.size(), "material", "materials") + " found in " +
                                         Counted(libraries, "library", "libraries");
        std::vector<std::string> unreadable = FIndex.Unreadable();
        for (size_t i = 0; i < unreadable.size(); ++i)
            FStatus += (i ? ", \"" : "; cannot read \"") + ExtractFileName(unreadable[i]) + "\"";
    }
    StatusPanel->Invalidate();
}

const TTfLibMaterial* TFindForm::Thumbnail(const TFoundMaterial& found)
{
    if (const TLibrary* loaded = FIndex.LoadedLibrary(found.Library))
        return loaded->GetMaterial(found.Index);
    return FThumbnails.Find(ThumbnailKey(FIndex, found));
}

bool TFindForm::DrawThumbnail(TCanvas& canvas, const TFoundMaterial& found, const RECT& cell)
{
    const TLibrary* loaded = FIndex.LoadedLibrary(found.Library);
    if (!loaded) {
        const TTfLibMaterial* thumbnail = Thumbnail(found);
        if (thumbnail)
            DrawMaterialPicture(canvas, thumbnail, thumbnail->FImage.data(), cell);
        return thumbnail != nullptr;
    }
    // Through the thumbnail cache, as the library's own grid draws it.
    bool drawn = false;
    try {
        loaded->DrawThumbnails(found.Index, found.Index, [&](int index, const uint16_t* pixels) {
            DrawMaterialPicture(canvas, loaded->GetMaterial(index), pixels, cell);
            drawn = true;
        });
    } catch (const std::bad_alloc&) {
        // Drawn without it; the next paint tries again.
    }
    return drawn;
}

void TFindForm::PrepareThumbnails(int first, int last)
{
    if (!ResultsUsable())
        return;
    // What is missing, library by library in the order shown (the results
    // come library by library).
    std::vector<std::vector<TFoundMaterial>> missing;
    for (int i = std::max(0, first); i <= last && i < static_cast<int>(FResults.size()); ++i) {
        const TFoundMaterial& found = FResults[i];
        if (FIndex.LoadedLibrary(found.Library) || Thumbnail(found) ||
            FNoThumbnails.count(FIndex.ReadNumber(found.Library)))
            continue;
        if (missing.empty() || missing.back().front().Library != found.Library)
            missing.emplace_back();
        missing.back().push_back(found);
    }
    // Opening a file takes a good part of a millisecond under Wine: what
    // does not fit in a frame's share is read for the paints that follow.
    const auto start = std::chrono::steady_clock::now();
    for (const std::vector<TFoundMaterial>& library : missing) {
        if (&library != &missing.front() && std::chrono::steady_clock::now() - start > ThumbnailReadTime) {
            PostMoreThumbnails();
            return;
        }
        bool any = false;
        auto keep = [&](const TFoundMaterial& found, const TTfLibMaterial& thumbnail) {
            FThumbnails.Put(ThumbnailKey(FIndex, found), thumbnail);
            any = true;
        };
        bool current = FIndex.ReadThumbnails(library, keep);
        if (!current) {
            // A file changed since it was read: the search runs again on it.
            FStale = true;
            PostRefresh();
        } else if (!any) {
            FNoThumbnails.insert(FIndex.ReadNumber(library.front().Library));  // locked, say
        }
    }
}

void TFindForm::PostMoreThumbnails()
{
    if (!FMorePosted && HandleAllocated())
        FMorePosted = PostMessageA(Handle(), WM_MORE_THUMBNAILS, 0, 0) != 0;
}

void TFindForm::DrawFound(TCanvas& canvas, int index, const RECT& cell, const RECT& band, bool selected)
{
    if (index >= static_cast<int>(FResults.size()))
        return;  // the results went while the paint ran
    const TFoundMaterial& found = FResults[static_cast<size_t>(index)];
    const std::string* name = FIndex.Name(found);
    if (!DrawThumbnail(canvas, found, cell)) {
        FNoThumbnail.FName = name ? *name : std::string();
        DrawMaterialPicture(canvas, &FNoThumbnail, FNoThumbnail.FImage.data(), cell);
    }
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
                    TitleText(FIndex.LibraryName(found.Library), loaded && loaded->FModified,
                              loaded && loaded->FDamaged));
}

void TFindForm::ApplyResult(int index)
{
    if (!ResultsUsable() || index < 0 || index >= static_cast<int>(FResults.size()) || !Librarian())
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
