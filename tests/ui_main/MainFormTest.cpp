// The main window driven with real messages in a host folder of libraries.
#include "tests/ui_main/MainFormFixture.h"
#include "tests/common/HelpRequests.h"
#include "tests/ui_main/ScreenShot.h"

#include "host/ImageFiles.h"
#include "host/TfPropertyGroups.h"
#include "host/TsxApi.h"
#include "hostsim/HostControl.h"
#include "library/LibPage.h"
#include "library/Repository.h"
#include "plugin/Module.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The grids from top to bottom, as their library names.
std::vector<std::string> GridOrder()
{
    std::vector<TMatGrid*> grids = Grids;
    std::sort(grids.begin(), grids.end(), [](TMatGrid* a, TMatGrid* b) { return a->Top() < b->Top(); });
    std::vector<std::string> names;
    for (TMatGrid* g : grids)
        names.push_back(g->FLibrary->FName);
    return names;
}

POINT CenterOf(TControl* c)
{
    return POINT{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2};
}

TEST_F(MainFormTest, FirstStartShowsOnePageTabsToolbarAndSidePanelAtTheHostFolder)
{
    WriteLibraries({{"Wood", 2}, {"metal", 1}, {"Stone", 0}});
    TMainForm* form = Open();
    ASSERT_NE(nullptr, form);
    ASSERT_EQ(1, form->LibraryTabs->TabCount());
    EXPECT_EQ("Page 1", form->LibraryTabs->Tab(0));
    EXPECT_EQ(0, form->LibraryTabs->TabIndex());
    EXPECT_EQ("Page 1", form->PageNameEdit->Text());
    EXPECT_TRUE(form->LibraryTabs->Visible());
    EXPECT_FALSE(form->LibraryCombo->Visible());
    EXPECT_TRUE(form->PanelTopToolbar->Visible());
    EXPECT_FALSE(form->PanelLeftToolbar->Visible());
    EXPECT_TRUE(form->PanelPageProps->Visible());
    EXPECT_EQ(56, ThumbWidth);
    EXPECT_EQ(56, ThumbHeight);
    EXPECT_EQ(0, lstrcmpiA(Folder.c_str(), form->DirectoryListBox->Directory().c_str()));
    ASSERT_EQ(3, form->CheckListBox->Count());
    EXPECT_EQ("metal", form->CheckListBox->Strings(0));
    EXPECT_EQ("Stone", form->CheckListBox->Strings(1));
    EXPECT_EQ("Wood", form->CheckListBox->Strings(2));
    EXPECT_EQ(std::vector<std::string>{form->DirectoryListBox->Directory()}, RecentFolders);
    EXPECT_EQ(form->DirectoryListBox->Directory(), form->FolderCombo->Text());
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(414, client.right);
    EXPECT_EQ(403, client.bottom);
    EXPECT_EQ(215, form->Splitter->Top());
    EXPECT_EQ(17, form->TopButtons.ZoomOut->Height());
    EXPECT_EQ(38, form->TopButtons.AddMaterial->Width());
    EXPECT_EQ(42, form->LeftButtons.AddMaterial->Height());
    EXPECT_EQ("Larger Thumbnails (+)", form->TopButtons.ZoomIn->Hint);
    SaveScreenShot(form->Handle(), "main-first-start");
}

TEST_F(MainFormTest, CheckingLibrariesBuildsGridsInFileNameOrderAndUncheckingFreesThem)
{
    WriteLibraries({{"Wood", 5}, {"metal", 3}, {"Stone", 0}});
    TMainForm* form = Open();
    for (const char* name : {"Wood", "Stone", "metal"})
        ClickLibraryCheck(name);
    EXPECT_EQ((std::vector<std::string>{"metal", "Stone", "Wood"}), GridOrder());
    ASSERT_EQ(3, CurrentPage->Count());
    EXPECT_EQ(JoinPath(Folder, "metal") + ".mlb", CurrentPage->Strings(0));
    int windows = TWinControl::LiveWindowCount();
    ClickLibraryCheck("Stone");
    EXPECT_EQ((std::vector<std::string>{"metal", "Wood"}), GridOrder());
    EXPECT_EQ(windows - 1, TWinControl::LiveWindowCount());
    EXPECT_EQ(3, Repository->Count());  // the library stays loaded
    int height = 0;
    for (TMatGrid* g : Grids)
        height += g->Height();
    EXPECT_EQ(height, form->PanelScroll->Height());
}

TEST_F(MainFormTest, AllNoneAndInvertFollowTheCheckBoxes)
{
    WriteLibraries({{"a", 1}, {"b", 1}, {"c", 1}});
    TMainForm* form = Open();
    ClickAt(form->CheckAllButton->Handle(), 5, 5);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), GridOrder());
    ClickAt(form->InvertButton->Handle(), 5, 5);
    EXPECT_FALSE(form->CheckListBox->Checked(0));
    EXPECT_TRUE(Grids.empty());
    EXPECT_EQ(0, CurrentPage->Count());
    ClickLibraryCheck("b");
    ClickAt(form->InvertButton->Handle(), 5, 5);
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), GridOrder());
    ClickAt(form->CheckNoneButton->Handle(), 5, 5);
    EXPECT_TRUE(Grids.empty());
}

TEST_F(MainFormTest, ALibraryWhoseFileWasDeletedDropsOffItsPageWhenShown)
{
    WriteLibraries({{"Wood", 1}, {"Stone", 1}});
    TMainForm* form = Open();
    ClickLibraryCheck("Wood");
    ClickLibraryCheck("Stone");
    form->NewPageItemClick(nullptr);
    EXPECT_TRUE(Grids.empty());
    DeleteFileA(HostPath("Stone.mlb").c_str());
    Repository = std::make_unique<TRepository>();  // as in a new window: nothing loaded yet
    RECT tab = form->LibraryTabs->TabRect(0);
    ClickAt(form->LibraryTabs->Handle(), (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    ASSERT_EQ(Pages[0].get(), CurrentPage);
    ASSERT_EQ(1, CurrentPage->Count());
    EXPECT_EQ(JoinPath(Folder, "Wood") + ".mlb", CurrentPage->Strings(0));
    EXPECT_EQ((std::vector<std::string>{"Wood"}), GridOrder());
}

TEST_F(MainFormTest, ZoomStepsStopAtBothEndsAndKeysZoomOutsideThePageName)
{
    WriteLibraries({{"Bricks", 7}, {"Glass", 3}, {"Wood", 0}});
    TMainForm* form = Open();
    ClickAt(form->CheckAllButton->Handle(), 5, 5);
    HWND scroller = form->Scroller->Handle();
    for (int i = 0; i < 3; ++i)
        TypeChar(scroller, '-');
    EXPECT_EQ(14, ThumbWidth);
    EXPECT_EQ(14, ThumbHeight);
    SaveScreenShot(form->Handle(), "main-zoom-14");
    TypeChar(scroller, '-');
    EXPECT_EQ(14, ThumbWidth);
    std::vector<std::pair<int, int>> steps;
    for (int i = 0; i < 5; ++i) {
        TypeChar(scroller, '+');
        steps.push_back({ThumbWidth, ThumbHeight});
        SaveScreenShot(form->Handle(), "main-zoom-" + std::to_string(ThumbWidth) + "x" + std::to_string(ThumbHeight));
    }
    EXPECT_EQ((std::vector<std::pair<int, int>>{{28, 28}, {42, 42}, {56, 56}, {56, 68}, {56, 68}}), steps);
    EXPECT_EQ(76, Grids[0]->DefaultRowHeight());
    EXPECT_EQ(64, Grids[0]->DefaultColWidth());
    ClickAt(form->PanelTopToolbar->Handle(), CenterOf(form->TopButtons.ZoomOut).x, 8);
    EXPECT_EQ(56, ThumbHeight);
    EXPECT_EQ(56, ThumbWidth);
}

TEST_F(MainFormTest, PlusTypedIntoThePageNameGoesIntoTheName)
{
    TMainForm* form = Open();
    form->ShowForm();
    form->PageNameEdit->SetFocus();
    Pump();
    ASSERT_TRUE(form->PageNameEdit->Focused());
    SendMessageA(form->PageNameEdit->Handle(), EM_SETSEL, 6, 6);  // the caret after the name
    TypeChar(form->PageNameEdit->Handle(), '+');
    TypeChar(form->PageNameEdit->Handle(), '-');
    EXPECT_EQ("Page 1+-", form->PageNameEdit->Text());
    EXPECT_EQ("Page 1+-", Pages[0]->FName.Str());
    EXPECT_EQ("Page 1+-", form->LibraryTabs->Tab(0));
    EXPECT_EQ("Page 1+-", form->LibraryCombo->Strings(0));
    EXPECT_EQ(56, ThumbWidth);
    EXPECT_EQ(56, ThumbHeight);
}

TEST_F(MainFormTest, HidingTheSidePanelNarrowsTheWindowBy197)
{
    TMainForm* form = Open();
    int width = form->Width();
    int gridArea = form->PanelLeft->Width();
    POINT more = CenterOf(form->MoreButton);
    ClickAt(form->PanelTabs->Handle(), more.x, more.y);
    EXPECT_FALSE(form->PanelPageProps->Visible());
    EXPECT_FALSE(LibrariesVisible);
    EXPECT_EQ(width - 197, form->Width());
    EXPECT_EQ(gridArea, form->PanelLeft->Width());
    more = CenterOf(form->MoreButton);
    ClickAt(form->PanelTabs->Handle(), more.x, more.y);
    EXPECT_TRUE(form->PanelPageProps->Visible());
    EXPECT_EQ(width, form->Width());
}

TEST_F(MainFormTest, LeftClickOnAThumbnailMakesItTheHostsActiveMaterial)
{
    WriteLibrary("Colours", {{"Red", 250, 10, 10, 1.25f}, {"Green", 10, 240, 20, 1.5f}, {"Blue", 0, 0, 255, 1.75f},
                             {"Black", 0, 0, 0, 2.0f}});
    WriteFileBytes(HostPath("Grain.bmp"), "BM");
    TMainForm* form = Open();
    ClickLibraryCheck("Colours");
    ASSERT_EQ(1u, Grids.size());
    TMatGrid* grid = Grids[0];
    // Green also carries surface values, a texture image and marble: the groups that reach
    // the host only when the material is made active.
    TTfMaterialData& green = grid->FLibrary->GetMaterial(1)->FData;
    green.Ambience = 0.25f;
    green.Shininess = 0.625f;
    green.Roughness = 0.125f;
    green.Texture = {3, "Grain.bmp", 0.5f, 0.75f, 2.0f, 3.0f};
    green.ProcType = 2;
    green.Proc.Marble.Value1 = 0.375f;
    green.Proc.Marble.Seed = 4321;
    RECT cell = grid->CellRect(1, 1);
    ClickAt(grid->Handle(), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(grid, ActiveGrid);
    EXPECT_EQ(1, ActiveIndex);
    ASSERT_NE(nullptr, ActiveMaterial);
    EXPECT_EQ("Green", ActiveMaterial->FName);
    tsxMATERIAL active = tsxMaterialGetActive();
    HsimMaterial m{};
    ASSERT_EQ(1, hsim_ReadMaterial(active, &m));
    EXPECT_FLOAT_EQ(1.5f, m.Ior);
    EXPECT_EQ(10, m.Color[0]);
    EXPECT_EQ(240, m.Color[1]);
    EXPECT_EQ(0.25f, m.Surface.Ambience);
    EXPECT_EQ(0.625f, m.Surface.Shininess);
    EXPECT_EQ(0.125f, m.Surface.Roughness);
    EXPECT_EQ(HostPath("Grain.bmp"), m.TextureFile);
    EXPECT_EQ(3, m.Texture.Flags);
    EXPECT_EQ(0.5f, m.Texture.Value1);
    EXPECT_EQ(0.75f, m.Texture.Value2);
    EXPECT_EQ(2.0f, m.Texture.URepeats);
    EXPECT_EQ(3.0f, m.Texture.VRepeats);
    EXPECT_EQ(2, m.TextureType);
    EXPECT_EQ(2, m.Proc.Type);
    TTfMarbleProps marble;
    std::memcpy(&marble, m.Proc.Data, sizeof marble);
    EXPECT_EQ(0.375f, marble.Value1);
    EXPECT_EQ(4321, marble.Seed);
    SaveScreenShot(form->Handle(), "main-clicked");

    ASSERT_EQ(3, grid->ColCount());
    cell = grid->CellRect(2, 2);  // index 5, beyond the last material
    ClickAt(grid->Handle(), cell.left + 10, cell.top + 10);
    EXPECT_EQ(grid, ActiveGrid);
    EXPECT_EQ(5, ActiveIndex);
    EXPECT_EQ(nullptr, ActiveMaterial);
    ASSERT_EQ(1, hsim_ReadMaterial(tsxMaterialGetActive(), &m));
    EXPECT_FLOAT_EQ(1.5f, m.Ior);
}

TEST_F(MainFormTest, ClosingAsksAboutEachModifiedLibraryInLoadOrderAndCancelKeepsTheWindow)
{
    WriteLibraries({{"Wood", 1}, {"Stone", 1}, {"Glass", 1}});
    TMainForm* form = Open();
    ClickLibraryCheck("Wood");
    ClickLibraryCheck("Stone");
    ClickLibraryCheck("Glass");
    ASSERT_EQ(3, Repository->Count());
    Repository->Items(0)->FModified = true;
    Repository->Items(2)->FModified = true;
    std::string first = Repository->Items(0)->FName, third = Repository->Items(2)->FName;
    // Checking the libraries wrote the settings; from here on only the close could write either file.
    ASSERT_TRUE(DeleteFileA(HostPath("Wendlecroft.ini").c_str()));
    ASSERT_FALSE(Platform::FileExists(HostPath("Quillmere.bin")));
    Answers = {IDCANCEL};
    Close();
    ASSERT_EQ(form, Form());
    EXPECT_EQ((std::vector<std::string>{"Save changes to library \"" + first + "\"?"}), Questions);
    EXPECT_FALSE(Platform::FileExists(HostPath("Quillmere.bin")));  // a cancelled close writes nothing
    EXPECT_FALSE(Platform::FileExists(HostPath("Wendlecroft.ini")));
    Questions.clear();
    Answers = {IDNO, IDNO};
    Close();
    EXPECT_EQ(nullptr, Form());
    EXPECT_EQ((std::vector<std::string>{"Save changes to library \"" + first + "\"?",
                                        "Save changes to library \"" + third + "\"?"}),
              Questions);
    EXPECT_TRUE(Platform::FileExists(HostPath("Quillmere.bin")));  // a completed close writes both
    EXPECT_TRUE(Platform::FileExists(HostPath("Wendlecroft.ini")));
}

TEST_F(MainFormTest, HelpOpensTheManualAtTheMainWindowOrContextThirtyOfAWinHelpFile)
{
    TMainForm* form = Open();
    ExpectHelpOfTopic(ExeFolder + "tsx\\", MainWindowHelp, [&] { ClickAt(form->Panel1->Handle(), 5, 5); });
}

TEST_F(MainFormTest, ViewMenuSwitchesTabsToolbarsAndTitleBar)
{
    WriteLibraries({{"Bricks", 9}, {"Glass", 4}});
    TMainForm* form = Open();
    ClickAt(form->CheckAllButton->Handle(), 5, 5);
    std::vector<std::string> captions;
    TPopupMenu::SetPopupHook([&](TPopupMenu& menu, POINT) -> TMenuItem* {
        captions.clear();
        for (TMenuItem* item : menu.Items())
            captions.push_back(item->Caption + (item->Checked ? "+" : "") + (item->Enabled ? "" : "!"));
        return menu.Find("ListItem");
    });
    auto openMenu = [&] {
        // A right click on the empty end of the toolbar that is shown.
        TPanel* bar = form->PanelTopToolbar->Visible() ? form->PanelTopToolbar : form->PanelLeftToolbar;
        ClickAt(bar->Handle(), bar->Width() - 3, bar->Height() - 3, true);
    };
    openMenu();
    EXPECT_EQ((std::vector<std::string>{"Libraries+", "-", "Toolbar+", "Vertical Toolbar", "Use Drop List", "-",
                                        "Small Title Bar", "-", "Find Material..."}),
              captions);
    EXPECT_FALSE(form->LibraryTabs->Visible());
    EXPECT_TRUE(form->LibraryCombo->Visible());
    SaveScreenShot(form->Handle(), "main-drop-list");
    TPopupMenu::SetPopupHook([&](TPopupMenu& menu, POINT) { return menu.Find("ToolbarItem"); });
    openMenu();
    EXPECT_TRUE(form->PanelLeftToolbar->Visible());
    EXPECT_FALSE(form->PanelTopToolbar->Visible());
    EXPECT_LE(Grids[0]->ColCount() * Grids[0]->DefaultColWidth(), form->Scroller->ClientWidth());
    SaveScreenShot(form->Handle(), "main-vertical-toolbar");
    form->ShowToolbarItemClick(nullptr);
    EXPECT_FALSE(form->PanelLeftToolbar->Visible());
    form->ShowToolbarItemClick(nullptr);
    EXPECT_TRUE(form->PanelTopToolbar->Visible());
    EXPECT_FALSE(form->PanelLeftToolbar->Visible());
    form->SmallTitleItemClick(nullptr);
    EXPECT_EQ(bsSizeToolWin, form->BorderStyle());
    EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

}  // namespace

namespace {

TEST_F(MainFormTest, UnloadingSavesModifiedLibrariesWithoutAsking)
{
    WriteLibraries({{"Wood", 2}, {"Stone", 1}});
    Open();
    ClickLibraryCheck("Wood");
    ClickLibraryCheck("Stone");
    TLibrary* wood = Repository->FindOrLoad(HostPath("Wood.mlb"));
    ASSERT_NE(nullptr, wood);
    wood->Delete(0);
    wood->FModified = true;
    std::string stoneBefore = ReadFileBytes(HostPath("Stone.mlb"));
    FinalizeModule();
    EXPECT_TRUE(Questions.empty());
    TLibrary reloaded;
    reloaded.LoadFromFile(HostPath("Wood.mlb"));
    EXPECT_EQ(1, reloaded.Count());
    EXPECT_EQ(stoneBefore, ReadFileBytes(HostPath("Stone.mlb")));
}

TEST_F(MainFormTest, AClosedWindowIsCreatedAgainWithItsPages)
{
    WriteLibraries({{"Wood", 1}});
    Open();
    Form()->NewPageItemClick(nullptr);
    ClickLibraryCheck("Wood");
    Close();
    ASSERT_EQ(nullptr, Form());
    EXPECT_EQ(nullptr, Repository.get());
    EXPECT_TRUE(Pages.empty());
    Open();
    ASSERT_NE(nullptr, Form());
    EXPECT_EQ(1, Form()->LibraryTabs->TabIndex());
    MissingImageHandler = [](std::string&) { return false; };
    Close();
    EXPECT_FALSE(MissingImageHandler);
}

}  // namespace
