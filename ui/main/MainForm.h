// The librarian window: one page of libraries at a time as thumbnail grids,
// the page tabs, the toolbars and the side panel of pages, folders and libraries.
#pragma once
#include "plugin/TsxForm.h"
#include "ui/main/MatGrid.h"
#include "ui/toolkit/ComCtrls.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/FileCtrl.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class TLibPage;
class TLibrary;
class TRepository;
class TTfLibMaterial;
class TTfMaterial;
struct TSettings;

// Globals that live as long as the window.
extern std::unique_ptr<TRepository> Repository;
extern std::vector<std::unique_ptr<TLibPage>> Pages;  // tab order
extern TLibPage* CurrentPage;
extern std::vector<TMatGrid*> Grids;  // creation order; owned by PanelScroll
extern std::vector<std::string> RecentFolders;
extern std::vector<std::string> SearchRoots;
extern std::string LibraryFolder;
extern bool LibrariesVisible;
extern std::unique_ptr<TTfMaterial> HostMaterial;
// The cell in which a mouse button was last released.
extern TMatGrid* ActiveGrid;
extern int ActiveIndex;
extern TTfLibMaterial* ActiveMaterial;

// One of the two toolbars: the same seven image buttons.
struct TToolbarButtons {
    TImage* ZoomOut = nullptr;
    TImage* ZoomIn = nullptr;
    TImage* AddMaterial = nullptr;
    TImage* RemoveMaterial = nullptr;
    TImage* NewLibrary = nullptr;
    TImage* Import = nullptr;
    TImage* Audition = nullptr;
};

class TMainForm : public TTsxForm {
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    void Cleanup() override;

    // Operations the other commands of the window call.
    void RebuildGrids();
    void FormResize(TObject* sender = nullptr);
    void LibraryTabsChange(TObject* sender = nullptr);
    void LoadSettings();
    void SaveSettings();
    void LoadState();
    void SaveState();
    void ListLibraries();
    void UpdateLibraryChecks();
    void ApplyLibraryChecks();
    void DirectoryListBoxChange(TObject* sender = nullptr);
    int QuerySaveLibrary(TLibrary* library);
    void MatGridClick(TMatGrid* sender, int index, TMouseButton button);
    std::string LibraryPath(int item) const;

    // Layout, from the outside in.
    TPanel* Panel1;
    TImage* HelpImage;
    TPanel* PanelPageProps;
    TPanel* PanelLeft;
    TPanel* PanelTabs;
    TTabControl* LibraryTabs;
    TComboBox* LibraryCombo;
    TImage* MoreButton;
    TPanel* PanelTopToolbar;
    TPanel* PanelLeftToolbar;
    TScrollBox* Scroller;
    TPanel* PanelScroll;
    TImage* BarsImage;
    TToolbarButtons TopButtons, LeftButtons;
    // The side panel.
    TGroupBox* PageGroup;
    TSpeedButton* NewPageButton;
    TSpeedButton* DeletePageButton;
    TEdit* PageNameEdit;
    TSpeedButton* PromotePageButton;
    TSpeedButton* DemotePageButton;
    TGroupBox* GroupBox2;
    TComboBox* FolderCombo;
    TGroupBox* GroupBox4;
    TDriveComboBox* DriveCombo;
    TGroupBox* GroupBox1;
    TDirectoryListBox* DirectoryListBox;
    TSplitter* Splitter;
    TGroupBox* GroupBox3;
    TCheckListBox* CheckListBox;
    TPanel* PanelCheckButtons;
    TBitBtn* CheckAllButton;
    TBitBtn* CheckNoneButton;
    TBitBtn* InvertButton;
    // The view menu.
    TPopupMenu* ActionMenu;
    TMenuItem* LibrariesItem;
    TMenuItem* ShowToolbarItem;
    TMenuItem* ToolbarItem;
    TMenuItem* ListItem;
    TMenuItem* SmallTitleItem;

    // View options.
    void ActionMenuPopup(TObject* sender);
    void MoreButtonClick(TObject* sender);
    void LibrariesItemClick(TObject* sender);
    void ListItemClick(TObject* sender);
    void ShowToolbarItemClick(TObject* sender);
    void ToolbarItemClick(TObject* sender);
    void SmallTitleItemClick(TObject* sender);
    void ZoomInButtonClick(TObject* sender);
    void ZoomOutButtonClick(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
    void HelpImageClick(TObject* sender);
    void LibraryComboChange(TObject* sender);
    // Pages.
    void NewPageItemClick(TObject* sender);
    void PageNameEditChange(TObject* sender);
    void PromotePageButtonClick(TObject* sender);
    void DemotePageButtonClick(TObject* sender);
    void DeletePageButtonClick(TObject* sender);
    // The libraries list and the folder.
    void CheckListBoxClickCheck(TObject* sender);
    void CheckAllButtonClick(TObject* sender);
    void CheckNoneButtonClick(TObject* sender);
    void InvertButtonClick(TObject* sender);
    void FolderComboChange(TObject* sender);
    // Closing.
    void FormClose(TObject* sender, TCloseAction& action);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void FormDestroy();
    void BuildLayout();
    void BuildToolbar(TPanel* bar, TToolbarButtons& buttons, bool vertical);
    void BuildSidePanel();
    void BuildActionMenu();
    void AddPage(std::unique_ptr<TLibPage> page);
    void ApplySettings(const TSettings& settings);
    TSettings CurrentSettings();
    RECT RestoredBounds();
    void FreeGrid(size_t index);
    void LayoutGrids();
    void OpenLibraryFolder();
};
