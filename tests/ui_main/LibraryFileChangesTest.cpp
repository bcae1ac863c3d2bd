// Library files against what happens to them outside the window: another
// program (mlbtool, in a process of its own) rewriting a file between loading
// and saving, a file cut short, and a read that runs out of memory, also
// while the libraries' thumbnails still lie in their files. Each sequence
// reads the files back with the library reader.
#include "tests/common/MemoryLimit.h"
#include "tests/ui_main/LibraryFilesFixture.h"

#include "matlib/ThumbnailCache.h"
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

// Thumbnails on demand: a library of more materials than the window shows
// keeps the pixels of those never drawn in its file until a command needs them.
constexpr int LongLibrary = 120;

// Whether no material of the library holds its thumbnail's pixels itself.
bool PixelsLieInTheFile(const TLibrary* library)
{
    for (int i = 0; i < library->Count(); ++i)
        if (!library->Items(i)->FImage.Located())
            return false;
    return true;
}

std::string ChangedUnderCommandMessage(const std::string& path)
{
    return "The library file \"" + path +
           "\" was changed by another program since it was loaded. It has been read again; the command was not "
           "carried out.";
}

struct TLazyWriteCase {
    TWrite Write;
    bool ReplacedBeforeTheWrite;  // by another program, after the change, the user agreeing to replace it
};

class ALibraryWithThumbnailsNeverDrawn : public LibraryFileChangesTest,
                                         public testing::WithParamInterface<TLazyWriteCase> {};

TEST_P(ALibraryWithThumbnailsNeverDrawn, IsChangedAndSavedByteForByteAsWhenReadWhole)
{
    const TLazyWriteCase& c = GetParam();
    OpenWith({{"Stone", LongLibrary}, {"Metals", 2}}, {"Stone"});
    std::vector<TTfLibMaterial> expected = ReadLibrary(Lib("Stone"));
    expected.erase(expected.begin());
    TLibrary* stone = GridOf("Stone")->FLibrary;
    ASSERT_TRUE(PixelsLieInTheFile(stone));
    ASSERT_LT(ThumbnailCache().Used(), size_t(LongLibrary) * ThumbBytes) << "every thumbnail was drawn";
    ClearFirstMaterial("Stone");
    if (c.ReplacedBeforeTheWrite)
        CopyWithMlbtool(Lib("Metals"), Lib("Stone"));
    Answers = {IDYES, IDYES};  // save the changes; replace the other program's version
    Write(c.Write, "Stone");
    EXPECT_TRUE(LibraryBytes(expected) == ReadFileBytes(Lib("Stone")));
    if (c.ReplacedBeforeTheWrite) {
        ASSERT_FALSE(Questions.empty());
        EXPECT_EQ(ChangedQuestion(Lib("Stone")), Questions.back());
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, ALibraryWithThumbnailsNeverDrawn,
                         testing::Values(TLazyWriteCase{TWrite::Save, false}, TLazyWriteCase{TWrite::CloseWithYes, false},
                                         TLazyWriteCase{TWrite::Unload, false}, TLazyWriteCase{TWrite::Save, true},
                                         TLazyWriteCase{TWrite::CloseWithYes, true}),
                         [](const testing::TestParamInfo<TLazyWriteCase>& info) {
                             return std::string(WriteNames[int(info.param.Write)]) +
                                    (info.param.ReplacedBeforeTheWrite ? "AfterAReplacement" : "");
                         });

TEST_F(LibraryFileChangesTest, AFileReplacedBeforeAChangeIsReadAgainAndTheChangeIsNotMade)
{
    OpenWith({{"Stone", LongLibrary}, {"Metals", 2}}, {"Stone"});
    const std::string metals = ReadFileBytes(Lib("Metals"));
    TMatGrid* grid = GridOf("Stone");
    TLibrary* stone = grid->FLibrary;
    SendClick(ScreenPoint(grid->Handle(), CellCentre(grid, 0).x, CellCentre(grid, 0).y));
    PumpMessages(60);
    CopyWithMlbtool(Lib("Metals"), Lib("Stone"));
    Questions.clear();
    Pick = "ClearItem";
    RightClickCell(grid, 0);
    Pick.clear();
    EXPECT_EQ(std::vector<std::string>{ChangedUnderCommandMessage(Lib("Stone"))}, Questions);
    // The grid shows the other program's version, unchanged.
    ASSERT_EQ(stone, GridOf("Stone")->FLibrary);
    ASSERT_EQ(2, stone->Count());
    EXPECT_EQ("Metals 1", stone->Items(0)->FName);
    EXPECT_FALSE(stone->FModified);
    EXPECT_TRUE(ThumbnailOnScreen(GridOf("Stone"), 1));
    FinalizeModule();
    EXPECT_TRUE(metals == ReadFileBytes(Lib("Stone")));
}

TEST_F(LibraryFileChangesTest, AFileCutShortAfterLoadingIsReadAgainWhenTheGridDrawsWhatItNoLongerHolds)
{
    WriteLibraries({{"Stone", LongLibrary}});
    TMainForm* form = OpenWith({}, {"Stone"});
    TLibrary* stone = GridOf("Stone")->FLibrary;
    ASSERT_EQ(LongLibrary, stone->Count());
    TMatGrid* grid = GridOf("Stone");
    SendClick(grid->ClientToScreen(CellCentre(grid, 0)));  // the wheel turns what has the focus
    PumpMessages(60);
    // About a quarter is left, far below what the window shows.
    std::string whole = ReadFileBytes(Lib("Stone"));
    const std::string cut = whole.substr(0, whole.size() / 4);
    WriteFileBytes(Lib("Stone"), cut);
    const int left = static_cast<int>(ReadLibrary(Lib("Stone")).size());
    ASSERT_LT(left, LongLibrary / 3);
    Questions.clear();
    WheelToTheEnd();
    PumpMessages(100);
    // The grid shows what the file holds now, without a question.
    ASSERT_EQ(stone, GridOf("Stone")->FLibrary);
    EXPECT_EQ(left, stone->Count());
    EXPECT_TRUE(stone->FDamaged);
    EXPECT_FALSE(stone->FModified);
    EXPECT_TRUE(Questions.empty());
    WheelToTheEnd();
    EXPECT_EQ(EndOfPage(), form->Scroller->Position());
    EXPECT_TRUE(ThumbnailOnScreen(GridOf("Stone"), left - 1));
    FinalizeModule();
    EXPECT_TRUE(cut == ReadFileBytes(Lib("Stone")));
}

TEST_F(LibraryFileChangesTest, MaterialsCopiedWithTheirPixelsUnreadArePastedWithThemAfterTheirFileIsReplaced)
{
    // Alder's grid comes first on the page, Stone's rows below it in view.
    OpenWith({{"Stone", LongLibrary}, {"Alder", 2}, {"Metals", 2}}, {"Stone", "Alder"});
    const std::vector<TTfLibMaterial> stone = ReadLibrary(Lib("Stone")), alder = ReadLibrary(Lib("Alder"));
    TMatGrid* grid = GridOf("Stone");
    const int last = 2 * grid->ColCount() - 1;  // two rows
    SendClick(grid->ClientToScreen(CellCentre(grid, 0)));
    PumpMessages(60);
    SendKey(VK_SHIFT, false);
    SendClick(grid->ClientToScreen(CellCentre(grid, last)));
    SendKey(VK_SHIFT, true);
    PumpMessages(60);
    SendKeyPress('C', {VK_CONTROL});
    PumpMessages(60);
    EXPECT_TRUE(PixelsLieInTheFile(grid->FLibrary)) << "copying read the library's pixels";
    // The other program's version is not what the copies hold.
    CopyWithMlbtool(Lib("Metals"), Lib("Stone"));
    SendClick(GridOf("Alder")->ClientToScreen(CellCentre(GridOf("Alder"), 1)));
    PumpMessages(60);
    SendKeyPress('V', {VK_CONTROL});
    PumpMessages(60);
    Write(TWrite::Save, "Alder");
    std::vector<TTfLibMaterial> expected = alder;  // pasted after the last material, which was clicked
    expected.insert(expected.end(), stone.begin(), stone.begin() + last + 1);
    std::vector<std::string> names;
    for (const TTfLibMaterial& m : expected)
        names.push_back(m.FName);
    EXPECT_EQ(names, NamesIn(Lib("Alder")));
    EXPECT_TRUE(LibraryBytes(expected) == ReadFileBytes(Lib("Alder")));
}

TEST_F(LibraryFileChangesTest, AChangeThatFindsNoMemoryForTheThumbnailsIsNotMadeAndNothingIsWritten)
{
    OpenWith({{"Stone", LongLibrary}}, {"Stone"});
    const std::string bytes = ReadFileBytes(Lib("Stone"));
    TMatGrid* grid = GridOf("Stone");
    SendClick(ScreenPoint(grid->Handle(), CellCentre(grid, 0).x, CellCentre(grid, 0).y));
    PumpMessages(60);
    Questions.clear();
    {
        TMemoryLimit limit(ThumbBytes * 10);
        Pick = "ClearItem";
        RightClickCell(grid, 0);
        Pick.clear();
    }
    EXPECT_EQ(std::vector<std::string>{"Not enough memory to read the thumbnails of library \"Stone\"."}, Questions);
    TLibrary* stone = GridOf("Stone")->FLibrary;
    EXPECT_EQ(LongLibrary, stone->Count());
    EXPECT_FALSE(stone->FModified);
    EXPECT_TRUE(PixelsLieInTheFile(stone));
    EXPECT_TRUE(ThumbnailOnScreen(GridOf("Stone"), 0));
    FinalizeModule();
    EXPECT_TRUE(bytes == ReadFileBytes(Lib("Stone")));
}

}  // namespace
