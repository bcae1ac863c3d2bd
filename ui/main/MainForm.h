// The librarian window: one page of libraries at a time as thumbnail grids,
// the page tabs, the toolbars and the side panel of pages, folders and libraries.
#pragma once
#include "plugin/TsxForm.h"
#include "ui/main/MatGrid.h"
#include "ui/toolkit/ComCtrls.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/FileCtrl.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/SaveDialog.h"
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
struct TTfMaterialData;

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
    void DeleteLibraryFile(const std::string& fileName);
    // Makes a library material the host's active material, as a click on its cell does.
    void ApplyLibraryMaterial(const TTfMaterialData& data);
    // Checks a library onto the current page if it is not there and selects
    // its material as a click on the cell would; false without a current
    // page or when the library cannot be loaded.
    bool ShowMaterialInLibrary(const std::string& path, int index);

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
    TMenuItem* FindItem;
    // The material menu, opened by a right click on a grid or the empty area below.
    TPopupMenu* MatPopup;
    TMenuItem *NameItem, *RenameItem, *D1;
    TMenuItem *ViewTextureItem, *ViewBumpItem, *ViewEnvItem, *D2;
    TMenuItem *SelectTextureItem, *SelectBumpItem, *SelectEnvItem, *D3;
    TMenuItem *TexAsBumpItem, *BumpAsTexItem, *EnvAsTexItem, *D4;
    TMenuItem *CopyItem, *CutItem, *PasteItem, *ClearItem, *D5;
    TMenuItem *NewLibraryItem, *SaveLibraryItem, *SaveLibraryAsItem, *RevertLibraryItem, *D6;
    TMenuItem *HideLibraryItem, *SelectFolderItem, *FindMaterialItem, *ImportImagesItem, *AuditionMaterialsItem;
    // The libraries list's menu.
    TPopupMenu* LibraryPopup;
    TMenuItem *NewLibrary1, *RenameLibraryItem, *DeleteLibraryItem;
    // Asks for the name of every library file a command writes.
    TSaveDialog* SaveLibAsDialog;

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
    void CheckListBoxMouseUp(TObject* sender, TMouseButton button, int shift, int x, int y);
    void LibraryPopupPopup(TObject* sender);
    void NewLibrary1Click(TObject* sender);
    void RenameLibraryItemClick(TObject* sender);
    void DeleteLibraryItemClick(TObject* sender);
    // Library commands of the material menu.
    void NewLibraryItemClick(TObject* sender);
    void SaveLibraryItemClick(TObject* sender);
    void SaveLibraryAsItemClick(TObject* sender);
    void RevertLibraryItemClick(TObject* sender);
    void HideLibraryItemClick(TObject* sender);
    void SelectFolderItemClick(TObject* sender);
    // The material menu and its commands on the active material.
    void ScrollerMouseUp(TObject* sender, TMouseButton button, int shift, int x, int y);
    void MatPopupPopup(TObject* sender);
    void NameItemClick(TObject* sender);
    void RenameItemClick(TObject* sender);
    void ViewTextureItemClick(TObject* sender);
    void ViewBumpItemClick(TObject* sender);
    void ViewEnvItemClick(TObject* sender);
    void SelectTextureItemClick(TObject* sender);
    void SelectBumpItemClick(TObject* sender);
    void SelectEnvItemClick(TObject* sender);
    void TexAsBumpItemClick(TObject* sender);
    void BumpAsTexItemClick(TObject* sender);
    void EnvAsTexItemClick(TObject* sender);
    void AuditionButtonClick(TObject* sender);
    // The Find Material window, opened or brought to the front with its box focused.
    void FindMaterialItemClick(TObject* sender);
    // The image import window, opened or brought to the front.
    void ImportTexturesItemClick(TObject* sender);
    // The material clipboard and adding the host's active material.
    bool CopySelectionToClipboard();
    void CopyItemClick(TObject* sender);
    void CutItemClick(TObject* sender);
    void PasteItemClick(TObject* sender);
    void ClearItemClick(TObject* sender);
    void AddMaterialButtonClick(TObject* sender);
    // The missing image handler: the bare name in, true with the full name of
    // the file found.
    bool LocateMissingFile(std::string& fileName);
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
    void BuildMaterialMenu();
    // The libraries list's menu and the dialog of the library commands.
    void BuildLibraryCommands();
    // The first steps of both new-library commands: the chosen file, written
    // empty; an empty string when the dialog was cancelled.
    std::string CreateEmptyLibrary();
    // Moves a library file; a move that changes only the letter case changes it.
    void MoveLibraryFile(const std::string& from, const std::string& to);
    // The library of the active grid, or nullptr.
    TLibrary* ActiveLibrary() const;

    // The loaded libraries and their files (MainFormLoaded.cpp). Every
    // command that writes a library file goes through these, so that a file
    // is held by at most one loaded library and nothing replaces what the
    // user saved last without asking.
    //
    // The save dialog for a command that gives a library the chosen file;
    // takerFile is that library's file now ("" for a new library). Its
    // question before an existing file is replaced names a loaded library
    // with unsaved changes that would lose them. "" when cancelled.
    std::string ChooseLibraryFile(const std::string& takerFile);
    std::string OverwriteQuestion(const std::string& fileName) const;
    // Frees a library's grids and the library itself, letting go of the
    // active material: its file has gone, another library has taken it, or
    // it could not be read again.
    void ReleaseLibrary(TLibrary* library);
    // Deletes every page item that names the file.
    void RemoveFromPages(const std::string& fileName);
    // Whether the library may be written over its own file: one that another
    // program changed since it was read is replaced only when the user says so.
    bool MayReplaceFile(TLibrary* library);
    // Reads a library's file again, letting go of the active material when it
    // was one of the library's; raises when the file cannot be read.
    void ReloadLibrary(TLibrary* library);
    // Reads again every library of the current page without unsaved changes
    // whose file another program changed; one that runs out of memory is let
    // go of and named in notLoaded. The number read again.
    int ReloadChangedLibraries(std::vector<std::string>& notLoaded);
    // The standard error box naming the libraries that memory did not suffice for.
    void ReportNotLoaded(std::vector<std::string> names);
    // Before a command changes a library, or gives it another file: the
    // thumbnails that still lie in its file are read, so that a changed
    // library holds every pixel it will save. False when the command must
    // not go on: the file is another version now (the library, unless it has
    // unsaved changes, is read again, and the user is told), or memory ran
    // out (said so).
    bool PrepareToChange(TLibrary* library);
    // A library's thumbnails could not be read: its file is another version
    // now. The library is read again unless it has unsaved changes, and the
    // user is told that the command was not carried out.
    void FileChangedUnderCommand(TLibrary* library);
    // After the window is activated, once every command and modal wait has
    // ended: the libraries that others changed meanwhile are read again.
    static constexpr UINT CM_CHECKFILES = WM_APP + 0x120;
    void PostFileCheck();
    void CheckChangedFiles();
    // The host's active material with one image of the active material put on it.
    void InstallImage(void (TTfMaterial::*assign)(const std::string&), const std::string& fileName);
    void ShowMaterialImage(const std::string& fileName);
    // Ctrl+T: the first image the active material has; false without a material.
    bool ViewFirstImage();
    // The material indexes of the active grid's selection, row by row; the
    // title row and columns outside the grid left out.
    std::vector<int> SelectedIndexes() const;
    void AddPage(std::unique_ptr<TLibPage> page);
    void ApplySettings(const TSettings& settings);
    TSettings CurrentSettings();
    RECT RestoredBounds();
    void FreeGrid(size_t index);
    void SelectMaterial(TMatGrid* grid, int index);
    void LayoutGrids();
    // Scrolls the grids' area as little as shows the materials first to last
    // of a grid (the first when they do not fit).
    void ScrollToMaterials(TMatGrid* grid, int first, int last);
    void OpenLibraryFolder();

    std::string FDialogTaker;  // takerFile of the library dialog running
    bool FFileCheckPosted = false;
};
