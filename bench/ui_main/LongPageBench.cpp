// A long page: a folder of libraries of 100 materials checked with "All" in
// the window as it opens, the time until its thumbnails are on the screen
// and what each stage of it costs, scrolling it from top to bottom, and the
// memory the process holds meanwhile.
//   bench_long_page.exe [LIBRARIES]     (1,000 unless given)
// The wheel-notch scrolls stop after 1,000 notches.
#include "bench/common/MainWindowSession.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "matlib/ThumbnailCache.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int MaterialCount = 100;
constexpr double MiB = 1024.0 * 1024.0;

struct TMemory {
    size_t Committed = 0;  // Wine: the process's anonymous resident memory
    size_t Resident = 0;
};
TMemory ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return TMemory{counters.PagefileUsage, counters.WorkingSetSize};
}

void PrintMemory(const char* when, const TMemory& memory)
{
    std::printf("memory %-42s %8.1f MiB committed, %8.1f MiB resident\n", when, memory.Committed / MiB,
                memory.Resident / MiB);
}

// The page emptied and every library let go of, as before the first "All".
void EmptyPage(TMainForm& form)
{
    form.CheckNoneButtonClick(nullptr);
    Repository = std::make_unique<TRepository>();
    Pump();
}

// "All" until the thumbnails in view are painted.
double ShowAll(TMainForm& form)
{
    double start = Now();
    form.CheckAllButtonClick(nullptr);
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return Now() - start;
}

struct TSteps {
    int Count = 0;
    double Mean = 0, Slowest = 0;
};
// From the top of the page to its bottom, `step` pixels a step, each step
// painted before the next; at most `limit` steps.
TSteps ScrollThrough(TMainForm& form, int step, int limit = 1 << 30)
{
    TScrollBox& box = *form.Scroller;
    box.ScrollTo(0);
    RepaintNow(box.Handle());
    TSteps steps;
    double total = 0;
    const int end = box.ContentHeight() - box.ClientHeight();
    while (box.Position() < end && steps.Count < limit) {
        double start = Now();
        box.ScrollTo(box.Position() + step);
        RedrawWindow(box.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        double ms = Now() - start;
        steps.Slowest = std::max(steps.Slowest, ms);
        total += ms;
        ++steps.Count;
    }
    steps.Mean = steps.Count ? total / steps.Count : 0;
    return steps;
}

void PrintSteps(const char* what, const TSteps& steps)
{
    std::printf("%-49s %8.2f ms  slowest %.2f ms (%d steps; target <= 50)\n", what, steps.Mean, steps.Slowest,
                steps.Count);
}
}  // namespace

int main(int argc, char** argv)
{
    const int libraries = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (libraries < 1) {
        std::fprintf(stderr, "usage: %s [LIBRARIES]\n", argv[0]);
        return 2;
    }
    std::string folder = BenchFolder("qm_bench_long");
    double written = Now();
    std::vector<std::string> paths = WriteLibraries(folder, libraries, MaterialCount);
    written = Now() - written;
    std::printf("%d libraries of %d materials (%d materials) written in %.0f ms\n", libraries, MaterialCount,
                libraries * MaterialCount, written);

    auto session = std::make_unique<TMainWindowSession>(folder);
    TMainForm& form = session->Form();
    Pump();
    TMemory before = ProcessMemory();

    // The first "All" of the process, then the same from an empty page again.
    double first = ShowAll(form);
    TMemory shown = ProcessMemory();
    double again = Time([&] { ShowAll(form); }, [&] { EmptyPage(form); }, 3);

    // Where the time goes.
    double load = Time([&] {
        TRepository repository;
        for (const std::string& path : paths)
            repository.FindOrLoad(path);
    }, nullptr, 3);
    double plainRead = Time([&] {
        std::vector<char> buffer(64 * 1024);
        for (const std::string& path : paths) {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            while (file && std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) {
            }
            if (file)
                std::fclose(file);
        }
    }, nullptr, 3);
    double loaded = Time([&] { ShowAll(form); }, [&] {
        form.CheckNoneButtonClick(nullptr);
        Pump();
    }, 3);
    double unchanged = Time([&] { form.ApplyLibraryChecks(); }, nullptr, 3);
    double resize = Time([&] { form.FormResize(); }, nullptr, 3);
    double repaint = Time([&] {
        RepaintNow(form.Handle());
        GdiFlush();
    });

    std::printf("\"All\" until the thumbnails show, first             %8.2f ms  (target <= 1000)\n", first);
    std::printf("\"All\" until the thumbnails show, median of three   %8.2f ms\n", again);
    std::printf("  reading the libraries (FindOrLoad of each)        %8.2f ms  (plain read of the files %.2f ms)\n",
                load, plainRead);
    std::printf("  \"All\" with the libraries loaded (grids, layout)   %8.2f ms\n", loaded);
    std::printf("  checks applied with nothing to change             %8.2f ms\n", unchanged);
    std::printf("  FormResize                                        %8.2f ms\n", resize);
    std::printf("  repaint of the window                             %8.2f ms\n", repaint);
    PrintMemory("before \"All\"", before);
    PrintMemory("with the page shown", shown);

    // A view at a time (every step draws a whole view of thumbnails not
    // seen before) and a wheel notch at a time, as a user scrolls.
    const int notch = 3 * form.Scroller->ScrollStep, notches = 1000;
    PrintSteps("scroll a view at a time, window as it opens", ScrollThrough(form, form.Scroller->ClientHeight()));
    PrintSteps("scroll a wheel notch at a time, window as it opens", ScrollThrough(form, notch, notches));
    PrintMemory("after scrolling through", ProcessMemory());
    form.SetWindowState(wsMaximized);
    Pump();
    PrintSteps("scroll a view at a time, maximized", ScrollThrough(form, form.Scroller->ClientHeight()));
    PrintSteps("scroll a wheel notch at a time, maximized", ScrollThrough(form, notch, notches));
    PrintMemory("after scrolling through, maximized", ProcessMemory());
    std::printf("grid pictures after scrolling                     %8.2f MiB (budget %.2f MiB)\n",
                GridPictureBytes() / MiB, GridPictureLimit() / MiB);
    std::printf("thumbnails kept after scrolling                   %8.2f MiB (budget %.2f MiB)\n",
                ThumbnailCache().Used() / MiB, ThumbnailCache().Limit() / MiB);

    session.reset();
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
