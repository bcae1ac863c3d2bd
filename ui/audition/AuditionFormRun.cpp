// The Audition window's runs: starting an audition or a randomize run, the
// ticks of its two timers, and the photographs the run takes of the host's
// Material Preview Window.
#include "plugin/PreviewFinder.h"
#include "plugin/TsxPlug.h"
#include "ui/audition/AuditionForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/toolkit/Dialogs.h"

void ShowNoPreviewMessage()
{
    ShowMessage(NoPreviewMessage);
}

void TAuditionForm::AuditionButtonClick(TObject*)
{
    StartRun(TRunKind::Audition, Timer);
}

void TAuditionForm::TimerTimer(TObject*)
{
    TickRun(TRunKind::Audition, Timer);
}

void TAuditionForm::RandBtnClick(TObject*)
{
    StartRun(TRunKind::Randomize, RandTimer);
}

void TAuditionForm::RandTimerTimer(TObject*)
{
    TickRun(TRunKind::Randomize, RandTimer);
}

void TAuditionForm::StartRun(TRunKind kind, TTimer* timer)
{
    FindPreview();
    if (!PreviewWnd) {
        ShowNoPreviewMessage();
        return;
    }
    if (!FRun->Start(kind, Settings())) {
        ShowMessage(NoActiveMaterialMessage);
        return;
    }
    StatusLabel->SetCaption("");
    // The run that was going has given way: its timer stops.
    (timer == Timer ? RandTimer : Timer)->SetEnabled(false);
    // The speed is read only here: turning the knob during a run leaves it.
    timer->SetInterval(SpeedKnob->Position() * 10);
    timer->SetEnabled(true);
    TickRun(kind, timer);
}

void TAuditionForm::TickRun(TRunKind kind, TTimer* timer)
{
    if (!FRun->Tick(kind, Settings(), GetTickCount())) {
        timer->SetEnabled(false);
        ReleasePreviewDC();
    }
}

void TAuditionForm::StopRun()
{
    Timer->SetEnabled(false);
    RandTimer->SetEnabled(false);
    if (FRun)
        FRun->Stop();
    ReleasePreviewDC();
}

void TAuditionForm::FindPreview()
{
    int width = 0;
    PreviewWnd = FindPreviewWindowEx(TsxPlug ? TsxPlug->FMainViewWnd : nullptr, width, PreviewHeight, PreviewTopOffset);
}

TAuditionSettings TAuditionForm::Settings()
{
    TAuditionSettings settings;
    for (int p = 0; p < AuditionPropertyCount; ++p)
        settings.Properties[p] = {PropertyToggles[p]->Down(), StartKnobs[p]->Value(), EndKnobs[p]->Value()};
    for (int t = 0; t < TexturingToggleCount; ++t)
        settings.Texturing[t] = TexturingToggles[t]->Down();
    settings.TexturePath = TexPathEdit->Text();
    settings.BumpPath = BumpPathEdit->Text();
    return settings;
}

void TAuditionForm::InterpolateColor(uint32_t& color, float red, float green, float blue, float transparency)
{
    ::InterpolateColor(color, Settings(), red, green, blue, transparency);
}

std::vector<std::string> TAuditionForm::ListImages(const std::string& folder, const std::string& mask)
{
    FileBox->SetDirectory(folder);
    FileBox->SetMask(mask);
    std::vector<std::string> files;
    for (int i = 0; i < FileBox->Count(); ++i)
        files.push_back(FileBox->Strings(i));
    return files;
}

void TAuditionForm::CapturePreview(int number)
{
    HDC preview = PreviewDC();
    if (!preview)
        return;
    // Where the picture lies depends on the layout the finder matched.
    const TShotOrigin at = ShotOrigin(PreviewWidth, PreviewHeight, PreviewTopOffset);
    BitBlt(FShotCanvases[number]->Handle(), 0, 0, ShotWidth, ShotHeight, preview, at.X, at.Y, SRCCOPY);
    GdiFlush();  // the rows are read next
}

HDC TAuditionForm::PreviewDC()
{
    // A context kept past its window would copy from whatever window the
    // system has given it to since: it is checked before every use.
    if (FPreviewDC && (FPreviewDC->Window() != PreviewWnd || !FPreviewDC->StillOwned()))
        ReleasePreviewDC();
    if (!FPreviewDC && PreviewWnd) {
        FPreviewDC = std::make_unique<TWindowDC>(PreviewWnd);
        if (!FPreviewDC->Handle())
            FPreviewDC.reset();
    }
    return FPreviewDC ? FPreviewDC->Handle() : nullptr;
}

void TAuditionForm::ReleasePreviewDC()
{
    if (FPreviewDC && !FPreviewDC->StillOwned())
        FPreviewDC->Abandon();  // it went back with its window
    FPreviewDC.reset();
}

TPixelView TAuditionForm::Pixels(int number)
{
    const TBitmap& shot = *ShotBitmap(number);
    return {static_cast<const uint8_t*>(shot.ScanLine(0)), shot.RowBytes(), shot.Width(), shot.Height()};
}

void TAuditionForm::CellsChanged()
{
    AuditionGrid->Invalidate();
}
