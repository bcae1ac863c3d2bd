// Mapping between the window and its settings file and state file.
#include "ui/main/MainForm.h"
#include "ui/main/Settings.h"
#include "ui/main/WindowPlacement.h"

namespace {
TPlacementRect ToPlacementRect(const RECT& r)
{
    return TPlacementRect{r.left, r.top, r.right, r.bottom};
}
}  // namespace

// The screen bounds the window returns to when it is restored.
RECT TMainForm::RestoredBounds()
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowPlacement(Handle(), &placement) ||
        !GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor))
        return RECT{Left(), Top(), Left() + Width(), Top() + Height()};
    bool toolWindow = (GetWindowLongA(Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    TPlacementRect r = RestoredScreenBounds(ToPlacementRect(placement.rcNormalPosition), ToPlacementRect(monitor.rcWork),
                                            ToPlacementRect(monitor.rcMonitor), toolWindow);
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

TSettings TMainForm::CurrentSettings()
{
    TSettings s;
    s.Window = BorderStyle() == bsSizeToolWin ? SettingsToolWindowFrame : SettingsNormalFrame;
    TWindowState state = WindowState();
    s.State = state == wsMaximized ? 2 : state == wsMinimized ? 1 : 0;
    RECT bounds{Left(), Top(), Left() + Width(), Top() + Height()};
    if (state != wsNormal)
        bounds = RestoredBounds();
    s.Left = bounds.left;
    s.Top = bounds.top;
    s.Width = bounds.right - bounds.left;
    s.Height = bounds.bottom - bounds.top;
    s.ThumbWidth = ThumbWidth;
    s.ThumbHeight = ThumbHeight;
    s.Libraries = LibrariesVisible;
    s.Folder = LibraryFolder;
    s.TabIndex = LibraryTabs->TabIndex();
    s.Splitter = Splitter->Top();
    s.UseTabs = LibraryTabs->Visible();
    s.LeftToolbar = PanelLeftToolbar->Visible();
    s.TopToolbar = PanelTopToolbar->Visible();
    return s;
}

void TMainForm::LoadSettings()
{
    TSettings s = CurrentSettings();
    LoadSettingsFile(SettingsFilePath(), s);
    SetBorderStyle(s.Window == SettingsToolWindowFrame ? bsSizeToolWin : bsSizeable);
    SetWindowState(s.State == 2 ? wsMaximized : s.State == 1 ? wsMinimized : wsNormal);
    if (s.State == 0)
        SetBounds(s.Left, s.Top, s.Width, s.Height);
    LibrariesVisible = s.Libraries;
    PanelPageProps->SetVisible(LibrariesVisible);
    LibraryFolder = s.Folder;
    ThumbWidth = s.ThumbWidth;
    ThumbHeight = s.ThumbHeight;
    Splitter->SetPosition(s.Splitter);
    if (s.TabIndex == -1 || (s.TabIndex >= 0 && s.TabIndex < LibraryTabs->TabCount()))
        LibraryTabs->SetTabIndex(s.TabIndex);
    PanelLeftToolbar->SetVisible(s.LeftToolbar);
    PanelTopToolbar->SetVisible(s.TopToolbar);
    LibraryTabs->SetVisible(!s.UseTabs);
    try {
        ListItemClick(this);
    } catch (const EIniFileError& error) {
        // A settings file that cannot be written is reported; the window still opens.
        ShowException(error);
    }
}

void TMainForm::SaveSettings()
{
    SaveSettingsFile(SettingsFilePath(), CurrentSettings());
}
