// Page management and the settings the window reads and writes.
#include "tests/ui_main/MainFormFixture.h"
#include "tests/common/SaveFaults.h"
#include "tests/common/UserInput.h"

#include "library/LibPage.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

namespace {

// Works the window's page controls and checks that the tab strip, the drop-down list and the
// global Pages list agree after each change. ThreePages gives many tests their start: empty pages
// around one that holds a library. Other tests put a settings file or a state file into the host
// folder, which has to happen before Open because the window reads both while opening. They then
// compare what the window shows, or what Close left on disk. Int32 and PageRecord build the state
// file's bytes by hand, so that its layout is checked independently of the code that writes it.
class PagesTest : public MainFormTest {
protected:
    // Reads the control and not Pages, so that a comparison with PageNames shows whether the two
    // are in step.
    std::vector<std::string> TabCaptions()
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < Form()->LibraryTabs->TabCount(); ++i)
            tabs.push_back(Form()->LibraryTabs->Tab(i));
        return tabs;
    }
    // These are the stored names, which hold at most 32 characters; for a longer name they differ
    // from the captions.
    std::vector<std::string> PageNames()
    {
        std::vector<std::string> names;
        for (auto& page : Pages)
            names.push_back(page->FName.Str());
        return names;
    }
    // The list is kept filled even while the tabs are shown and the combo box is hidden, so it can
    // be compared at any time.
    std::vector<std::string> ComboItems()
    {
        std::vector<std::string> items;
        for (int i = 0; i < Form()->LibraryCombo->Count(); ++i)
            items.push_back(Form()->LibraryCombo->Strings(i));
        return items;
    }
    // Three pages; the second holds one library.
    void ThreePages()
    {
        // The file is written before the window opens, so that the libraries list has an item to
        // click.
        WriteLibraries({{"Wood", 2}});
        Open();
        Press(Form()->NewPageButton);
        // A check applies to the page being shown, here the second. Pressing the button again
        // afterwards leaves pages 1 and 3 empty and the third one shown.
        ClickLibraryCheck("Wood");
        Press(Form()->NewPageButton);
    }
};

TEST_F(PagesTest, NewPageIsNumberedAfterThePagesBeforeItAndShownEmpty)
{
    ThreePages();
    EXPECT_EQ((std::vector<std::string>{"Page 1", "Page 2", "Page 3"}), TabCaptions());
    EXPECT_EQ(TabCaptions(), PageNames());
    EXPECT_EQ(TabCaptions(), ComboItems());
    EXPECT_EQ(2, Form()->LibraryTabs->TabIndex());
    EXPECT_EQ(2, Form()->LibraryCombo->ItemIndex());
    EXPECT_EQ(Pages[2].get(), CurrentPage);
    // Wood's grid belongs to page 2. The new page has no grid, and the check box is cleared to
    // match it.
    EXPECT_TRUE(Grids.empty());
    EXPECT_FALSE(Form()->CheckListBox->Checked(0));
    EXPECT_EQ("Page 3", Form()->PageNameEdit->Text());
}

TEST_F(PagesTest, TheOnlyPageCannotBeDeleted)
{
    Open();
    Press(Form()->DeletePageButton);
    EXPECT_EQ((std::vector<std::string>{"Cannot delete last page."}), Questions);
    // MB_OK and MB_DEFBUTTON1 are both zero, so the icon is the only bit set in this style.
    EXPECT_EQ((std::vector<UINT>{MB_OK | MB_ICONINFORMATION | MB_DEFBUTTON1}), BoxStyles);
    EXPECT_EQ((std::vector<std::string>{"Page 1"}), TabCaptions());
}

TEST_F(PagesTest, DeletingTheSecondOfThreeShowsTheFirst)
{
    ThreePages();
    SelectTab(1);
    // One grid shows that the page with Wood is in view before it is deleted.
    ASSERT_EQ(1u, Grids.size());
    // One answer for two presses: the first press takes IDNO and keeps all three pages, the second
    // finds the queue empty and gets the default yes.
    Answers = {IDNO};
    Press(Form()->DeletePageButton);
    EXPECT_EQ(3u, Pages.size());
    Press(Form()->DeletePageButton);
    EXPECT_EQ((std::vector<std::string>{"Delete library page \"Page 2\"?", "Delete library page \"Page 2\"?"}),
              Questions);
    const UINT question = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1;  // Enter answers Yes
    EXPECT_EQ((std::vector<UINT>{question, question}), BoxStyles);
    EXPECT_EQ((std::vector<std::string>{"Page 1", "Page 3"}), TabCaptions());
    EXPECT_EQ(TabCaptions(), ComboItems());
    // After index 1 is deleted the page before it is shown. It holds no library, so Wood's grid is
    // gone too.
    EXPECT_EQ(0, Form()->LibraryTabs->TabIndex());
    EXPECT_EQ(Pages[0].get(), CurrentPage);
    EXPECT_TRUE(Grids.empty());
    EXPECT_TRUE(Platform::FileExists(HostPath("Wood.mlb")));  // pages never touch library files
}

TEST_F(PagesTest, DeletingTheFirstLeavesNoPageUntilATabIsChosen)
{
    ThreePages();
    SelectTab(0);
    Press(Form()->DeletePageButton);
    EXPECT_EQ((std::vector<std::string>{"Page 2", "Page 3"}), TabCaptions());
    // With no page before the deleted one, nothing is selected: the index is -1, CurrentPage is
    // null and the name box is empty, although two pages remain.
    EXPECT_EQ(-1, Form()->LibraryTabs->TabIndex());
    EXPECT_EQ(nullptr, CurrentPage);
    EXPECT_EQ("", Form()->PageNameEdit->Text());
    TypeChar(Form()->PageNameEdit->Handle(), 'x');  // no page takes the name
    EXPECT_EQ((std::vector<std::string>{"Page 2", "Page 3"}), PageNames());
    // Tab 0 is now the former second page, so choosing it brings back Wood's grid and the name.
    SelectTab(0);
    EXPECT_EQ(Pages[0].get(), CurrentPage);
    EXPECT_EQ(1u, Grids.size());
    EXPECT_EQ("Page 2", Form()->PageNameEdit->Text());
}

TEST_F(PagesTest, PromoteAndDemoteMoveThePageAndKeepItShown)
{
    ThreePages();
    SelectTab(0);
    // The first page cannot move further up, nor the last one further down; both presses have to
    // leave the order alone.
    Press(Form()->PromotePageButton);
    EXPECT_EQ((std::vector<std::string>{"Page 1", "Page 2", "Page 3"}), PageNames());
    SelectTab(2);
    Press(Form()->DemotePageButton);
    EXPECT_EQ((std::vector<std::string>{"Page 1", "Page 2", "Page 3"}), PageNames());
    EXPECT_EQ(std::vector<std::string>{}, Questions);  // nothing moved, and no error box either
    SelectTab(1);
    // The pointer is kept across the move to check that the same page object stays current, not
    // merely one with the same name.
    TLibPage* shown = CurrentPage;
    Press(Form()->PromotePageButton);
    EXPECT_EQ((std::vector<std::string>{"Page 2", "Page 1", "Page 3"}), PageNames());
    EXPECT_EQ(PageNames(), TabCaptions());
    EXPECT_EQ(PageNames(), ComboItems());
    EXPECT_EQ(0, Form()->LibraryTabs->TabIndex());
    EXPECT_EQ(shown, CurrentPage);
    EXPECT_EQ(Pages[0].get(), CurrentPage);
    EXPECT_EQ(1u, Grids.size());
    // Two steps down from the top: 2,1,3 becomes 1,2,3 and then 1,3,2, with the selection
    // following to index 2.
    Press(Form()->DemotePageButton);
    Press(Form()->DemotePageButton);
    EXPECT_EQ((std::vector<std::string>{"Page 1", "Page 3", "Page 2"}), PageNames());
    EXPECT_EQ(2, Form()->LibraryTabs->TabIndex());
}

TEST_F(PagesTest, ALongNameIsShownInFullAndStoredCutTo32)
{
    Open();
    // Eight characters more than a page's stored name can hold. The controls keep all 40, only
    // FName is cut.
    std::string name(40, 'n');
    Form()->PageNameEdit->SetText(name);
    EXPECT_EQ(name, Form()->LibraryTabs->Tab(0));
    EXPECT_EQ(name, Form()->LibraryCombo->Strings(0));
    EXPECT_EQ(name.substr(0, 32), Pages[0]->FName.Str());
}

TEST_F(PagesTest, ChoosingAPageFromTheDropDownListShowsIt)
{
    ThreePages();
    // Switches from tabs to the drop list; the combo box is hidden by default and could not be
    // clicked.
    Form()->ListItemClick(nullptr);
    TComboBox* combo = Form()->LibraryCombo;
    SendClickIn(combo->Handle(), 5, 5);  // drops the list down
    PumpMessages(50);
    // Home goes to the first item and Down to the second, whatever was selected before. Return
    // accepts the choice.
    SendKeyPress(VK_HOME);
    SendKeyPress(VK_DOWN);
    SendKeyPress(VK_RETURN);
    Pump();
    EXPECT_EQ(1, Form()->LibraryTabs->TabIndex());
    EXPECT_EQ(Pages[1].get(), CurrentPage);
    EXPECT_EQ(1u, Grids.size());
}

std::string IniValue(const std::string& file, const std::string& key)
{
    char value[256] = {};
    GetPrivateProfileStringA("Quillmere", key.c_str(), "<none>", value, sizeof value, file.c_str());
    return value;
}

TEST_F(PagesTest, SettingsAreWrittenOnClosingAndReadOnOpening)
{
    WriteLibraries({{"Wood", 1}});
    Open();
    // One step down from the default 56 gives the 42 expected in the file.
    TypeChar(Form()->Scroller->Handle(), '-');
    Form()->ToolbarItemClick(nullptr);
    Close();
    ASSERT_EQ(nullptr, Form());
    std::string ini = HostPath("Wendlecroft.ini");
    EXPECT_EQ("42", IniValue(ini, "ThumbWidth"));
    // The two toolbars are saved as separate keys; choosing the vertical one sets the first and
    // clears the second.
    EXPECT_EQ("1", IniValue(ini, "LeftToolbar"));
    EXPECT_EQ("0", IniValue(ini, "TopToolbar"));
    EXPECT_EQ("2", IniValue(ini, "Window"));
    EXPECT_EQ("0", IniValue(ini, "TabIndex"));
    EXPECT_EQ(Folder, IniValue(ini, "Folder"));
    // The second window gets its values from the file that the first one wrote.
    Open();
    EXPECT_EQ(42, ThumbWidth);
    EXPECT_TRUE(Form()->PanelLeftToolbar->Visible());
    EXPECT_FALSE(Form()->PanelTopToolbar->Visible());
}

TEST_F(PagesTest, HexadecimalThumbWidthDropListAndMaximizedStart)
{
    // Both spellings of the hexadecimal prefix are read: 0x38 is 3*16+8 = 56 and 0X2A is 2*16+10 =
    // 42. The other numbers are decimal, so both forms can stand in one file.
    WriteFileBytes(HostPath("Wendlecroft.ini"), "[Quillmere]\r\nThumbWidth=0x38\r\nThumbHeight=0X2A\r\nUseTabs=0\r\n"
                                                "State=2\r\nLeft=5\r\nWidth=333\r\nSplitter=250\r\nLibraries=0\r\n");
    Open();
    EXPECT_EQ(56, ThumbWidth);
    EXPECT_EQ(42, ThumbHeight);
    EXPECT_FALSE(Form()->LibraryTabs->Visible());
    EXPECT_TRUE(Form()->LibraryCombo->Visible());
    EXPECT_TRUE(IsZoomed(Form()->Handle()));
    EXPECT_FALSE(Form()->PanelPageProps->Visible());
    EXPECT_FALSE(LibrariesVisible);
    // Differs from the 215 of a first start, so the value must have come from the file.
    EXPECT_EQ(250, Form()->Splitter->Top());
    EXPECT_EQ("2", IniValue(HostPath("Wendlecroft.ini"), "State"));  // written back, complete
    EXPECT_EQ("1", IniValue(HostPath("Wendlecroft.ini"), "TopToolbar"));
}

TEST_F(PagesTest, ARestoredFolderThatIsGoneFallsBackToTheHostFolder)
{
    WriteLibraries({{"Wood", 1}});
    // The subfolder "gone" is never created, so the saved path leads nowhere.
    WriteFileBytes(HostPath("Wendlecroft.ini"), "[Quillmere]\r\nFolder=" + Folder + "\\gone\r\n");
    Open();
    // Compared without regard to case, as Windows paths may be spelled either way.
    EXPECT_EQ(0, lstrcmpiA(Folder.c_str(), Form()->DirectoryListBox->Directory().c_str()));
    EXPECT_EQ(Form()->DirectoryListBox->Directory(), LibraryFolder);
    EXPECT_EQ(1, Form()->CheckListBox->Count());
}

TEST_F(PagesTest, TabIndexMinusOneStartsWithNoPage)
{
    // Here -1 is a valid setting meaning no selection; it leads to the same state as deleting the
    // first page.
    WriteFileBytes(HostPath("Wendlecroft.ini"), "[Quillmere]\r\nTabIndex=-1\r\n");
    Open();
    EXPECT_EQ(-1, Form()->LibraryTabs->TabIndex());
    EXPECT_EQ(nullptr, CurrentPage);
    EXPECT_EQ("", Form()->PageNameEdit->Text());
}

TEST_F(PagesTest, UnwritableSettingsFileIsReportedAndTheWindowStillOpens)
{
    // A folder with the file's name prevents the settings file from being created, whatever rights
    // the test runs with.
    ASSERT_TRUE(CreateDirectoryA(HostPath("Wendlecroft.ini").c_str(), nullptr));
    Open();
    ASSERT_NE(nullptr, Form());
    ASSERT_FALSE(Questions.empty());  // and again at each later save
    // Only the first box is compared, because the number of saves that follow is left open.
    EXPECT_EQ("Unable to write to " + JoinPath(ExeFolder, "Wendlecroft.ini"), Questions[0]);
    RemoveDirectoryA(HostPath("Wendlecroft.ini").c_str());
}

TEST_F(PagesTest, UnwritableSettingsFileIsReportedByTheOperation)
{
    Open();
    // Opening has already written the file, and it must go before a folder can take its name.
    DeleteFileA(HostPath("Wendlecroft.ini").c_str());
    ASSERT_TRUE(CreateDirectoryA(HostPath("Wendlecroft.ini").c_str(), nullptr));  // a folder in the file's place
    // A zoom step saves the settings at once, so the error appears during the operation and not
    // only at closing.
    TypeChar(Form()->Scroller->Handle(), '+');
    ASSERT_FALSE(Questions.empty());
    EXPECT_EQ("Unable to write to " + JoinPath(ExeFolder, "Wendlecroft.ini"), Questions.back());
    RemoveDirectoryA(HostPath("Wendlecroft.ini").c_str());
}

}  // namespace

namespace {

// Copies the four bytes as they lie in memory, low byte first on Windows: Int32(2) gives 02 00 00
// 00.
std::string Int32(int32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

// One page as the state file holds it: a length byte, the name filled with zeros to 32 bytes, the
// size of the item text, then the items, each ending in CR LF. A page without items takes 1 + 32 +
// 4 = 37 bytes. The name must not exceed 32 characters, or the padding length wraps around.
std::string PageRecord(const std::string& name, const std::vector<std::string>& items)
{
    std::string record(1, static_cast<char>(name.size()));
    record += name + std::string(32 - name.size(), '\0');
    std::string text;
    for (const std::string& item : items)
        text += item + "\r\n";
    return record + Int32(static_cast<int32_t>(text.size())) + text;
}

// Takes over the page helpers and gives the state file tests a suite of their own.
class StateTest : public PagesTest {};

TEST_F(StateTest, EmptyStateFileStartsWithPageOne)
{
    // There is not even a page count to read; the window then starts as if there were no state
    // file.
    WriteFileBytes(HostPath("Quillmere.bin"), "");
    Open();
    EXPECT_EQ((std::vector<std::string>{"Page 1"}), TabCaptions());
}

TEST_F(StateTest, StateWithNoPagesStartsWithPageOneAndNoFolders)
{
    // The file ends right after the page count. The missing folder sections count as empty lists,
    // and the first page is still created.
    WriteFileBytes(HostPath("Quillmere.bin"), Int32(0));
    Open();
    EXPECT_EQ((std::vector<std::string>{"Page 1"}), TabCaptions());
    EXPECT_TRUE(SearchRoots.empty());
    EXPECT_TRUE(RecentFolders.empty());
}

TEST_F(StateTest, PagesAndFoldersAreRestoredAndWrittenBackAsTheyWere)
{
    WriteLibraries({{"Stone", 1}, {"Wood", 1}});
    std::string stone = JoinPath(Folder, "Stone.mlb"), wood = JoinPath(Folder, "Wood.mlb");
    // After the pages come the number of search roots, each root with its length ("C:\Images\" has
    // 10 characters), and the recent folders as lines up to the end of the file.
    std::string bytes = Int32(2) + PageRecord("Walls", {stone, wood}) + PageRecord("Floors", {"C:\\Gone\\x.mlb"}) +
                        Int32(1) + Int32(10) + "C:\\Images\\" + Folder + "\r\nC:\\Other\r\n";
    WriteFileBytes(HostPath("Quillmere.bin"), bytes);
    Open();
    EXPECT_EQ((std::vector<std::string>{"Walls", "Floors"}), TabCaptions());
    EXPECT_EQ((std::vector<std::string>{"C:\\Images\\"}), SearchRoots);
    EXPECT_EQ((std::vector<std::string>{Folder, "C:\\Other"}), RecentFolders);
    EXPECT_EQ(2, Form()->FolderCombo->Count());
    EXPECT_EQ(2u, Grids.size());
    EXPECT_TRUE(Form()->CheckListBox->Checked(0));
    EXPECT_TRUE(Form()->CheckListBox->Checked(1));
    // One material fills one row. The row is the 56 pixel thumbnail plus 8, and the grid adds 14
    // to it.
    for (TMatGrid* grid : Grids)
        EXPECT_EQ(14 + 64, grid->Height());  // laid out when the window appeared
    Close();
    ASSERT_EQ(nullptr, Form());
    // The missing file on Floors survives because that page was never shown; a page drops missing
    // libraries only when it is displayed.
    EXPECT_EQ(bytes, ReadFileBytes(HostPath("Quillmere.bin")));
}

TEST_F(StateTest, APromotedPageIsSavedFirstAndADeletedOneIsGone)
{
    ThreePages();
    SelectTab(1);
    Press(Form()->PromotePageButton);
    // After the promotion the order is 2,1,3, so tab 2 is Page 3.
    SelectTab(2);
    Press(Form()->DeletePageButton);
    Close();
    ASSERT_EQ(nullptr, Form());
    std::string bytes = ReadFileBytes(HostPath("Quillmere.bin"));
    std::string expected = Int32(2) + PageRecord("Page 2", {JoinPath(Folder, "Wood.mlb")}) + PageRecord("Page 1", {});
    // Only the beginning is compared, since the folder lists follow the pages.
    EXPECT_EQ(expected, bytes.substr(0, expected.size()));
    EXPECT_TRUE(Platform::FileExists(HostPath("Wood.mlb")));
    Open();
    EXPECT_EQ((std::vector<std::string>{"Page 2", "Page 1"}), TabCaptions());
}

TEST_F(StateTest, AStateFileThatCannotBeReplacedStaysWholeAndTheWindowCloses)
{
    WriteFileBytes(HostPath("Quillmere.bin"), Int32(1) + PageRecord("Kept", {}));
    Open();
    Form()->NewPageItemClick(nullptr);
    // Share mode 0 refuses every other opening of the file, so it cannot be replaced while this
    // handle is open.
    HANDLE held = CreateFileA(HostPath("Quillmere.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    Close();
    // The handle has to be closed before the file is read below, or that reading would be refused
    // as well.
    CloseHandle(held);
    EXPECT_EQ(nullptr, Form());
    EXPECT_EQ(Int32(1) + PageRecord("Kept", {}), ReadFileBytes(HostPath("Quillmere.bin")));
}

TEST_F(StateTest, AStateFileWriteThatFailsKeepsTheWindowOpenWithItsPagesAndTheOldFile)
{
    const std::string old = Int32(1) + PageRecord("Kept", {});
    WriteFileBytes(HostPath("Quillmere.bin"), old);
    Open();
    Form()->NewPageItemClick(nullptr);
    const std::vector<std::string> pages = TabCaptions();
    ASSERT_EQ(2u, pages.size());
    // Drops earlier boxes, so that the comparison below sees only those of the close.
    Questions.clear();
    {
        TFileCallCounter failFirstWrite(1);  // the temporary file is created, its first write fails
        Close();
        // Confirms that the fault was really met; otherwise the checks below would say nothing
        // about a failed write.
        EXPECT_TRUE(failFirstWrite.Failed());
    }
    ASSERT_NE(nullptr, Form());  // the close does not complete
    EXPECT_TRUE(IsWindowVisible(Form()->Handle()));
    EXPECT_EQ(std::vector<std::string>{"Cannot write file \"" + HostPath("Quillmere.bin") + "\""}, Questions);
    EXPECT_EQ(pages, TabCaptions());
    EXPECT_EQ(old, ReadFileBytes(HostPath("Quillmere.bin")));
    // The unfinished temporary file is removed as well, so a failed save leaves nothing behind.
    EXPECT_FALSE(Platform::FileExists(HostPath("~1.tmp")));

    // The same window can be closed again once writing works, and the added page is then saved.
    Close();
    EXPECT_EQ(nullptr, Form());
    // Four bytes of page count and the 37 bytes of the first record. The second page and the
    // folder lists come after them.
    EXPECT_EQ(Int32(2) + PageRecord("Kept", {}), ReadFileBytes(HostPath("Quillmere.bin")).substr(0, 4 + 37));
}

}  // namespace
