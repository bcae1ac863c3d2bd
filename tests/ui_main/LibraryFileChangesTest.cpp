// Library files against what happens to them outside the window: another
// program (mlbtool, in a process of its own) rewriting a file between loading
// and saving, a file cut short, and a read that runs out of memory. Each
// sequence reads the files back with the library reader.
#include "tests/common/MemoryLimit.h"
#include "tests/ui_main/LibraryFilesFixture.h"

#include "plugin/Module.h"
#include "ui/main/SavedState.h"

namespace {

// Another program copies one library file over another: mlbtool, beside the
// test program, run in a process of its own.
void CopyWithMlbtool(const std::string& from, const std::string& to)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string command = "\"" + ExtractFilePath(self) + "mlbtool.exe\" copy \"" + from + "\" \"" + to + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &process))
        << command;
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(0u, status) << command;
}

enum class TWrite { Save, CloseWithYes, Unload };
const char* const WriteNames[] = {"Save", "CloseWithYes", "Unload"};

class LibraryFileChangesTest : public LibraryFilesTest {
protected:
    void Write(TWrite write, const std::string& libraryName)
    {
        switch (write) {
        case TWrite::Save:
            Pick = "SaveLibraryItem";
            RightClickCell(GridOf(libraryName), 0);
            Pick.clear();
            break;
        case TWrite::CloseWithYes: CloseByButton(); break;
        case TWrite::Unload: FinalizeModule(); break;
        }
    }
    std::string ChangedQuestion(const std::string& path)
    {
        return "The library file \"" + path +
               "\" was changed by another program since it was loaded. Replace it with the materials shown here?";
    }
};

class FileChangedByAnotherProgram : public LibraryFileChangesTest, public testing::WithParamInterface<TWrite> {};

TEST_P(FileChangedByAnotherProgram, IsReplacedOnlyWhenTheUserSaysSo)
{
    OpenWith({{"Glassware", 3}, {"Metals", 2}}, {"Glassware", "Metals"});
    ClearFirstMaterial("Glassware");
    CopyWithMlbtool(Lib("Metals"), Lib("Glassware"));
    const std::vector<std::string> theirs = {"Metals 1", "Metals 2"}, ours = {"Glassware 2", "Glassware 3"};
    Questions.clear();
    switch (GetParam()) {
    case TWrite::Save:
    case TWrite::CloseWithYes:
        // Not replaced: the changes stay in the window, the file as the other program left it.
        if (GetParam() == TWrite::CloseWithYes)
            Answers = {IDYES, IDNO};  // save changes, but do not replace
        else
            Answers = {IDNO};
        Write(GetParam(), "Glassware");
        ASSERT_NE(nullptr, Form());
        ASSERT_FALSE(Questions.empty());
        EXPECT_EQ(ChangedQuestion(Lib("Glassware")), Questions.back());
        EXPECT_EQ(theirs, NamesIn(Lib("Glassware")));
        ASSERT_NE(nullptr, GridOf("Glassware"));
        EXPECT_TRUE(GridOf("Glassware")->FLibrary->FModified);
        // Replaced when the user agrees (a second press, not a double click).
        PumpMessages(GetDoubleClickTime() + 100);
        Questions.clear();
        Answers.clear();
        Write(GetParam(), "Glassware");
        ASSERT_FALSE(Questions.empty());
        EXPECT_EQ(ChangedQuestion(Lib("Glassware")), Questions.back());
        EXPECT_EQ(ours, NamesIn(Lib("Glassware")));
        break;
    case TWrite::Unload: {
        // Nobody can be asked: the changes go beside the other version, and
        // the next start shows both.
        Write(TWrite::Unload, "Glassware");
        EXPECT_TRUE(Questions.empty());
        EXPECT_EQ(theirs, NamesIn(Lib("Glassware")));
        EXPECT_EQ(ours, NamesIn(Lib("Glassware (2)")));
        TSavedState saved = LoadStateFile(HostPath("Quillmere.bin"));
        ASSERT_EQ(1u, saved.Pages.size());
        EXPECT_GE(saved.Pages[0]->IndexOf(Lib("Glassware")), 0);
        EXPECT_GE(saved.Pages[0]->IndexOf(Lib("Glassware (2)")), 0);
        break;
    }
    }
    EXPECT_EQ(theirs, NamesIn(Lib("Metals")));
}

INSTANTIATE_TEST_SUITE_P(Writes, FileChangedByAnotherProgram,
                         testing::Values(TWrite::Save, TWrite::CloseWithYes, TWrite::Unload),
                         [](const testing::TestParamInfo<TWrite>& info) { return WriteNames[int(info.param)]; });

TEST_F(LibraryFileChangesTest, AnUnchangedLibraryShowsTheOtherVersionOnActivationOrRebuild)
{
    OpenWith({{"Glassware", 3}, {"Metals", 2}, {"Stone", 1}, {"Wood", 2}}, {"Glassware", "Wood"});
    ClearFirstMaterial("Wood");
    HWND other = CreatePlainWindow("Another program", 900, 100, 320, 200);
    SendTitleBarClick(other);
    PumpMessages(100);
    CopyWithMlbtool(Lib("Metals"), Lib("Glassware"));
    CopyWithMlbtool(Lib("Metals"), Lib("Wood"));
    TLibrary* glassware = GridOf("Glassware")->FLibrary;
    EXPECT_EQ(3, glassware->Count());
    SendTitleBarClick(Form()->Handle());
    PumpMessages(100);
    DestroyWindow(other);
    ASSERT_EQ(glassware, GridOf("Glassware")->FLibrary);
    ASSERT_EQ(2, glassware->Count());
    EXPECT_EQ("Metals 1", glassware->Items(0)->FName);
    EXPECT_FALSE(glassware->FModified);
    // A library with changes keeps them; its save will ask.
    TLibrary* wood = GridOf("Wood")->FLibrary;
    ASSERT_EQ(1, wood->Count());
    EXPECT_EQ("Wood 2", wood->Items(0)->FName);
    EXPECT_TRUE(wood->FModified);

    // The page rebuilt reads it again too.
    CopyWithMlbtool(Lib("Stone"), Lib("Glassware"));
    ClickLibraryCheck("Metals");
    EXPECT_EQ(3u, Grids.size());
    ASSERT_EQ(1, glassware->Count());
    EXPECT_EQ("Stone 1", glassware->Items(0)->FName);
    EXPECT_TRUE(Questions.empty());
}

class AFileReadInPart : public LibraryFileChangesTest, public testing::WithParamInterface<TWrite> {};

TEST_P(AFileReadInPart, IsKeptBesideItsFirstSaveByteForByte)
{
    WriteLibraries({{"Stone", 3}, {"Wood", 1}});
    std::string whole = ReadFileBytes(Lib("Stone"));
    const std::string cut = whole.substr(0, whole.size() - 7000);  // in the third material's pixels
    WriteFileBytes(Lib("Stone"), cut);
    OpenWith({}, {"Stone", "Wood"});
    TLibrary* stone = GridOf("Stone")->FLibrary;
    EXPECT_TRUE(stone->FDamaged);
    EXPECT_FALSE(GridOf("Wood")->FLibrary->FDamaged);
    EXPECT_EQ(2, stone->Count());
    ClearFirstMaterial("Stone");
    Write(GetParam(), "Stone");
    EXPECT_TRUE(cut == ReadFileBytes(Lib("Stone (damaged)")));
    EXPECT_EQ(std::vector<std::string>{"Stone 2"}, NamesIn(Lib("Stone")));
    if (GetParam() == TWrite::Save) {
        EXPECT_FALSE(stone->FDamaged);
        EXPECT_EQ((std::vector<std::string>{"Stone+", "Stone (damaged)", "Wood+"}),
                  ListedLibraries(Form()->CheckListBox));
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, AFileReadInPart, testing::Values(TWrite::Save, TWrite::CloseWithYes, TWrite::Unload),
                         [](const testing::TestParamInfo<TWrite>& info) { return WriteNames[int(info.param)]; });

TEST_F(LibraryFileChangesTest, AReadThatRunsOutOfMemoryLoadsNothingAndWritesNothing)
{
    WriteLibraries({{"Metals", 5}, {"Wood", 2}});
    const std::string metals = ReadFileBytes(Lib("Metals")), wood = ReadFileBytes(Lib("Wood"));
    TMainForm* form = Open();
    {
        TMemoryLimit limit(0);
        ClickAt(form->CheckAllButton->Handle(), 5, 5);
    }
    // One box for the command, naming both.
    EXPECT_EQ(std::vector<std::string>{"Not enough memory to load libraries \"Metals\" and \"Wood\"."}, Questions);
    EXPECT_TRUE(Grids.empty());
    EXPECT_EQ(0, Repository->Count());
    EXPECT_EQ((std::vector<std::string>{"Metals+", "Wood+"}), ListedLibraries(form->CheckListBox));
    Questions.clear();
    ClickAt(form->CheckNoneButton->Handle(), 5, 5);
    {
        TMemoryLimit limit(2 * sizeof(TTfLibMaterial));  // Wood, which is read first, and no more
        ClickAt(form->CheckAllButton->Handle(), 5, 5);
    }
    EXPECT_EQ(std::vector<std::string>{"Not enough memory to load library \"Metals\"."}, Questions);
    ASSERT_EQ(1u, Grids.size());
    EXPECT_EQ(nullptr, Repository->Find(Lib("Metals")));
    // Add Material has only Wood to go to; it says the preview is closed.
    Questions.clear();
    PressOnScreen(form->TopButtons.AddMaterial);
    EXPECT_EQ(1u, Questions.size());
    EXPECT_EQ(nullptr, Repository->Find(Lib("Metals")));
    EXPECT_FALSE(GridOf("Wood")->FLibrary->FModified);
    // With memory to spare the next rebuild reads the library whole.
    ClickLibraryCheck("Metals");
    ClickLibraryCheck("Metals");
    ASSERT_NE(nullptr, GridOf("Metals"));
    EXPECT_EQ(5, GridOf("Metals")->FLibrary->Count());
    FinalizeModule();
    EXPECT_TRUE(metals == ReadFileBytes(Lib("Metals")));
    EXPECT_TRUE(wood == ReadFileBytes(Lib("Wood")));
}

}  // namespace
