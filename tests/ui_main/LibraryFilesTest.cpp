// The library files as a user manages them: the libraries list's menu opened
// by a real right-button release, the library commands of the material menu,
// the save dialog answered through its hook, and the files checked with the
// library reader afterwards.
#include "tests/ui_main/LibraryFilesFixture.h"

namespace {

using Captions = std::vector<std::string>;

TEST_F(LibraryFilesTest, TheListsMenuNamesTheItemUnderThePointerAndDisablesBelowTheLastOne)
{
    OpenWith({{"Wood", 1}, {"Stone", 2}}, {});
    RightClickListItem(Item("Wood"));
    ASSERT_EQ(1, Openings);
    EXPECT_EQ("LibraryPopup", OpenedMenu);
    EXPECT_EQ(ClickedAt.x, OpenedAt.x);
    EXPECT_EQ(ClickedAt.y, OpenedAt.y);
    EXPECT_EQ((Captions{"New Library...", "Rename \"Wood\"...", "Delete \"Wood\""}), Shown);
    EXPECT_EQ(Item("Wood"), Form()->CheckListBox->ItemIndex());
    RightClickListItem(-1);
    EXPECT_EQ((Captions{"New Library...", "Rename Library!", "Delete Library!"}), Shown);
    EXPECT_EQ(-1, Form()->CheckListBox->ItemIndex());
    // A disabled item picked anyway does nothing.
    Pick = "DeleteLibraryItem";
    RightClickListItem(-1);
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(Exists(Lib("Wood")) && Exists(Lib("Stone")));
}

TEST_F(LibraryFilesTest, RenamingWoodToWoodInCapitalsOnlyChangesTheLetterCase)
{
    OpenWith({{"Wood", 2}}, {"Wood"});
    std::string bytes = ReadFileBytes(Lib("Wood"));
    Pick = "RenameLibraryItem";
    SaveAnswer = "WOOD.mlb";
    RightClickListItem(Item("Wood"));
    EXPECT_EQ(0, lstrcmpiA(Folder.c_str(), DialogFolder.c_str()));
    EXPECT_EQ("Wood.mlb", DialogProposal);
    EXPECT_EQ(std::vector<std::string>{"WOOD.mlb"}, FilesIn(Folder));
    EXPECT_TRUE(bytes == ReadFileBytes(Lib("WOOD")));
    EXPECT_EQ(std::vector<std::string>{Lib("WOOD")}, PageItems());
    EXPECT_EQ(std::vector<std::string>{"WOOD+"}, ListedLibraries(Form()->CheckListBox));
    ASSERT_EQ(1u, Grids.size());
    EXPECT_EQ("WOOD", Grids[0]->FLibrary->FName);
    EXPECT_EQ(2, Grids[0]->FLibrary->Count());
}

TEST_F(LibraryFilesTest, RenamingOntoAnotherLibraryReplacesItAfterTheQuestion)
{
    OpenWith({{"Wood", 2}, {"Stone", 3}, {"Glass", 1}}, {"Wood", "Stone"});
    auto& extra = Pages.emplace_back(std::make_unique<TLibPage>());
    extra->Add(Lib("Stone"));
    std::string wood = ReadFileBytes(Lib("Wood"));
    Pick = "RenameLibraryItem";
    SaveAnswer = "Stone";
    RightClickListItem(Item("Wood"));
    ASSERT_EQ(1u, Questions.size());
    EXPECT_NE(std::string::npos, Questions[0].find("Stone.mlb already exists."));
    EXPECT_FALSE(Exists(Lib("Wood")));
    EXPECT_TRUE(wood == ReadFileBytes(Lib("Stone")));
    EXPECT_EQ(0, extra->Count());  // the replaced library left every page
    EXPECT_EQ(std::vector<std::string>{Lib("Stone")}, PageItems());
    EXPECT_EQ((std::vector<std::string>{"Glass", "Stone+"}), ListedLibraries(Form()->CheckListBox));
    ASSERT_EQ(1u, Grids.size());
    EXPECT_EQ(2, Grids[0]->FLibrary->Count());
}

TEST_F(LibraryFilesTest, DeleteAsksFirstAndThenTakesTheFileOffThePage)
{
    OpenWith({{"Wood", 2}, {"Stone", 1}}, {"Wood", "Stone"});
    Pick = "DeleteLibraryItem";
    Answers = {IDNO};
    RightClickListItem(Item("Wood"));
    EXPECT_EQ(std::vector<std::string>{"Delete material library \"Wood\"?"}, Questions);
    EXPECT_TRUE(Exists(Lib("Wood")));
    RightClickListItem(Item("Wood"));
    EXPECT_FALSE(Exists(Lib("Wood")));
    EXPECT_EQ(std::vector<std::string>{Lib("Stone")}, PageItems());
    EXPECT_EQ(std::vector<std::string>{"Stone+"}, ListedLibraries(Form()->CheckListBox));
    EXPECT_EQ(1u, Grids.size());
}

TEST_F(LibraryFilesTest, NewLibraryOfTheListWritesAnEmptyFileAndLeavesThePageAlone)
{
    OpenWith({{"Wood", 2}}, {"Wood"});
    Pick = "NewLibrary1";
    SaveAnswer = "";  // cancelled
    RightClickListItem(Item("Wood"));
    EXPECT_EQ(1, DialogRuns);
    EXPECT_EQ("untitled.mlb", DialogProposal);
    SaveAnswer = "Fresh";
    RightClickListItem(-1);
    EXPECT_EQ(0, lstrcmpiA(LibraryFolder.c_str(), DialogFolder.c_str()));
    EXPECT_TRUE(LibraryBytes({}) == ReadFileBytes(Lib("Fresh")));
    EXPECT_EQ((std::vector<std::string>{"Fresh", "Wood+"}), ListedLibraries(Form()->CheckListBox));
    EXPECT_EQ(std::vector<std::string>{Lib("Wood")}, PageItems());
}

TEST_F(LibraryFilesTest, NewLibraryFromTheToolbarOverALoadedLibraryEmptiesItOnScreenAndOnDisk)
{
    TMainForm* form = OpenWith({{"Wood", 3}, {"Stone", 1}}, {"Wood"});
    SaveAnswer = "Wood";
    TImage* button = form->TopButtons.NewLibrary;
    SendClickIn(button->Parent()->Handle(), button->Left() + button->Width() / 2, button->Top() + 8);
    PumpMessages(60);
    ASSERT_EQ(1, DialogRuns);
    ASSERT_EQ(1u, Questions.size());
    EXPECT_NE(std::string::npos, Questions[0].find("Wood.mlb already exists."));
    EXPECT_TRUE(LibraryBytes({}) == ReadFileBytes(Lib("Wood")));
    ASSERT_EQ(1u, Grids.size());
    EXPECT_EQ(0, Grids[0]->FLibrary->Count());
    // A new name is put on the page beside it (a second press, not a double click).
    PumpMessages(GetDoubleClickTime() + 100);
    SaveAnswer = "Bronze";
    SendClickIn(button->Parent()->Handle(), button->Left() + button->Width() / 2, button->Top() + 8);
    PumpMessages(60);
    EXPECT_EQ((std::vector<std::string>{Lib("Bronze"), Lib("Wood")}), PageItems());
    EXPECT_EQ((std::vector<std::string>{"Bronze+", "Stone", "Wood+"}), ListedLibraries(form->CheckListBox));
    EXPECT_EQ(2u, Grids.size());
}

TEST_F(LibraryFilesTest, RevertReadsTheFileAgainAndClosingThenAsksNothing)
{
    OpenWith({{"Wood", 2}}, {"Wood"});
    TLibrary* wood = Grids[0]->FLibrary;
    wood->Items(0)->FName = "changed";
    wood->FModified = true;
    Pick = "RevertLibraryItem";
    Answers = {IDNO};
    RightClickCell(Grids[0], 0);
    EXPECT_EQ(std::vector<std::string>{"Discard changes to library \"Wood\"?"}, Questions);
    EXPECT_EQ("changed", wood->Items(0)->FName);
    RightClickCell(Grids[0], 0);
    EXPECT_EQ("Wood 1", wood->Items(0)->FName);
    EXPECT_EQ(2, wood->Count());
    EXPECT_FALSE(wood->FModified);
    Questions.clear();
    Close();
    EXPECT_EQ(nullptr, MainForm);
    EXPECT_TRUE(Questions.empty());
}

TEST_F(LibraryFilesTest, ARevertThatCannotOpenTheFileKeepsTheChangesAndShowsTheError)
{
    OpenWith({{"Wood", 2}}, {"Wood"});
    TLibrary* wood = Grids[0]->FLibrary;
    wood->Items(1)->FName = "changed";
    wood->FModified = true;
    DeleteFileA(Lib("Wood").c_str());
    Pick = "RevertLibraryItem";
    RightClickCell(Grids[0], 0);
    ASSERT_EQ(2u, Questions.size());
    EXPECT_NE(std::string::npos, Questions[1].find("Wood.mlb"));
    EXPECT_EQ(2, wood->Count());
    EXPECT_EQ("changed", wood->Items(1)->FName);
    EXPECT_TRUE(wood->FModified);
    EXPECT_EQ(Lib("Wood"), wood->FFileName);
}

TEST_F(LibraryFilesTest, AFailedSaveOrSaveAsKeepsNamePathAndMarkAndTheOldFile)
{
    OpenWith({{"Wood", 2}}, {"Wood"});
    TLibrary* wood = Grids[0]->FLibrary;
    std::string bytes = ReadFileBytes(Lib("Wood"));
    wood->Items(0)->FName = "changed";
    wood->FModified = true;
    Pick = "SaveLibraryAsItem";
    SaveAnswer = HostPath("no such folder\\Copy.mlb");
    RightClickCell(Grids[0], 0);
    ASSERT_EQ(1u, Questions.size());  // the error box
    EXPECT_EQ(UINT(MB_OK | MB_ICONERROR | MB_DEFBUTTON1), BoxStyles[0]);
    EXPECT_EQ(Lib("Wood"), wood->FFileName);
    EXPECT_EQ("Wood", wood->FName);
    EXPECT_TRUE(wood->FModified);

    EXPECT_TRUE(bytes == ReadFileBytes(Lib("Wood")));

    // A folder has taken the file's place: the save cannot put the file there.
    DeleteFileA(Lib("Wood").c_str());
    CreateDirectoryA(Lib("Wood").c_str(), nullptr);
    Pick = "SaveLibraryItem";
    RightClickCell(Grids[0], 0);
    RemoveDirectoryA(Lib("Wood").c_str());
    ASSERT_EQ(2u, Questions.size());
    EXPECT_EQ(Lib("Wood"), wood->FFileName);
    EXPECT_EQ("Wood", wood->FName);
    EXPECT_TRUE(wood->FModified);
    EXPECT_EQ("changed", wood->Items(0)->FName);
}

TEST_F(LibraryFilesTest, SaveAsWritesTheNewFileAndTheNextRebuildShowsTheOldOneAgain)
{
    TMainForm* form = OpenWith({{"Wood", 2}}, {"Wood"});
    std::string old = ReadFileBytes(Lib("Wood"));
    std::vector<TTfLibMaterial> materials = ReadLibrary(Lib("Wood"));
    TLibrary* wood = Grids[0]->FLibrary;
    wood->Items(0)->FName = "changed";
    wood->FModified = true;
    Pick = "SaveLibraryAsItem";
    SaveAnswer = Lib("Copy");
    RightClickCell(Grids[0], 0);
    materials[0].FName = "changed";
    EXPECT_TRUE(LibraryBytes(materials) == ReadFileBytes(Lib("Copy")));
    EXPECT_TRUE(old == ReadFileBytes(Lib("Wood")));
    EXPECT_EQ(Lib("Copy"), wood->FFileName);
    EXPECT_EQ("Copy", wood->FName);
    EXPECT_FALSE(wood->FModified);
    EXPECT_EQ((std::vector<std::string>{"Copy", "Wood+"}), ListedLibraries(form->CheckListBox));
    form->RebuildGrids();
    ASSERT_EQ(1u, Grids.size());
    EXPECT_NE(wood, Grids[0]->FLibrary);
    EXPECT_EQ(Lib("Wood"), Grids[0]->FLibrary->FFileName);
    EXPECT_EQ("Wood 1", Grids[0]->FLibrary->Items(0)->FName);
}

TEST_F(LibraryFilesTest, HideTakesTheLibraryOffThePageAndKeepsItsChanges)
{
    OpenWith({{"Wood", 2}, {"Stone", 1}}, {"Wood", "Stone"});
    TLibrary* wood = GridOf("Wood")->FLibrary;
    wood->FModified = true;
    Pick = "HideLibraryItem";
    RightClickCell(GridOf("Wood"), 0);
    EXPECT_EQ("Hide library \"" + Lib("Wood") + "\"", Shown[Shown.size() - 5]);
    EXPECT_EQ(std::vector<std::string>{Lib("Stone")}, PageItems());
    EXPECT_EQ(nullptr, GridOf("Wood"));
    EXPECT_EQ((std::vector<std::string>{"Stone+", "Wood"}), ListedLibraries(Form()->CheckListBox));
    EXPECT_TRUE(wood->FModified);
    EXPECT_TRUE(Questions.empty());
}

TEST_F(LibraryFilesTest, SelectContainingFolderMovesTheFolderListToTheLibrarysFolder)
{
    CreateDirectoryA(HostPath("sub").c_str(), nullptr);
    WriteLibraries({{"sub\\Inner", 1}});
    TMainForm* form = OpenWith({{"Wood", 1}}, {"Wood"});
    form->DirectoryListBox->SetDirectory(HostPath("sub"));
    ClickLibraryCheck("Inner");
    form->DirectoryListBox->SetDirectory(Folder);
    ASSERT_EQ(2u, Grids.size());
    Pick = "SelectFolderItem";
    RightClickCell(GridOf("Inner"), 0);
    EXPECT_EQ(0, lstrcmpiA(HostPath("sub").c_str(), form->DirectoryListBox->Directory().c_str()));
    EXPECT_EQ(0, lstrcmpiA(HostPath("sub").c_str(), LibraryFolder.c_str()));
    EXPECT_EQ(std::vector<std::string>{"Inner+"}, ListedLibraries(form->CheckListBox));
}

}  // namespace
