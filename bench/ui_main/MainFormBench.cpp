// The main window with a page of 32 libraries of 100 materials: loading,
// building the grids, resizing, repainting and zooming, each set against the
// plain work it cannot avoid. Prints the figures and the ratios.
#include "bench/common/MainWindowSession.h"
#include "library/LibPage.h"
#include "library/Repository.h"

#include <psapi.h>

#include <cstdio>
#include <utility>

namespace {
constexpr int LibraryCount = 32, MaterialCount = 100;

// Visible thumbnail cells of the page: what a full repaint has to draw.
int VisibleThumbnails(TMainForm& form)
{
    int visible = 0;
    const int viewTop = form.Scroller->Position(), viewBottom = viewTop + form.Scroller->ClientHeight();
    for (TMatGrid* grid : Grids) {
        for (int row = 1; row < grid->RowCount(); ++row) {
            int top = grid->Top() + grid->CellRect(0, row).top, bottom = top + grid->DefaultRowHeight();
            if (bottom <= viewTop || top >= viewBottom)
                continue;
            int cells = std::min(grid->ColCount(), MaterialCount - (row - 1) * grid->ColCount());
            visible += std::max(0, cells);
        }
    }
    return visible;
}

// The memory the process has committed (Wine reports no private bytes).
size_t CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// What one picture of every grid's cells would take, as the grids once kept.
size_t WholeCellPictures()
{
    size_t bytes = 0;
    for (TMatGrid* grid : Grids)
        bytes += size_t(grid->ColCount()) * grid->DefaultColWidth() * grid->RowsHeight() * 4;
    return bytes;
}

// Scrolls from the top to the bottom of the page by the scroll step, painting
// each step; returns the milliseconds of the slowest step and their mean.
std::pair<double, double> ScrollThrough(TMainForm& form)
{
    form.Scroller->ScrollTo(0);
    RedrawWindow(form.Scroller->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    double slowest = 0, total = 0;
    int steps = 0, end = form.Scroller->ContentHeight() - form.Scroller->ClientHeight();
    while (form.Scroller->Position() < end) {
        double start = Now();
        form.Scroller->ScrollTo(form.Scroller->Position() + 3 * form.Scroller->ScrollStep);  // one wheel notch
        UpdateWindow(form.Scroller->Handle());
        RedrawWindow(form.Scroller->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        double ms = Now() - start;
        slowest = std::max(slowest, ms);
        total += ms;
        ++steps;
    }
    return {slowest, steps ? total / steps : 0};
}

// The same number of 56 x 56 blocks copied straight onto the window.
double PlainBlits(HWND window, int blocks)
{
    HDC dc = GetDC(window);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 56, 56);
    HGDIOBJ old = SelectObject(mem, bitmap);
    double ms = Time([&] {
        for (int i = 0; i < blocks; ++i)
            BitBlt(dc, (i % 20) * 64, (i / 20 % 12) * 64, 56, 56, mem, 0, 0, SRCCOPY);
        GdiFlush();
    });
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(window, dc);
    return ms;
}
LRESULT CALLBACK PaintNothing(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Windows in copy at the places and sizes of the visible windows below real,
// with their clipping styles, and so on down; their number.
int CopyWindowTree(HWND real, HWND copy)
{
    int windows = 0;
    for (HWND child = GetWindow(real, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(HWND_DESKTOP, real, reinterpret_cast<POINT*>(&r), 2);
        if (!IsWindowVisible(child) || r.right <= r.left || r.bottom <= r.top)
            continue;
        DWORD clip = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)) & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        HWND same = CreateWindowA("QmPaintNothing", "", WS_CHILD | WS_VISIBLE | clip, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, copy, nullptr, nullptr, nullptr);
        windows += 1 + CopyWindowTree(child, same);
    }
    return windows;
}

// The floor of a repaint of the thumbnails' area: the same windows, at the
// same places on the screen, painting nothing; and their number.
std::pair<double, int> PaintNothingFloor(HWND scroller)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PaintNothing;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QmPaintNothing";
    RegisterClassA(&wc);
    RECT r;
    GetClientRect(scroller, &r);
    MapWindowPoints(scroller, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    DWORD clip = static_cast<DWORD>(GetWindowLongA(scroller, GWL_STYLE)) & WS_CLIPCHILDREN;
    HWND root = CreateWindowA("QmPaintNothing", "", WS_POPUP | WS_VISIBLE | clip, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    int windows = 1 + CopyWindowTree(scroller, root);
    RepaintNow(root);
    Pump();
    double ms = Time([&] {
        RepaintNow(root);
        GdiFlush();
    });
    DestroyWindow(root);
    Pump();
    return {ms, windows};
}
}  // namespace

int main()
{
    std::string folder = BenchFolder("qm_bench_main");
    std::vector<std::string> paths = WriteLibraries(folder, LibraryCount, MaterialCount);

    double load = Time([&] {
        TRepository repository;
        for (const std::string& path : paths)
            repository.FindOrLoad(path);
    });

    auto session = std::make_unique<TMainWindowSession>(folder);
    TMainForm& form = session->Form();
    for (const std::string& path : paths)
        CurrentPage->Add(path);

    double rebuild = Time(
        [&] {
            form.RebuildGrids();
            RepaintNow(form.Scroller->Handle());
        },
        [&] {
            // Every run starts from no grids and no loaded library.
            CurrentPage->Clear();
            form.RebuildGrids();
            Repository = std::make_unique<TRepository>();
            for (const std::string& path : paths)
                CurrentPage->Add(path);
            Pump();
        });
    double resize = Time([&] { form.FormResize(); });

    form.SetWindowState(wsMaximized);
    Pump();
    RepaintNow(form.Handle());
    double repaint = Time([&] {
        RepaintNow(form.Handle());
        GdiFlush();
    });
    double scroller = Time([&] {
        RepaintNow(form.Scroller->Handle());
        GdiFlush();
    });
    int thumbnails = VisibleThumbnails(form);
    double blits = PlainBlits(form.Scroller->Handle(), thumbnails);
    auto [floor, windows] = PaintNothingFloor(form.Scroller->Handle());

    size_t committed = CommittedBytes();
    auto [slowestStep, meanStep] = ScrollThrough(form);
    size_t grown = CommittedBytes() - committed;
    double bottomRepaint = Time([&] {
        RepaintNow(form.Scroller->Handle());
        GdiFlush();
    });
    const double MB = 1024.0 * 1024.0;
    const size_t raw = size_t(LibraryCount) * MaterialCount * 56 * 56 * 2;

    std::printf("load 32 libraries (TRepository)    %8.2f ms\n", load);
    std::printf("RebuildGrids + first paint         %8.2f ms  ratio %.2f (target <= 2)\n", rebuild, rebuild / load);
    std::printf("FormResize                         %8.2f ms\n", resize);
    std::printf("full repaint, maximized window     %8.2f ms\n", repaint);
    std::printf("repaint of the thumbnails' area    %8.2f ms  (%d thumbnails)\n", scroller, thumbnails);
    std::printf("plain BitBlt of those thumbnails   %8.2f ms  ratio %.2f (target <= 3)\n", blits, scroller / blits);
    std::printf("the same %d windows painting nothing %6.2f ms  ratio %.2f (target <= 1.5)\n", windows, floor,
                scroller / floor);
    std::printf("raw thumbnails of the page         %8.2f MiB\n", raw / MB);
    std::printf("one picture of every grid's cells  %8.2f MiB  ratio %.2f\n", WholeCellPictures() / MB,
                double(WholeCellPictures()) / raw);
    std::printf("grid pictures after scrolling      %8.2f MiB  ratio %.2f (budget %.2f MiB)\n", GridPictureBytes() / MB,
                double(GridPictureBytes()) / raw, GridPictureLimit() / MB);
    std::printf("memory committed while scrolling   %8.2f MiB  ratio %.2f\n", grown / MB, double(grown) / raw);
    std::printf("scroll step, mean / slowest        %8.2f ms  %.2f ms\n", meanStep, slowestStep);
    std::printf("repaint of the thumbnails' area, bottom of the page %8.2f ms  ratio %.2f\n", bottomRepaint,
                bottomRepaint / blits);
    // The window as it opens: three columns, a page far taller than a window can be.
    form.SetWindowState(wsNormal);
    Pump();
    auto [slowestLong, meanLong] = ScrollThrough(form);
    std::printf("scroll step, default window (%d px page) %6.2f ms  %.2f ms\n", form.Scroller->ContentHeight(),
                meanLong, slowestLong);
    const char* steps[] = {"zoom out to 42", "zoom out to 28", "zoom out to 14", "zoom in to 28",
                           "zoom in to 42",  "zoom in to 56",  "zoom in to 56x68", "zoom out to 56"};
    for (int i = 0; i < 8; ++i) {
        double start = Now();
        if (i < 3 || i == 7)
            form.ZoomOutButtonClick(nullptr);
        else
            form.ZoomInButtonClick(nullptr);
        RepaintNow(form.Handle());
        std::printf("%-34s %8.2f ms\n", steps[i], Now() - start);
    }

    session.reset();
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
