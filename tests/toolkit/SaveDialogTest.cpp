// The save dialog answered through its hook as a user answers it, and once
// through the system's own dialog with typed keys.
#include "ui/toolkit/SaveDialog.h"

#include "rtl/Platform.h"
#include "ui/toolkit/Dialogs.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UserInput.h"

#include <gtest/gtest.h>
#include <dlgs.h>

#include <deque>

namespace {

// What one showing of the dialog started from, noted before the hook writes its answer.
struct TShown {
    std::string Folder, Proposal;
};

// Two hooks play the user: one types the names in Answers, the other replies to message boxes from
// Replies. Both take from the front and record what they were shown, so a test can check how often
// and with what it was asked.
class SaveDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        Dialog.Filter = "Material Library Files (*.mlb)|*.mlb";
        Dialog.DefaultExt = "mlb";
        Dialog.FileName = "untitled.mlb";
        Dialog.Options = ofOverwritePrompt | ofHideReadOnly;
        Dialog.InitialDir = Folder.Path();
        TSaveDialog::SetDialogHook([this](const TSaveDialog& shown, std::string& fileName) {
            // fileName comes in as the proposed name and goes out as the typed one, so it has to
            // be noted before it is overwritten.
            Shown.push_back({shown.InitialDir, fileName});
            // Running out of answers cancels, so a dialog that comes back more often than expected
            // ends the test instead of looping.
            if (Answers.empty())
                return false;
            fileName = Answers.front();
            Answers.pop_front();
            return !fileName.empty();
        });
        SetMessageHook([this](const TMessageRequest& request) {
            Questions.push_back(request);
            // Without a prepared reply the answer is No, which sends Execute() back to the dialog.
            int answer = Replies.empty() ? IDNO : Replies.front();
            if (!Replies.empty())
                Replies.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture and must go before it does.
        TSaveDialog::SetDialogHook(nullptr);
        SetMessageHook(nullptr);
    }

    TTempFolder Folder;
    TSaveDialog Dialog{nullptr};
    std::deque<std::string> Answers;  // what the user types; "" is Cancel
    std::deque<int> Replies;          // answers to the overwrite question
    std::vector<TShown> Shown;
    std::vector<TMessageRequest> Questions;
};

TEST_F(SaveDialogTest, ATypedNameGetsTheFolderAndTheDefaultExtension)
{
    Answers = {"Woods"};
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Folder.Path("Woods.mlb"), Dialog.FileName);
    ASSERT_EQ(1u, Shown.size());
    EXPECT_EQ(Folder.Path(), Shown[0].Folder);
    EXPECT_EQ("untitled.mlb", Shown[0].Proposal);
    EXPECT_TRUE(Questions.empty());

    // A dot in a folder's name is no extension of the typed name.
    CreateDirectoryA(Folder.Path("Old.Libraries").c_str(), nullptr);
    Dialog.InitialDir = Folder.Path("Old.Libraries");
    Answers = {"Stones", Folder.Path("Old.Libraries\\Metals")};
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Folder.Path("Old.Libraries\\Stones.mlb"), Dialog.FileName);
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Folder.Path("Old.Libraries\\Metals.mlb"), Dialog.FileName);
}

TEST_F(SaveDialogTest, NameAndFolderAreRememberedForTheNextUse)
{
    TTempFolder other;
    // A full path moves the dialog to its folder; the bare "Metal" that follows lands there too.
    Answers = {other.Path("Stone.lib"), "Metal"};
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(other.Path("Stone.lib"), Dialog.FileName);  // it has an extension already
    EXPECT_EQ(other.Path(), Dialog.InitialDir);
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(other.Path(), Shown[1].Folder);
    // Only the name is proposed again, as the folder is kept in InitialDir.
    EXPECT_EQ("Stone.lib", Shown[1].Proposal);
    EXPECT_EQ(other.Path("Metal.mlb"), Dialog.FileName);
}

TEST_F(SaveDialogTest, CancelChangesNothing)
{
    Answers = {""};
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ("untitled.mlb", Dialog.FileName);
    EXPECT_EQ(Folder.Path(), Dialog.InitialDir);
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    Folder.WriteFile("Wood.mlb", {1});
    Answers = {"Wood", "wood.mlb", "Fresh"};
    Replies = {IDNO, IDNO};
    ASSERT_TRUE(Dialog.Execute());
    // Each No went back to the dialog with the name proposed again; the same
    // file in other letters was asked about as well.
    ASSERT_EQ(2u, Questions.size());
    EXPECT_EQ(Folder.Path("Wood.mlb") + " already exists.\nDo you want to replace it?", Questions[0].Text);
    // A warning with Yes and No; Enter answers Yes.
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1), Questions[0].Flags & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK));
    EXPECT_EQ("Save As", Questions[0].Caption);
    EXPECT_EQ("Wood.mlb", Shown[1].Proposal);
    EXPECT_EQ(Folder.Path("Fresh.mlb"), Dialog.FileName);
}

TEST_F(SaveDialogTest, YesReplacesAndWithoutThePromptNothingIsAsked)
{
    Folder.WriteFile("Wood.mlb", {1});
    Answers = {"Wood"};
    Replies = {IDYES};
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(1u, Questions.size());
    EXPECT_EQ(Folder.Path("Wood.mlb"), Dialog.FileName);
    // Without ofOverwritePrompt the existing file is accepted at once, so the count of questions
    // stays at 1.
    Dialog.Options = ofHideReadOnly;
    Answers = {"Wood"};
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(1u, Questions.size());
}

// The system's dialog, answered by typing into it once it is up.
BOOL CALLBACK FindDialogWindow(HWND hwnd, LPARAM data)
{
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    // "#32770" is the window class of system dialogs. Returning TRUE goes on to the next window;
    // the first visible match stops the search.
    if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(data) = hwnd;
    return FALSE;
}

HWND FindThreadDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialogWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Kept outside the functions because a timer procedure gets no pointer to data of its own.
std::string TypedName;
std::string DialogTitle, FilterShown;
// Starts as true, so the check for false passes only after the box has really been looked up.
bool ReadOnlyShown = true;
int Ticks = 0;
bool Typed = false;

// Types the name on one tick and presses Enter on a later one: the keys of
// the name reach the dialog's loop (which makes their characters) first.
void CALLBACK AnswerSystemDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = FindThreadDialog();
    // The dialog may not be up yet. At 50 ms a tick, the timer gives up after some ten seconds
    // without one.
    if (!dialog) {
        if (++Ticks > 200)
            KillTimer(nullptr, id);
        return;
    }
    if (!Typed) {
        char text[64] = {};
        GetWindowTextA(dialog, text, sizeof text);
        DialogTitle = text;
        // cmb1 and chx1 are the ids from dlgs.h for the list of file types and the read-only box.
        GetWindowTextA(GetDlgItem(dialog, cmb1), text, sizeof text);
        FilterShown = text;
        ReadOnlyShown = IsWindowVisible(GetDlgItem(dialog, chx1)) != FALSE;
        PostText(TypedName);
        Typed = true;
        return;
    }
    // Stopped before the closing key, so that key is posted only once.
    KillTimer(nullptr, id);
    PostKey(TypedName.empty() ? VK_ESCAPE : VK_RETURN);
}

void AnswerNextSystemDialog(const std::string& name)
{
    TypedName = name;
    Ticks = 0;
    Typed = false;
    // A timer without a window is served by whichever message loop runs on this thread, so it
    // ticks inside the dialog's own loop while Execute() is still waiting.
    SetTimer(nullptr, 0, 50, AnswerSystemDialog);
}

TEST(SystemSaveDialog, TypedNameAndEnterGiveThePathInTheStartFolder)
{
    TTempFolder folder;
    TSaveDialog dialog(nullptr);
    dialog.Filter = "Material Library Files (*.mlb)|*.mlb";
    dialog.DefaultExt = "mlb";
    dialog.InitialDir = folder.Path();
    dialog.Title = "Save Library";
    AnswerNextSystemDialog("woods");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ("Save Library", DialogTitle);
    EXPECT_EQ("Material Library Files (*.mlb)", FilterShown);
    EXPECT_FALSE(ReadOnlyShown);
    EXPECT_EQ(0, Platform::CompareText(folder.Path("woods.mlb"), dialog.FileName)) << dialog.FileName;
    // An empty name makes the timer press Escape; FileName then keeps the path from the first use.
    AnswerNextSystemDialog("");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(0, Platform::CompareText(folder.Path("woods.mlb"), dialog.FileName));
}

}  // namespace
