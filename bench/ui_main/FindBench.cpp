// The Find Material window over a folder of 100 libraries of 100 materials:
// the first search (every file read for its names and records, the results
// found and painted) against reading the same files' records with the plain
// library reader, and each later keystroke's narrowing with the results
// repainted against a plain substring scan of the 10,000 names.
#include "bench/common/MainWindowSession.h"
#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "ui/main/FindForm.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace {
constexpr int Libraries = 100, MaterialsEach = 100, Rounds = 9;
const char* const Colours[] = {"Ruby", "Amber", "Green", "Blue", "Smoke", "Rose", "Clear", "Cobalt", "Violet", "Aqua"};
const char* const Kinds[] = {"glass", "steel", "granite", "marble", "plastic",
                             "oak",   "pine",  "brass",   "chrome", "tile"};

std::string MaterialName(int library, int index)
{
    return std::string(Colours[index % 10]) + " " + Kinds[(index / 10 + library) % 10] + " " +
           std::to_string(library * MaterialsEach + index);
}

std::vector<std::string> WriteLibraries(const std::string& folder)
{
    std::vector<std::string> paths;
    for (int l = 0; l < Libraries; ++l) {
        TLibrary library;
        for (int i = 0; i < MaterialsEach; ++i) {
            auto m = std::make_unique<TTfLibMaterial>();
            m->FName = MaterialName(l, i);
            for (int p = 0; p < ThumbSize * ThumbSize; ++p)
                m->FImage[p] = static_cast<uint16_t>(p * 37 + i * 1013 + l);
            if (i % 3 == 0)
                m->FData.Texture.FileName = "texture" + std::to_string(i % 7) + ".jpg";
            m->FData.ProcType = static_cast<uint8_t>(i % 4);
            library.Add(std::move(m));
        }
        char name[32];
        std::snprintf(name, sizeof name, "\\Library %03d.mlb", l);
        paths.push_back(folder + name);
        library.SaveToFile(paths.back());
    }
    return paths;
}

// What any reader of the files' records must do: every material read, its
// thumbnail's pixels stepped over.
int PlainRead(const std::vector<std::string>& paths)
{
    int materials = 0;
    for (const std::string& path : paths) {
        TTfMaterialLibFile file(path);
        file.OpenForRead();
        while (file.ReadMaterial(TThumbnailRead::Skip))
            ++materials;
    }
    return materials;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// What any narrowing must do: every name looked at for every word.
int PlainScan(const std::vector<std::string>& lowerNames, const std::vector<std::string>& words)
{
    int found = 0;
    for (const std::string& name : lowerNames) {
        bool all = true;
        for (const std::string& word : words)
            all = all && name.find(word) != std::string::npos;
        found += all;
    }
    return found;
}

struct TFigure {
    double Median, Best;
};
TFigure Figure(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

void OpenFreshWindow(TMainForm& form)
{
    delete FindForm;
    form.FindMaterialItemClick(nullptr);
    Pump();
}

// A change of the box's text, and the paint of the results and the status
// line (the box paints itself as it changes). Wine's UpdateWindow paints the
// children too: the grid's scroll bar is left to ScrollBarRepaint.
void Type(const std::string& text)
{
    FindForm->FindEdit->SetText(text);
    RedrawWindow(FindForm->FoundGrid->Handle(), nullptr, nullptr, RDW_UPDATENOW);
    RedrawWindow(FindForm->StatusPanel->Handle(), nullptr, nullptr, RDW_UPDATENOW);
    GdiFlush();
}

// What the message loop does once the results are on the screen: the
// thumbnails that did not fit in the first paint's share of time read and
// painted, and the scroll bar that the new number of results changed.
double RestOfThePaint()
{
    double start = Now();
    MSG msg;
    while (PeekMessageA(&msg, FindForm->Handle(), 0, 0, PM_NOREMOVE))
        Pump();
    RedrawWindow(FindForm->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return Now() - start;
}
}  // namespace

int main()
{
    std::string folder = BenchFolder("qm_bench_find");
    double start = Now();
    std::vector<std::string> paths = WriteLibraries(folder);
    std::printf("%d libraries of %d materials written in %.0f ms\n", Libraries, MaterialsEach, Now() - start);
    std::vector<std::string> lowerNames;
    for (int l = 0; l < Libraries; ++l)
        for (int i = 0; i < MaterialsEach; ++i)
            lowerNames.push_back(Platform::LowerCase(MaterialName(l, i)));
    {
        TMainWindowSession session(folder);
        TMainForm& form = session.Form();
        std::printf("plain read: %d materials\n", PlainRead(paths));  // the same warm caches for all

        // The first search and the plain read in turn, round after round.
        // And the index's own part of the first search: the files read
        // for their names and records, without the window.
        std::vector<TSearchPlace> places;
        for (const std::string& path : paths)
            places.push_back({path, nullptr});
        std::vector<double> first, rest, plain, index;
        size_t found = 0;
        for (int r = 0; r < Rounds; ++r) {
            OpenFreshWindow(form);
            double t = Now();
            Type("glass");
            first.push_back(Now() - t);
            rest.push_back(RestOfThePaint());
            found = FindForm->Results().size();
            t = Now();
            PlainRead(paths);
            plain.push_back(Now() - t);
            TMaterialIndex fresh;
            t = Now();
            fresh.Update(places);
            index.push_back(Now() - t);
        }
        TFigure f = Figure(first), p = Figure(plain), i = Figure(index);
        std::printf("first search \"glass\" (%zu found), painted  median %7.2f ms  best %7.2f ms\n", found, f.Median,
                    f.Best);
        std::printf("then the rest of its paint                 median %7.2f ms\n", Figure(rest).Median);
        std::printf("the index's reading alone                 median %7.2f ms  best %7.2f ms\n", i.Median, i.Best);
        std::printf("plain read of the records                 median %7.2f ms  best %7.2f ms\n", p.Median, p.Best);
        std::printf("first search / plain read: %.2f median, %.2f best (target <= 1.3); reading alone %.2f, %.2f\n",
                    f.Median / p.Median, f.Best / p.Best, i.Median / p.Median, i.Best / p.Best);

        // Keystrokes after the first: "ruby glass" typed one character at a
        // time into a box that holds "r", each narrowing timed with the repaint.
        const std::string typed = "ruby glass";
        std::vector<double> keys, scans, bars;
        double slowest = 0;
        for (int r = 0; r < Rounds; ++r) {
            Type("");
            Type("r");
            for (size_t n = 2; n <= typed.size(); ++n) {
                double t = Now();
                Type(typed.substr(0, n));
                double key = Now() - t;
                keys.push_back(key);
                slowest = std::max(slowest, key);
                bars.push_back(RestOfThePaint());
                std::vector<std::string> words = Words(typed.substr(0, n));
                t = Now();
                volatile int matches = PlainScan(lowerNames, words);
                scans.push_back(Now() - t);
                (void)matches;
            }
        }
        TFigure k = Figure(keys), s = Figure(scans), b = Figure(bars);
        std::printf("keystroke narrowing, painted (%zu found at the end)  median %6.2f ms  slowest %6.2f ms\n",
                    FindForm->Results().size(), k.Median, slowest);
        std::printf("plain substring scan of %zu names               median %6.2f ms  best %6.2f ms\n",
                    lowerNames.size(), s.Median, s.Best);
        std::printf("keystroke / plain scan: %.1f median; the slowest keystroke %.2f ms (target < 16 ms)\n",
                    k.Median / s.Median, slowest);
        std::printf("then the rest: thumbnails left for later, scroll bar  median %6.2f ms  slowest %6.2f ms\n",
                    b.Median, *std::max_element(bars.begin(), bars.end()));
        delete FindForm;
    }
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
