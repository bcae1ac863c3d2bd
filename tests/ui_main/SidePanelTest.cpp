// The side panel's folder controls and its splitter, driven with the mouse
// and the keyboard: the folder list, the drive box, the recent folders box.
#include "tests/ui_main/MainFormFixture.h"

#include "tests/common/UserInput.h"

#include "library/LibPage.h"
#include "rtl/FolderTools.h"

#include <commctrl.h>

#include <algorithm>

namespace {

class SidePanelTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        char cwd[MAX_PATH];
        GetCurrentDirectoryA(sizeof cwd, cwd);
        StartFolder = cwd;
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(StartFolder.c_str());
        MainFormTest::TearDown();
    }
    void MakeFolder(const std::string& name) { CreateDirectoryA(HostPath(name).c_str(), nullptr); }
    void WriteLibraryIn(const std::string& folder, const std::string& name)
    {
        std::string path = WriteLibrary(name, {{name + " 1", 200, 100, 50, 1.5f}});
        MoveFileA(path.c_str(), HostPath(folder + "\\" + name + ".mlb").c_str());
    }
    // Double-clicks the folder list's item for a folder.
    void OpenInFolderList(const std::string& path)
    {
        TDirectoryListBox* list = Form()->DirectoryListBox;
        for (int i = 0; i < list->Count(); ++i) {
            if (lstrcmpiA(list->ItemPath(i).c_str(), path.c_str()) != 0)
                continue;
            // Where a user would point: the part of the item the list shows,
            // after scrolling down to it with the scroll bar's lower arrow.
            RECT r{}, shown{};
            GetClientRect(list->Handle(), &shown);
            for (int step = 0;; ++step) {
                SendMessageA(list->Handle(), LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
                if (r.top < shown.bottom || step == list->Count())
                    break;
                SCROLLBARINFO bar{};
                bar.cbSize = sizeof bar;
                GetScrollBarInfo(list->Handle(), OBJID_VSCROLL, &bar);
                const POINT arrow{(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2,
                                  bar.rcScrollBar.bottom - bar.dxyLineButton / 2};
                SendMouseMove(arrow);
                SendClick(arrow);
                Pump();
            }
            const LONG bottom = std::min(r.bottom, shown.bottom);
            ASSERT_LT(r.top, bottom) << path << " is out of the folder list's view";
            DoubleClickIn(list->Handle(), r.left + 10, (r.top + bottom) / 2);
            Pump();
            return;
        }
        ADD_FAILURE() << "the folder list has no item " << path;
    }
    // Opens a folder of the folder list with the keyboard: its item chosen
    // with the arrow keys, then Enter.
    void EnterInFolderList(const std::string& path)
    {
        TDirectoryListBox* list = Form()->DirectoryListBox;
        for (int i = 0; i < list->Count(); ++i) {
            if (lstrcmpiA(list->ItemPath(i).c_str(), path.c_str()) != 0)
                continue;
            SendKeyTo(list->Handle(), VK_HOME);
            for (int k = 0; k < i; ++k)
                SendKeyTo(list->Handle(), VK_DOWN);
            SendKeyTo(list->Handle(), VK_RETURN);
            return;
        }
        ADD_FAILURE() << "the folder list has no item " << path;
    }
    HWND FolderEdit()
    {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        GetComboBoxInfo(Form()->FolderCombo->Handle(), &info);
        return info.hwndItem;
    }
    void Key(HWND window, WORD key)
    {
        SendKeyTo(window, key);
        Pump();
    }
    // Replaces the recent folders box's text by typing, one character at a time.
    void TypeFolder(const std::string& text)
    {
        HWND edit = FolderEdit();
        SendMessageA(edit, EM_SETSEL, 0, -1);
        Key(edit, VK_DELETE);
        for (char c : text)
            TypeChar(edit, c);
    }
    std::string Directory() { return Form()->DirectoryListBox->Directory(); }

    std::string StartFolder;
};

bool SameFolder(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

TEST_F(SidePanelTest, TheFolderListOpensFoldersByDoubleClickOrEnterAndOnlyThoseWithLibrariesAreRemembered)
{
    WriteLibraries({{"Top", 1}});
    MakeFolder("empty");
    MakeFolder("libs");
    WriteLibraryIn("libs", "Wood");
    TMainForm* form = Open();
    ASSERT_EQ(1u, RecentFolders.size());
    OpenInFolderList(HostPath("empty"));
    EXPECT_TRUE(SameFolder(HostPath("empty"), Directory()));
    EXPECT_EQ(HostPath("empty"), LibraryFolder);
    EXPECT_EQ(0, form->CheckListBox->Count());
    EXPECT_EQ(1u, RecentFolders.size());
    EXPECT_EQ(Folder, form->FolderCombo->Text());  // a folder without libraries is not shown there
    OpenInFolderList(Folder);
    EnterInFolderList(HostPath("libs"));
    ASSERT_EQ(1, form->CheckListBox->Count());
    EXPECT_EQ("Wood", form->CheckListBox->Strings(0));
    EXPECT_EQ((std::vector<std::string>{Folder, HostPath("libs")}), RecentFolders);
    EXPECT_EQ(HostPath("libs"), form->FolderCombo->Text());
    EXPECT_EQ(2, form->FolderCombo->Count());
}

TEST_F(SidePanelTest, TheDriveBoxMovesTheFolderListToTheDrivesRoot)
{
    TMainForm* form = Open();
    HWND drives = form->DriveCombo->Handle();
    TypeChar(drives, 'z');
    EXPECT_EQ("Z:\\", Directory());
    EXPECT_EQ("Z:\\", LibraryFolder);
    EXPECT_EQ('Z', form->DriveCombo->Drive());
    TypeChar(drives, 'c');
    EXPECT_EQ("C:\\", Directory());
    EXPECT_EQ("C:\\", LibraryFolder);
}

TEST_F(SidePanelTest, ATypedRelativeFolderIsOpenedAndStoredByItsFullPath)
{
    MakeFolder("libs");
    WriteLibraryIn("libs", "Wood");
    SetCurrentDirectoryA(Folder.c_str());
    TMainForm* form = Open();
    TypeFolder("libs");
    EXPECT_EQ(HostPath("libs"), LibraryFolder);
    EXPECT_EQ(HostPath("libs"), form->FolderCombo->Text());
    ClickLibraryCheck("Wood");
    ASSERT_EQ(1, CurrentPage->Count());
    EXPECT_EQ(HostPath("libs\\Wood.mlb"), CurrentPage->Strings(0));
    EXPECT_EQ(HostPath("libs"), RecentFolders.back());
    Close();
    ASSERT_EQ(nullptr, Form());

    // The next start, with another current folder, finds the library again.
    SetCurrentDirectoryA(StartFolder.c_str());
    Open();
    ASSERT_EQ(1, CurrentPage->Count());
    EXPECT_EQ(HostPath("libs\\Wood.mlb"), CurrentPage->Strings(0));
    ASSERT_EQ(1u, Grids.size());
    EXPECT_EQ(HostPath("libs"), LibraryFolder);
}

TEST_F(SidePanelTest, ARecentFolderChosenFromTheBoxIsOpened)
{
    WriteLibraries({{"Top", 1}});
    MakeFolder("libs");
    WriteLibraryIn("libs", "Wood");
    TMainForm* form = Open();
    OpenInFolderList(HostPath("libs"));
    ASSERT_EQ(2, form->FolderCombo->Count());
    Key(FolderEdit(), VK_UP);  // the first entry: the host folder
    EXPECT_EQ(Folder, LibraryFolder);
    EXPECT_EQ("Top", form->CheckListBox->Strings(0));
    Key(FolderEdit(), VK_DOWN);
    EXPECT_EQ(HostPath("libs"), LibraryFolder);
}

TEST_F(SidePanelTest, EnterInTheRecentFoldersBoxOpensTheFolderItNames)
{
    MakeFolder("libs");
    MakeFolder("empty");
    WriteLibraryIn("libs", "Wood");
    TMainForm* form = Open();
    OpenInFolderList(HostPath("libs"));
    OpenInFolderList(Folder);
    OpenInFolderList(HostPath("empty"));
    ASSERT_EQ(HostPath("empty"), LibraryFolder);
    ASSERT_EQ(HostPath("libs"), form->FolderCombo->Text());
    Key(FolderEdit(), VK_RETURN);
    EXPECT_EQ(HostPath("libs"), LibraryFolder);
    EXPECT_EQ(1, form->CheckListBox->Count());
}

TEST_F(SidePanelTest, AFolderTypedInAnotherLetterCaseIsRememberedOnce)
{
    MakeFolder("Libs");
    WriteLibraryIn("Libs", "Wood");
    TMainForm* form = Open();
    OpenInFolderList(HostPath("Libs"));
    ASSERT_EQ(1u, RecentFolders.size());
    std::string lower = HostPath("libs");
    CharLowerA(lower.data());
    TypeFolder(lower);
    EXPECT_TRUE(SameFolder(HostPath("Libs"), LibraryFolder));
    EXPECT_EQ(1u, RecentFolders.size());
    EXPECT_EQ(1, form->FolderCombo->Count());
    EXPECT_EQ(lower, form->FolderCombo->Text());
}

// The splitter between the folder list and the libraries list.
class SplitterTest : public MainFormTest {
protected:
    void Drag(int dy)
    {
        // The pointer stops at the screen's edge; each step is taken before the
        // next comes, as the window that gets it is chosen when it is sent.
        const POINT from = ScreenPoint(Form()->Splitter->Handle(), 20, 1);
        const POINT to{from.x, std::clamp(from.y + dy, 0L, static_cast<LONG>(GetSystemMetrics(SM_CYSCREEN) - 1))};
        SendMouseMove(from);
        SendMouse(from, MOUSEEVENTF_LEFTDOWN);
        Pump();
        SendMouseMove(to);
        Pump();
        SendMouse(to, MOUSEEVENTF_LEFTUP);
        Pump();
    }
    int SavedSplitter()
    {
        return static_cast<int>(GetPrivateProfileIntA("Quillmere", "Splitter", -1, HostPath("Wendlecroft.ini").c_str()));
    }
    // The libraries list keeps the splitter's minimum above the buttons.
    void ExpectBothSidesKeepTheirMinimum()
    {
        TMainForm* form = Form();
        int minimum = form->Splitter->MinSize;
        EXPECT_GE(form->GroupBox1->Height(), minimum);
        EXPECT_GE(form->GroupBox3->Height(), minimum);
        EXPECT_GT(form->CheckListBox->Height(), 0);
        EXPECT_LE(form->GroupBox3->Top() + form->GroupBox3->Height(), form->PanelCheckButtons->Top());
    }
};

TEST_F(SplitterTest, ADragFarPastEitherEndStopsAtTheMinimumOfTheListOnThatSide)
{
    TMainForm* form = Open();
    Drag(3000);
    ExpectBothSidesKeepTheirMinimum();
    EXPECT_EQ(form->GroupBox3->Height(), form->Splitter->MinSize);
    form->SaveSettings();
    EXPECT_EQ(form->Splitter->Top(), SavedSplitter());
    Drag(-3000);
    ExpectBothSidesKeepTheirMinimum();
    EXPECT_EQ(form->GroupBox1->Height(), form->Splitter->MinSize);
}

TEST_F(SplitterTest, ARestoredSplitterBeyondTheWindowIsPutWhereTheListStillFits)
{
    for (const char* value : {"5000", "-400"}) {
        WritePrivateProfileStringA("Quillmere", "Splitter", value, HostPath("Wendlecroft.ini").c_str());
        Open();
        ExpectBothSidesKeepTheirMinimum();
        EXPECT_EQ(Form()->Splitter->Top(), SavedSplitter());
        Close();
        ASSERT_EQ(nullptr, Form());
    }
}

}  // namespace
