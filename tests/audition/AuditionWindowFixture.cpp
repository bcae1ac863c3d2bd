#include "tests/audition/AuditionWindowFixture.h"

#include "hostsim/ImageWriter.h"
#include "plugin/Module.h"
#include "plugin/TsxPlug.h"
#include "rtl/FolderTools.h"
#include "tests/common/UserInput.h"
#include "tests/ui_main/ScreenShot.h"
#include "ui/toolkit/Dialogs.h"

#include <filesystem>

void AuditionWindowTest::SetUp()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    StartFolder = folder;
    Folder = HostFolder.Path() + "\\";
    for (const char* sub : {"textures", "bumps", "tsx"})
        std::filesystem::create_directories(Folder + sub);
    hsim_Reset();
    hsim_DefaultMaterial(&Original);
    Original.Color[0] = 120;
    Original.Color[1] = 60;
    Original.Color[2] = 30;
    Original.Color[3] = 0;  // opaque
    Original.Ior = 1.3f;
    Original.Surface.Shininess = 0.4f;
    hsim_MakeActive(&Original);
    // As when the module has just been loaded: no run has recorded a cell.
    CellData = {};
    CellRecorded = {};
    Host = std::make_unique<THostWindow>(true);
    Host->QuitOnDestroy = false;
    Host->Create(SW_SHOWNOACTIVATE);
    InitializeModule(GetModuleHandleA(nullptr));
    ExeFolder = Folder;
    new TTsxPlug(nullptr, nullptr, "Quillmere", "Wendlecroft", 0, nullptr, nullptr);
    TsxPlug->FMainViewWnd = Host->MainView();
    SetMessageHook([this](const TMessageRequest& request) {
        Messages.push_back(request.Text);
        return IDOK;
    });
    PumpMessages(150);
}

void AuditionWindowTest::TearDown()
{
    SendMouseMove(POINT{1500, 1100});
    delete AuditionForm;
    if (Application)
        FinalizeModule();
    delete TsxPlug;
    TsxPlug = nullptr;
    SetMessageHook(nullptr);
    Host.reset();
    PumpMessages(30);
    // A randomize run makes its image folder the current one.
    SetCurrentDirectoryA(StartFolder.c_str());
}

TAuditionForm* AuditionWindowTest::Open()
{
    ShowAuditionForm();
    PumpMessages(200);
    return AuditionForm;
}

namespace {
// The window and client point of a control's point.
HWND WindowOf(TControl* control, int& x, int& y)
{
    if (auto* window = dynamic_cast<TWinControl*>(control))
        return window->Handle();
    x += control->Left();
    y += control->Top();
    return control->Parent()->Handle();
}
}  // namespace

void AuditionWindowTest::ClickOn(TControl* control, int x, int y)
{
    HWND window = WindowOf(control, x, y);
    ClickIn(window, x, y);
    PumpMessages(60);
}

void AuditionWindowTest::DoubleClickOn(TControl* control, int x, int y)
{
    HWND window = WindowOf(control, x, y);
    DoubleClickIn(window, x, y);
    PumpMessages(60);
}

void AuditionWindowTest::DoubleClickWith(const TMouseButtonInput& button, TControl* control, int x, int y)
{
    HWND window = WindowOf(control, x, y);
    const POINT at = ScreenPoint(window, x, y);
    AwaitSingleClick(at, button.Down);  // a new double click, not the end of one
    SendDoubleClick(at, button);
    PumpMessages(60);
}

void AuditionWindowTest::DragKnob(TKnob* knob, int dx)
{
    const POINT from = ScreenPoint(knob->Handle(), knob->Width() / 2, knob->Height() / 2);
    SendMouse(from, MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
    SendMouse(POINT{from.x + dx, from.y}, 0);
    PumpMessages(30);
    SendMouse(POINT{from.x + dx, from.y}, MOUSEEVENTF_LEFTUP);
    PumpMessages(30);
}

void AuditionWindowTest::ShowSettings()
{
    if (!Form()->MoreButton->Down())
        ClickOn(Form()->MoreButton);
    ASSERT_TRUE(Form()->PanelSettings->Visible());
}

void AuditionWindowTest::FastestSpeed()
{
    ShowSettings();
    DragKnob(Form()->SpeedKnob, -60);
    ASSERT_EQ(1, Form()->SpeedKnob->Position());
}

void AuditionWindowTest::RunToEnd(TBitBtn* button, int timeoutMs)
{
    ClickOn(button);
    AwaitEnd(timeoutMs);
}

void AuditionWindowTest::AwaitEnd(int timeoutMs)
{
    const DWORD start = GetTickCount();
    while (Running() && GetTickCount() - start < static_cast<DWORD>(timeoutMs))
        PumpMessages(20);
    ASSERT_FALSE(Running()) << "the run did not end within " << timeoutMs << " ms";
}

void AuditionWindowTest::RunToStep(TBitBtn* button, int step)
{
    ClickOn(button);
    while (Form() && Running() && Form()->Run().Step() < step)
        PumpMessages(5);
}

void AuditionWindowTest::MakeActive(const HsimMaterial& material)
{
    hsim_MakeActive(&material);
    PumpMessages(10);
}

TShotPixels AuditionWindowTest::SettledPreview()
{
    PumpMessages(TPreviewWindow::FinalPassDelay * 4);
    const int top = Host->Preview().Layout() == TPreviewLayout::Titled ? 14 : 2;
    TBitmap shot(76, 74, pf24bit);
    HDC preview = GetDC(Host->Preview().Handle());
    {
        TBitmapCanvas canvas(shot);
        BitBlt(canvas.Handle(), 0, 0, 76, 74, preview, 2, top, SRCCOPY);
    }
    ReleaseDC(Host->Preview().Handle(), preview);
    return Pixels(shot);
}

TShotPixels AuditionWindowTest::Pixels(const TBitmap& bitmap)
{
    TShotPixels pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const uint8_t*>(bitmap.ScanLine(y));
        pixels.insert(pixels.end(), row, row + bitmap.Width() * 3);
    }
    return pixels;
}

void AuditionWindowTest::WriteImage(const std::string& folder, const std::string& name, uint8_t red, uint8_t green,
                                    uint8_t blue)
{
    TRgbImage picture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = picture.At(x, y);
            p[0] = red;
            p[1] = green;
            p[2] = blue;
        }
    ASSERT_TRUE(WriteImageFile(Folder + folder + "\\" + name, picture));
}

void AuditionWindowTest::ExpectOriginalActive() const
{
    ExpectSameHostMaterial(ActiveMaterial(), Original);
}

void AuditionWindowTest::Picture(const std::string& name)
{
    PumpMessages(100);
    // The pictures' folder is found from the test program's folder, which a
    // randomize run may have left for an image folder.
    SetCurrentDirectoryA(StartFolder.c_str());
    SaveScreenShot(Form()->Handle(), name);
}
