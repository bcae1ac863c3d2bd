// Audition runs against the host stand-in's Material Preview Window and
// renderer, in the test process: the ticks a run takes against the ten that a
// preview which settles at once needs, and the wall time of a run, at speeds 1
// and 30; then the photograph and settle test of one tick against one bare
// BitBlt of the same block. Prints the figures and the ratios.
#include "hostsim/HostControl.h"
#include "hostsim/HostWindow.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "tests/common/PumpMessages.h"
#include "ui/audition/AuditionForm.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Median milliseconds per call of `work`, over rounds of `calls` calls.
double PerCall(const std::function<void()>& work, int calls = 2000, int rounds = 7)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        double start = Now();
        for (int i = 0; i < calls; ++i)
            work();
        GdiFlush();
        times.push_back((Now() - start) / calls);
    }
    std::sort(times.begin(), times.end());
    return times[rounds / 2];
}

TPixelView View(const TBitmap& shot)
{
    return {static_cast<const uint8_t*>(shot.ScanLine(0)), shot.RowBytes(), shot.Width(), shot.Height()};
}

struct TRunFigures {
    int Ticks;
    double Milliseconds;
};

// One audition run of the red channel at a speed, from the click to its end.
TRunFigures AuditionRun(TAuditionForm& form, int speed)
{
    int ticks = 1;  // the one made at the start
    form.Timer->OnTimer = [&](TObject* sender) {
        ++ticks;
        form.TimerTimer(sender);
    };
    form.SpeedKnob->SetPosition(speed);
    PumpMessages(300);  // the preview settled, as between two runs of a user
    double start = Now();
    form.AuditionButtonClick(&form);
    while (form.Timer->Enabled())
        PumpMessages(1);
    return {ticks, Now() - start};
}

}  // namespace

int main()
{
    hsim_Reset();
    HsimMaterial material;
    hsim_DefaultMaterial(&material);
    material.Color[0] = 120;
    material.Color[1] = 60;
    material.Color[2] = 30;
    material.Surface.Shininess = 0.4f;
    hsim_MakeActive(&material);
    THostWindow host(true);
    host.QuitOnDestroy = false;
    host.Create(SW_SHOWNOACTIVATE);
    InitializeModule(GetModuleHandleA(nullptr));
    new TTsxPlug(nullptr, nullptr, "Quillmere", "Wendlecroft", 0, nullptr, nullptr);
    TsxPlug->FMainViewWnd = host.MainView();
    ShowAuditionForm();
    TAuditionForm& form = *AuditionForm;
    form.ShiBtn->SetDown(false);
    form.RedBtn->SetDown(true);
    PumpMessages(300);

    std::printf("%-34s %8s %8s %10s\n", "run (red 0 to 255)", "ticks", "/ 10", "wall ms");
    for (int speed : {1, 1, 1, 30, 30}) {
        TRunFigures run = AuditionRun(form, speed);
        std::printf("speed %-3d (interval %4d ms)         %8d %8.1f %10.0f\n", speed, speed * 10, run.Ticks,
                    run.Ticks / 10.0, run.Milliseconds);
    }

    // A settled preview: the probe equals the last photograph in every row,
    // so the test compares all of them.
    PumpMessages(300);
    form.CapturePreview(LastShotNumber);
    const double tick = PerCall([&] {
        form.CapturePreview(ProbeShotNumber);
        if (!SameShot(View(*LastShot), View(*ProbeShot)))
            std::printf("the preview changed\n");
    });
    const double capture = PerCall([&] { form.CapturePreview(ProbeShotNumber); });
    const double compare = PerCall([&] { SameShot(View(*LastShot), View(*ProbeShot)); }, 200000);
    HWND preview = host.Preview().Handle();
    HDC source = GetDC(preview);
    HDC memory = CreateCompatibleDC(source);
    TBitmap target(ShotWidth, ShotHeight, pf24bit);
    HGDIOBJ old = SelectObject(memory, target.Handle());
    const double bare = PerCall([&] { BitBlt(memory, 0, 0, ShotWidth, ShotHeight, source, 2, 14, SRCCOPY); });
    const double bareWithDC = PerCall([&] {
        HDC dc = GetDC(preview);
        BitBlt(memory, 0, 0, ShotWidth, ShotHeight, dc, 2, 14, SRCCOPY);
        ReleaseDC(preview, dc);
    });
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(preview, source);

    std::printf("\n%-52s %9.4f ms\n", "photograph and settle test of one tick", tick);
    std::printf("%-52s %9.4f ms\n", "  of which the photograph (CapturePreview)", capture);
    std::printf("%-52s %9.4f ms\n", "  of which the settle test (74 rows compared)", compare);
    std::printf("%-52s %9.4f ms\n", "bare BitBlt of the block (contexts held)", bare);
    std::printf("%-52s %9.4f ms\n", "bare BitBlt with GetDC/ReleaseDC of the preview", bareWithDC);
    std::printf("%-52s %9.2f  (target <= 2.0: %s)\n", "tick / bare BitBlt", tick / bare,
                tick / bare <= 2 ? "met" : "MISSED");
    std::printf("%-52s %9.2f\n", "tick / bare BitBlt with GetDC", tick / bareWithDC);

    delete AuditionForm;
    FinalizeModule();
    return 0;
}
