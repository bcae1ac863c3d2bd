// The view options of the main window: side panel, tabs or list, toolbars and
// the title bar.
#include "ui/main/MainForm.h"

#include <windowsx.h>

LRESULT TMainForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CM_CHECKFILES) {
        CheckChangedFiles();
        return 0;
    }
    // Shift+F10 or the menu key in a control without a menu of its own opens
    // the view menu at the tab row, to which it belongs.
    if (message == WM_CONTEXTMENU && GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1) {
        POINT corner = PanelTabs->ClientToScreen(POINT{0, 0});
        ActionMenu->Popup(corner.x, corner.y);
        return 0;
    }
    return TTsxForm::WndProc(message, wParam, lParam);
}

void TMainForm::ActionMenuPopup(TObject*)
{
    bool anyToolbar = PanelTopToolbar->Visible() || PanelLeftToolbar->Visible();
    LibrariesItem->Checked = PanelPageProps->Visible();
    ListItem->Caption = LibraryTabs->Visible() ? "Use Drop List" : "Use Tabs";
    ToolbarItem->Caption = PanelTopToolbar->Visible() ? "Vertical Toolbar" : "Horizontal Toolbar";
    ShowToolbarItem->Checked = anyToolbar;
    ToolbarItem->Enabled = anyToolbar;
    SmallTitleItem->Checked = BorderStyle() == bsSizeToolWin;
}

void TMainForm::MoreButtonClick(TObject*)
{
    // The grid area keeps its width: the window grows and shrinks by the panel.
    if (PanelPageProps->Visible()) {
        SetWidth(Width() - PanelPageProps->Width());
        PanelPageProps->Hide();
    } else {
        PanelPageProps->Show();
        SetWidth(Width() + PanelPageProps->Width());
    }
    LibrariesVisible = PanelPageProps->Visible();
    FormResize();
}

void TMainForm::LibrariesItemClick(TObject* sender)
{
    MoreButtonClick(sender);
    SaveSettings();
}

void TMainForm::ListItemClick(TObject*)
{
    bool tabs = LibraryTabs->Visible();
    LibraryCombo->SetVisible(tabs);
    LibraryTabs->SetVisible(!tabs);
    SaveSettings();
}

void TMainForm::ShowToolbarItemClick(TObject*)
{
    if (PanelTopToolbar->Visible() || PanelLeftToolbar->Visible()) {
        PanelTopToolbar->Hide();
        PanelLeftToolbar->Hide();
    } else {
        PanelTopToolbar->Show();
    }
}

void TMainForm::ToolbarItemClick(TObject*)
{
    bool horizontal = PanelTopToolbar->Visible();
    PanelLeftToolbar->SetVisible(horizontal);
    PanelTopToolbar->SetVisible(!horizontal);
    SaveSettings();
}

void TMainForm::SmallTitleItemClick(TObject*)
{
    SetBorderStyle(BorderStyle() == bsSizeToolWin ? bsSizeable : bsSizeToolWin);
    SaveSettings();
}
