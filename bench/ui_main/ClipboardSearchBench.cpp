// Two commands of the main window, each against the plain work it cannot
// avoid, in the same run: the missing image search over a tree of 10,000
// files in 1,000 folders against a plain recursive FindFirstFile walk of the
// tree, and Paste of 100 materials into a library of 1,000 with the repaint
// that follows against copying the bytes of the 100 materials.
#include "bench/common/MainWindowSession.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "ui/main/BrowseForm.h"
#include "ui/main/MaterialClipboard.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {
constexpr int TopFolders = 10, MiddleFolders = 9, LeafFolders = 10, FilesPerFolder = 10;
constexpr int LibraryMaterials = 1000, PastedMaterials = 100, Runs = 7, SearchRounds = 11;

void WriteEmptyFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
}

// 10 folders of 9 folders of 10 folders: 1,000 folders below the root, 10
// image files in each. Returns the number of folders made.
int WriteTree(const std::string& root)
{
    int folders = 0;
    auto fill = [&](const std::string& folder) {
        CreateDirectoryA(folder.c_str(), nullptr);
        ++folders;
        for (int f = 0; f < FilesPerFolder; ++f)
            WriteEmptyFile(folder + "\\image" + std::to_string(f) + ".bmp");
    };
    CreateDirectoryA(root.c_str(), nullptr);
    for (int a = 0; a < TopFolders; ++a) {
        std::string top = root + "\\top" + std::to_string(a);
        fill(top);
        for (int b = 0; b < MiddleFolders; ++b) {
            std::string middle = top + "\\middle" + std::to_string(b);
            fill(middle);
            for (int c = 0; c < LeafFolders; ++c)
                fill(middle + "\\leaf" + std::to_string(c));
        }
    }
    return folders;
}

// Every entry of the tree, the way a program that only lists it walks it.
int PlainWalk(const std::string& folder)
{
    int files = 0;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (std::strcmp(data.cFileName, ".") && std::strcmp(data.cFileName, ".."))
                files += PlainWalk(folder + "\\" + data.cFileName);
        } else {
            ++files;
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return files;
}

// The plain walk that also asks, in each folder, whether the file sought is
// there, as any search for a file by name must.
int PlainSearch(const std::string& folder, const std::string& name)
{
    if (GetFileAttributesA((folder + "\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES)
        return 1;
    int found = 0;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::strcmp(data.cFileName, ".") &&
            std::strcmp(data.cFileName, ".."))
            found += PlainSearch(folder + "\\" + data.cFileName, name);
    } while (!found && FindNextFileA(find, &data));
    FindClose(find);
    return found;
}

std::unique_ptr<TTfLibMaterial> Material(int index)
{
    auto m = std::make_unique<TTfLibMaterial>();
    m->FName = "Material " + std::to_string(index);
    for (int i = 0; i < ThumbSize * ThumbSize; ++i)
        m->FImage[i] = static_cast<uint16_t>(i * 37 + index * 1013);
    m->FData.Texture.FileName = "wood" + std::to_string(index % 7) + ".jpg";
    return m;
}

std::string WriteLibrary(const std::string& folder)
{
    TLibrary library;
    for (int i = 0; i < LibraryMaterials; ++i)
        library.Add(Material(i));
    std::string path = folder + "\\Thousand.mlb";
    library.SaveToFile(path);
    return path;
}

// The whole search as the window runs it for a name the tree does not hold:
// the question answered Yes, the tree's root chosen in the folder dialog, the
// walk to its end, "Try a new search?" answered No.
void MissingImageSearch(TMainForm& form, const std::string& root)
{
    SetMessageHook([](const TMessageRequest& request) {
        return request.Text.rfind("Cannot locate", 0) == 0 ? IDYES : IDNO;
    });
    TForm::SetModalHook([&](TForm& dialog) {
        static_cast<TBrowseForm&>(dialog).SelectedFolder = root;
        return int(mrOk);
    });
    std::string name = "nowhere.bmp";
    if (form.LocateMissingFile(name))
        std::printf("the search found a file it should not\n");
    TForm::SetModalHook(nullptr);
    SetMessageHook([](const TMessageRequest&) { return IDNO; });
}

// The works timed in turn, round after round, so that the machine's changing
// load falls on all of them alike; the median and the best round of each.
struct TFigure {
    double Median, Best;
};
std::vector<TFigure> TimeInRounds(const std::vector<std::function<void()>>& works, int rounds)
{
    std::vector<std::vector<double>> times(works.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t w = 0; w < works.size(); ++w) {
            double start = Now();
            works[w]();
            times[w].push_back(Now() - start);
        }
    std::vector<TFigure> figures;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        figures.push_back({t[t.size() / 2], t.front()});
    }
    return figures;
}

struct TPasteFigures {
    double Paste, PasteAndRepaint, Resize, GrownResize, Copy;
};

// Paste into the middle of the library, the grid repainted; the pasted
// materials go again untimed before the next run.
TPasteFigures Paste(TMainForm& form, const std::string& libraryPath)
{
    CurrentPage->Add(libraryPath);
    form.RebuildGrids();
    RepaintNow(form.Scroller->Handle());
    TMatGrid* grid = Grids.front();
    TLibrary* library = grid->FLibrary;
    ClearMaterialClipboard();
    for (int i = 0; i < PastedMaterials; ++i)
        MaterialClipboard.push_back(Material(LibraryMaterials + i));
    MaterialClipboardState = 1;
    auto prepare = [&] {
        while (library->Count() > LibraryMaterials)
            library->Delete(LibraryMaterials / 2);
        form.FormResize();
        RepaintNow(form.Scroller->Handle());
        ActiveGrid = grid;
        ActiveIndex = LibraryMaterials / 2;
    };
    TPasteFigures figures{};
    figures.Paste = Time([&] { form.PasteItemClick(nullptr); }, prepare, Runs);
    figures.PasteAndRepaint = Time(
        [&] {
            form.PasteItemClick(nullptr);
            RepaintNow(form.Scroller->Handle());
            GdiFlush();
        },
        prepare, Runs);
    figures.Resize = Time([&] { form.FormResize(); }, nullptr, Runs);
    // The layout after the library grew by the 100, without the paste.
    figures.GrownResize = Time([&] { form.FormResize(); },
                               [&] {
                                   prepare();
                                   for (int i = 0; i < PastedMaterials; ++i)
                                       library->Insert(LibraryMaterials / 2, MaterialClipboard[i]->Clone());
                               },
                               Runs);
    if (library->Count() != LibraryMaterials + PastedMaterials)
        std::printf("the paste left %d materials\n", library->Count());
    // The same bytes: the 100 materials copied into storage of their own.
    std::vector<TTfLibMaterial> copies(PastedMaterials);
    volatile uint16_t seen = 0;
    figures.Copy = Time(
        [&] {
            for (int i = 0; i < PastedMaterials; ++i)
                copies[i] = *MaterialClipboard[i];
            seen = copies[PastedMaterials - 1].FImage[seen % 7];
        },
        nullptr, Runs);
    ClearMaterialClipboard();
    return figures;
}
}  // namespace

int main()
{
    std::string folder = BenchFolder("qm_bench_search");
    std::string root = folder + "\\tree";
    double start = Now();
    int folders = WriteTree(root);
    std::printf("tree of %d folders, %d files written in %.0f ms\n", folders, folders * FilesPerFolder, Now() - start);
    std::string libraryPath = WriteLibrary(folder);

    {
        TMainWindowSession session(folder);
        PlainWalk(root);  // the same warm caches for all
        std::printf("plain FindFirstFile walk: %d files\n", PlainWalk(root));
        const char* names[] = {"plain FindFirstFile walk", "plain walk asking each folder for the file",
                               "missing image search, whole tree"};
        std::vector<TFigure> f = TimeInRounds({[&] { PlainWalk(root); }, [&] { PlainSearch(root, "nowhere.bmp"); },
                                              [&] { MissingImageSearch(session.Form(), root + "\\"); }},
                                             SearchRounds);
        for (size_t i = 0; i < f.size(); ++i)
            std::printf("%-44s median %7.2f ms  best %7.2f ms  ratio to the plain walk %.2f / %.2f\n", names[i],
                        f[i].Median, f[i].Best, f[i].Median / f[0].Median, f[i].Best / f[0].Best);
        std::printf("missing image search / plain walk: %.2f median, %.2f best (target <= 1.2)\n",
                    f[2].Median / f[0].Median, f[2].Best / f[0].Best);
        TPasteFigures paste = Paste(session.Form(), libraryPath);
        std::printf("copy of the bytes of 100 materials    %8.3f ms\n", paste.Copy);
        std::printf("paste of 100 into 1,000               %8.2f ms  ratio %.0f\n", paste.Paste,
                    paste.Paste / paste.Copy);
        std::printf("paste of 100 into 1,000 + repaint     %8.2f ms  ratio %.0f\n", paste.PasteAndRepaint,
                    paste.PasteAndRepaint / paste.Copy);
        std::printf("FormResize, nothing changed           %8.2f ms\n", paste.Resize);
        std::printf("FormResize after the library grew     %8.2f ms\n", paste.GrownResize);
    }
    std::filesystem::remove_all(root);
    DeleteFileA(libraryPath.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
