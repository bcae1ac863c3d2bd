// The rename and folder dialogs as the user answers them, in their own modal
// loops: Enter and Escape, the Select button's caption from the folder shown,
// Enter in the folder list, and the file list that follows the caller's mask
// in the colours of the list beside it.
#include "tests/ui_main/MainFormFixture.h"

#include "tests/common/UserInput.h"
#include "tests/common/WindowPixels.h"
#include "ui/main/BrowseForm.h"
#include "ui/main/RenameForm.h"

namespace {

class DialogsTest : public MainFormTest {
protected:
    TBrowseForm* Browse()
    {
        if (!BrowseForm)
            BrowseForm = new TBrowseForm(Application);
        return BrowseForm;
    }
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Browse()->FileListBox->Count(); ++i)
            names.push_back(Browse()->FileListBox->Strings(i));
        return names;
    }
};

TEST_F(DialogsTest, FolderDialogNamesTheFolderOnItsSelectButton)
{
    CreateDirectoryA(HostPath("Textures").c_str(), nullptr);
    CreateDirectoryA(HostPath("Textures\\Wood").c_str(), nullptr);
    TBrowseForm* form = Browse();
    EXPECT_EQ("Choose Import Directory", form->DialogCaption);
    EXPECT_EQ("*.bmp;*.jpg", form->FileMask);
    EXPECT_EQ(406, form->ClientWidth());
    EXPECT_EQ(231, form->ClientHeight());
    EXPECT_FALSE(form->FileListBox->TabStop);
    EXPECT_EQ(0, GetWindowLongA(form->Handle(), GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU));
    form->DirectoryListBox->SetDirectory(HostPath("Textures\\Wood"));
    EXPECT_EQ("Select \"Wood\"", form->SelectButton->Caption());
    form->DirectoryListBox->SetDirectory("C:\\");
    EXPECT_EQ("Select \"\"", form->SelectButton->Caption());
}

TEST_F(DialogsTest, EnterAtOnceSelectsTheFolderShownAndEscapeCancels)
{
    Open();  // the window it is opened from, as in use
    TBrowseForm* form = Browse();
    form->DirectoryListBox->SetDirectory(Folder);
    form->DialogCaption = "Find the missing image";
    std::string caption;
    bool selectFocused = false;
    DuringTheWait([&] {
        WaitForFocus(form);
        caption = WindowCaption(form->Handle());
        selectFocused = GetFocus() == form->SelectButton->Handle();
        Answer(form, VK_RETURN);
    });
    EXPECT_EQ(mrOk, form->ShowModal());
    EXPECT_TRUE(selectFocused);
    EXPECT_EQ("Find the missing image", caption);
    EXPECT_EQ(0, lstrcmpiA(Folder.c_str(), form->SelectedFolder.c_str()));

    form->DirectoryListBox->SetDirectory("C:\\");
    DuringTheWait([form] { Answer(form, VK_ESCAPE); });
    EXPECT_EQ(mrCancel, form->ShowModal());
    EXPECT_EQ(0, lstrcmpiA(Folder.c_str(), form->SelectedFolder.c_str()));
    DuringTheWait([form] { Answer(form, VK_RETURN); });
    EXPECT_EQ(mrOk, form->ShowModal());
    EXPECT_EQ("C:\\", form->SelectedFolder);
}

TEST_F(DialogsTest, EnterOnAFolderOfTheListOpensItAndTheDialogStaysOpen)
{
    CreateDirectoryA(HostPath("Textures").c_str(), nullptr);
    CreateDirectoryA(HostPath("Textures\\Wood").c_str(), nullptr);
    Open();
    TBrowseForm* form = Browse();
    form->DirectoryListBox->SetDirectory(HostPath("Textures"));
    std::string opened, button;
    bool open = false;
    DuringTheWait([&] {
        WaitForFocus(form);
        TDirectoryListBox* list = form->DirectoryListBox;
        SendKeyTo(list->Handle(), VK_END);  // the last subfolder: Wood
        SendKeyTo(list->Handle(), VK_RETURN);
        PumpMessages(50);
        opened = list->Directory();
        button = form->SelectButton->Caption();
        open = IsWindowVisible(form->Handle()) && form->ModalResult == mrNone;
        Answer(form, VK_ESCAPE);
    });
    EXPECT_EQ(mrCancel, form->ShowModal());
    EXPECT_EQ(0, lstrcmpiA(HostPath("Textures\\Wood").c_str(), opened.c_str())) << opened;
    EXPECT_EQ("Select \"Wood\"", button);
    EXPECT_TRUE(open);
}

TEST_F(DialogsTest, TheFileListShowsItsGreyFontOnTheColourOfTheFolderListBesideIt)
{
    WriteFileBytes(HostPath("stone.bmp"), "x");
    Open();
    TBrowseForm* form = Browse();
    form->DirectoryListBox->SetDirectory(Folder);
    COLORREF files = 0, folders = 0;
    int grey = 0;
    DuringTheWait([&] {
        WaitForFocus(form);
        PumpMessages(100);
        TFileListBox* list = form->FileListBox;
        files = WindowPixel(list->Handle(), list->Width() / 2, list->Height() - 20);
        folders = WindowPixel(form->DirectoryListBox->Handle(), list->Width() / 2, list->Height() - 20);
        RECT first;
        SendMessageA(list->Handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        grey = GetRValue(DarkestPixel(list->Handle(), first));
        Answer(form, VK_ESCAPE);
    });
    form->ShowModal();
    EXPECT_EQ(1, form->FileListBox->Count());
    EXPECT_EQ(ColorToRGB(clWindow), folders);
    EXPECT_EQ(folders, files);
    EXPECT_GE(grey, 100) << "the file list's text is not grey";
    EXPECT_LE(grey, 160);
}

TEST_F(DialogsTest, AMaskOfOneFileNameListsItOnlyWhereItIs)
{
    CreateDirectoryA(HostPath("other").c_str(), nullptr);
    WriteFileBytes(HostPath("stone.bmp"), "x");
    WriteFileBytes(HostPath("notes.txt"), "x");
    WriteFileBytes(HostPath("bark.jpg"), "x");
    TBrowseForm* form = Browse();
    form->DirectoryListBox->SetDirectory(Folder);
    EXPECT_EQ((std::vector<std::string>{"bark.jpg", "stone.bmp"}), Files());
    form->FileMask = "stone.bmp";
    DuringTheWait([form] { Answer(form, VK_ESCAPE); });
    form->ShowModal();
    EXPECT_EQ(std::vector<std::string>{"stone.bmp"}, Files());
    form->DirectoryListBox->SetDirectory(HostPath("other"));
    EXPECT_TRUE(Files().empty());
}

TEST_F(DialogsTest, RenameDialogReturnsTheTypedTextOnlyWithApply)
{
    RenameForm = new TRenameForm(Application);
    RenameForm->OldNameEdit->SetText("Slate");
    RenameForm->NewNameEdit->SetText("Slate");
    EXPECT_EQ("Apply", RenameForm->BitBtn1->Caption());
    EXPECT_EQ("Cancel", RenameForm->BitBtn2->Caption());
    RECT r;
    GetWindowRect(RenameForm->Handle(), &r);
    EXPECT_EQ(291, r.right - r.left);
    EXPECT_EQ(152, r.bottom - r.top);
    DuringTheWait([] {
        WaitForFocus(RenameForm);
        TypeText("granite");
        Answer(RenameForm, VK_ESCAPE);
    });
    EXPECT_EQ(mrCancel, RenameForm->ShowModal());
    DuringTheWait([] {
        WaitForFocus(RenameForm);
        TypeText("granite");
        PressKey(VK_TAB);  // on to Cancel, then Apply
        PressKey(VK_TAB);
        Answer(RenameForm, VK_RETURN);
    });
    EXPECT_EQ(mrOk, RenameForm->ShowModal());
    EXPECT_EQ("granite", RenameForm->NewNameEdit->Text());
    EXPECT_EQ("Slate", RenameForm->OldNameEdit->Text());
}

}  // namespace
