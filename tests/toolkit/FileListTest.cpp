// The file list on a real folder: its mask, its window, the current folder,
// its colours, and the folder list that drives it.
#include "ui/toolkit/FileCtrl.h"
#include "ui/toolkit/Forms.h"

#include "rtl/Platform.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UserInput.h"
#include "tests/common/WindowPixels.h"
#include "tests/ui_main/ScreenShot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using TNames = std::vector<std::string>;

std::string CurrentFolder()
{
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

TNames WindowItems(HWND list)
{
    TNames items;
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[MAX_PATH] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

class FileListTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.JPG", "A.bmp", "c.Bmp", "d.txt", "e.tga"})
            Folder.WriteFile(name, {});
        std::filesystem::create_directory(Folder.Native("Sub.bmp"));
        Folder.WriteFile("Sub.bmp\\inner.jpg", {});
        Saved = CurrentFolder();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(60, 60, 420, 260);
        Form->SetClientSize(406, 231);
    }
    void TearDown() override
    {
        Form.reset();
        SetCurrentDirectoryA(Saved.c_str());
    }
    TTempFolder Folder;
    std::string Saved;
    std::unique_ptr<TForm> Form;
};

TEST_F(FileListTest, SeveralPatternsListFilesOnlySortedWithoutRegardToCase)
{
    auto* list = new TFileListBox(Form.get());
    list->SetParent(Form.get());
    list->SetBounds(10, 10, 180, 200);
    list->SetMask("*.bmp;*.jpg");
    list->SetDirectory(Folder.Path());
    Form->ShowForm();
    TNames expected{"A.bmp", "b.JPG", "c.Bmp"};
    ASSERT_EQ(3, list->Count());
    EXPECT_EQ("b.JPG", list->Strings(1));
    EXPECT_EQ(expected, WindowItems(list->Handle()));
    EXPECT_EQ(0, Platform::CompareText(Folder.Path(), CurrentFolder()));
    list->SetMask("*.TGA");
    EXPECT_EQ((TNames{"e.tga"}), WindowItems(list->Handle()));
}

TEST_F(FileListTest, HiddenListWorksWithoutAWindowAndAMissingFolderListsNothing)
{
    auto* list = new TFileListBox(Form.get());
    list->SetMask("*.tab;*.tga;*.jpg;*.bmp");
    list->SetDirectory(Folder.Path());
    EXPECT_FALSE(list->HandleAllocated());
    EXPECT_EQ(4, list->Count());
    std::string before = CurrentFolder();
    list->SetDirectory(Folder.Path("missing"));
    EXPECT_EQ(0, list->Count());
    EXPECT_EQ(before, CurrentFolder());
    Folder.WriteFile("f.bmp", {});
    list->SetDirectory(Folder.Path());
    EXPECT_EQ("f.bmp", list->Strings(4));
}

TEST_F(FileListTest, DoubleClickOnAFolderMovesTheFileListThere)
{
    auto* folders = new TDirectoryListBox(Form.get());
    folders->SetParent(Form.get());
    folders->SetBounds(10, 10, 180, 200);
    auto* files = new TFileListBox(Form.get());
    files->SetParent(Form.get());
    files->SetBounds(200, 10, 180, 200);
    files->SetMask("*.bmp;*.jpg");
    folders->SetDirectory(Folder.Path());
    folders->SetFileList(files);
    Form->ShowForm();
    PumpMessages(50);
    EXPECT_EQ(3, files->Count());
    int sub = folders->Count() - 1;
    ASSERT_EQ(Folder.Path("Sub.bmp"), folders->ItemPath(sub));
    RECT item;
    SendMessageA(folders->Handle(), LB_GETITEMRECT, sub, reinterpret_cast<LPARAM>(&item));
    DoubleClickIn(folders->Handle(), item.left + 20, (item.top + item.bottom) / 2);
    EXPECT_EQ(Folder.Path("Sub.bmp"), folders->Directory());
    EXPECT_EQ((TNames{"inner.jpg"}), WindowItems(files->Handle()));
    SetCurrentDirectoryA(Saved.c_str());  // the screen shot goes under the build folder
    SaveScreenShot(Form->Handle(), "toolkit_file_list");
}

TEST_F(FileListTest, ListsHaveTheWindowColourOfTheEditBesideThemAndTheirFontsColour)
{
    auto* files = new TFileListBox(Form.get());
    files->SetParent(Form.get());
    files->SetBounds(10, 10, 120, 200);
    files->SetFont(TFont{"Arial", 11, 0, clGray});  // as the folder dialog has it
    files->SetMask("*.bmp");
    files->SetDirectory(Folder.Path());
    auto* empty = new TFileListBox(Form.get());
    empty->SetParent(Form.get());
    empty->SetBounds(140, 10, 120, 200);
    empty->SetMask("none.xyz");
    empty->SetDirectory(Folder.Path());
    auto* folders = new TDirectoryListBox(Form.get());
    folders->SetParent(Form.get());
    folders->SetBounds(270, 10, 120, 180);
    folders->SetDirectory(Folder.Path());
    auto* edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetBounds(270, 198, 120, 24);
    Form->ShowForm();
    PumpMessages(100);
    ASSERT_EQ(2, files->Count());
    ASSERT_EQ(0, empty->Count());
    const COLORREF window = WindowPixel(edit->Handle(), 100, 10);
    EXPECT_EQ(ColorToRGB(clWindow), window);
    // Below the last item, and in a list without items.
    EXPECT_EQ(window, WindowPixel(files->Handle(), 60, 150));
    EXPECT_EQ(window, WindowPixel(empty->Handle(), 60, 100));
    EXPECT_EQ(window, WindowPixel(folders->Handle(), 60, 170));
    // The first item's text: grey in the grey font, dark in the window's.
    RECT first;
    SendMessageA(files->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(window, WindowPixel(files->Handle(), first.right - 4, (first.top + first.bottom) / 2));
    int grey = GetRValue(DarkestPixel(files->Handle(), first));
    EXPECT_GE(grey, 100) << "the text is not drawn in the list's grey font";
    EXPECT_LE(grey, 160);
    SendMessageA(folders->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_LT(GetRValue(DarkestPixel(folders->Handle(), first)), 60);
    SetCurrentDirectoryA(Saved.c_str());  // the screen shot goes under the build folder
    SaveScreenShot(Form->Handle(), "toolkit_list_colours");
}

}  // namespace
