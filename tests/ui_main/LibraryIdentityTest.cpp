// One loaded library per file, as a user meets it: Save As, New Library and
// Rename onto the file of a changed library, named as it is, in other letters
// and by its short name; Delete of a changed library; a state file that names
// one file twice. Each sequence ends with the window closed (Yes or No to its
// questions) or the module unloaded, and every library file is read back with
// the library reader.
#include "tests/ui_main/LibraryFilesFixture.h"

#include "library/LibraryFile.h"
#include "plugin/Module.h"
#include "ui/main/SavedState.h"

#include <tuple>

namespace {

enum class TCommand { SaveAs, NewLibrary, Rename };
enum class TSpelling { Same, OtherCase, ShortName };
enum class TEnding { CloseYes, CloseNo, Unload };

const char* const CommandNames[] = {"SaveAs", "NewLibrary", "Rename"};
const char* const SpellingNames[] = {"AsItIs", "InOtherLetters", "ByItsShortName"};
const char* const EndingNames[] = {"ClosedWithYes", "ClosedWithNo", "Unloaded"};

class LibraryIdentityTest : public LibraryFilesTest {
protected:
    // How the user names Glassware's file.
    std::string Spelled(TSpelling spelling)
    {
        switch (spelling) {
        case TSpelling::Same: return Lib("Glassware");
        case TSpelling::OtherCase: return Lib("GLASSWARE");
        case TSpelling::ShortName: break;
        }
        char alias[MAX_PATH] = {};
        DWORD n = GetShortPathNameA(Lib("Glassware").c_str(), alias, sizeof alias);
        return HostPath(ExtractFileName(std::string(alias, n)));
    }
    void End(TEnding ending)
    {
        if (ending == TEnding::Unload) {
            FinalizeModule();
            return;
        }
        Answers.assign(8, ending == TEnding::CloseYes ? IDYES : IDNO);
        CloseByButton();
        EXPECT_EQ(nullptr, MainForm);
    }
    // How many loaded libraries, and grids, show the file a path names.
    static int LibrariesOf(const std::string& path)
    {
        int count = 0;
        for (int i = 0; i < Repository->Count(); ++i)
            count += Repository->Items(i)->FileKey() == LibraryFileKey(path);
        return count;
    }
    static int GridsOf(const std::string& path)
    {
        return static_cast<int>(std::count_if(Grids.begin(), Grids.end(), [&](TMatGrid* grid) {
            return grid->FLibrary->FileKey() == LibraryFileKey(path);
        }));
    }
    // The grids show the page, and the list's checks say what is on it.
    void ExpectGridsAndChecksFollowThePage()
    {
        EXPECT_EQ(static_cast<size_t>(CurrentPage->Count()), Grids.size());
        for (TMatGrid* grid : Grids)
            EXPECT_GE(CurrentPage->IndexOfKey(grid->FLibrary->FileKey()), 0) << grid->FLibrary->FFileName;
        for (int i = 0; i < Form()->CheckListBox->Count(); ++i)
            EXPECT_EQ(CurrentPage->IndexOf(Form()->LibraryPath(i)) >= 0, Form()->CheckListBox->Checked(i))
                << Form()->CheckListBox->Strings(i);
    }
    void PressNewLibrary()
    {
        TImage* button = Form()->TopButtons.NewLibrary;
        SendClickIn(button->Parent()->Handle(), button->Left() + button->Width() / 2, button->Top() + 8);
        PumpMessages(60);
    }
    // Gives the file `target` names to another library, as the command does;
    // the materials that file holds afterwards.
    std::vector<std::string> Run(TCommand command, const std::string& target)
    {
        SaveAnswer = target;
        switch (command) {
        case TCommand::SaveAs:
            Pick = "SaveLibraryAsItem";
            RightClickCell(GridOf("Metals"), 0);
            Pick.clear();
            return {"Metals 1", "Metals 2"};
        case TCommand::NewLibrary:
            PressNewLibrary();
            return {};
        case TCommand::Rename:
            Pick = "RenameLibraryItem";
            RightClickListItem(Item("Wood"));
            Pick.clear();
            return {"Wood 1", "Wood 2"};
        }
        return {};
    }
    void OpenWithChangedGlassware()
    {
        OpenWith({{"Glassware", 3}, {"Metals", 2}, {"Wood", 2}}, {"Glassware", "Metals", "Wood"});
        ClearFirstMaterial("Glassware");
        Questions.clear();
    }
};

using TTakeCase = std::tuple<TCommand, TSpelling, TEnding>;

class TakingTheFileOfAChangedLibrary : public LibraryIdentityTest, public testing::WithParamInterface<TTakeCase> {};

TEST_P(TakingTheFileOfAChangedLibrary, LeavesWhatTheCommandWroteAndNeverTheStaleLibrary)
{
    const auto [command, spelling, ending] = GetParam();
    OpenWithChangedGlassware();
    const std::string target = Spelled(spelling);
    ASSERT_TRUE(SameLibraryFile(target, Lib("Glassware")));
    if (spelling == TSpelling::ShortName) {
        ASSERT_NE(std::string::npos, target.find('~')) << target;
    }
    const std::vector<std::string> metals = NamesIn(Lib("Metals"));

    std::vector<std::string> written = Run(command, target);
    ASSERT_EQ(1u, Questions.size());
    EXPECT_EQ(target + " already exists.\nLibrary \"Glassware\" has unsaved changes, which will be lost.\n"
                       "Do you want to replace it?",
              Questions[0]);
    EXPECT_EQ(written, NamesIn(target));
    // The changed library is gone with its grid: nothing holds the file twice.
    for (const std::string& file : {target, Lib("Metals"), Lib("Wood")}) {
        EXPECT_LE(LibrariesOf(file), 1) << file;
        EXPECT_LE(GridsOf(file), 1) << file;
    }
    for (int i = 0; i < Repository->Count(); ++i) {
        TLibrary* library = Repository->Items(i);
        EXPECT_FALSE(library->FModified) << library->FFileName;
        EXPECT_FALSE(library->Count() == 2 && library->Items(0)->FName == "Glassware 2") << library->FFileName;
    }
    ExpectGridsAndChecksFollowThePage();

    Questions.clear();
    End(ending);
    EXPECT_TRUE(Questions.empty()) << Questions.front();
    EXPECT_EQ(written, NamesIn(target));
    EXPECT_EQ(metals, NamesIn(Lib("Metals")));
    const std::vector<std::string> wood = {"Wood 1", "Wood 2"}, gone = {"no file"};
    EXPECT_EQ(command == TCommand::Rename ? gone : wood, NamesIn(Lib("Wood")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, TakingTheFileOfAChangedLibrary,
    testing::Combine(testing::Values(TCommand::SaveAs, TCommand::NewLibrary, TCommand::Rename),
                     testing::Values(TSpelling::Same, TSpelling::OtherCase, TSpelling::ShortName),
                     testing::Values(TEnding::CloseYes, TEnding::CloseNo, TEnding::Unload)),
    [](const testing::TestParamInfo<TTakeCase>& info) {
        return std::string(CommandNames[int(std::get<0>(info.param))]) + SpellingNames[int(std::get<1>(info.param))] +
               EndingNames[int(std::get<2>(info.param))];
    });

TEST_F(LibraryIdentityTest, NoToTheQuestionChangesNothing)
{
    OpenWithChangedGlassware();
    const std::string glassware = ReadFileBytes(Lib("Glassware")), wood = ReadFileBytes(Lib("Wood"));
    for (TCommand command : {TCommand::SaveAs, TCommand::NewLibrary, TCommand::Rename}) {
        SCOPED_TRACE(CommandNames[int(command)]);
        Questions.clear();
        Answers = {IDNO};
        SaveAnswers = {Lib("Glassware"), ""};  // No returns to the dialog, which is cancelled then
        Run(command, Lib("Glassware"));
        SaveAnswers.clear();
        EXPECT_EQ(1u, Questions.size());
        EXPECT_TRUE(glassware == ReadFileBytes(Lib("Glassware")));
        EXPECT_TRUE(wood == ReadFileBytes(Lib("Wood")));
        ASSERT_NE(nullptr, GridOf("Glassware"));
        EXPECT_TRUE(GridOf("Glassware")->FLibrary->FModified);
        EXPECT_EQ(3u, Grids.size());
    }
    Questions.clear();
    End(TEnding::CloseYes);
    EXPECT_EQ(std::vector<std::string>{"Save changes to library \"Glassware\"?"}, Questions);
    EXPECT_EQ((std::vector<std::string>{"Glassware 2", "Glassware 3"}), NamesIn(Lib("Glassware")));
}

enum class TAfterDelete { RenameOntoIt, Close, Unload };
const char* const AfterDeleteNames[] = {"RenameOntoIt", "Close", "Unload"};

class DeletingAChangedLibrary : public LibraryIdentityTest, public testing::WithParamInterface<TAfterDelete> {};

TEST_P(DeletingAChangedLibrary, NeverBringsItsFileBack)
{
    OpenWithChangedGlassware();
    Pick = "DeleteLibraryItem";
    RightClickListItem(Item("Glassware"));
    Pick.clear();
    EXPECT_EQ(std::vector<std::string>{"Delete material library \"Glassware\"?"}, Questions);
    EXPECT_FALSE(Exists(Lib("Glassware")));
    EXPECT_EQ(nullptr, Repository->Find(Lib("Glassware")));
    EXPECT_EQ(nullptr, GridOf("Glassware"));
    EXPECT_EQ((std::vector<std::string>{Lib("Metals"), Lib("Wood")}), PageItems());
    ExpectGridsAndChecksFollowThePage();

    Questions.clear();
    std::vector<std::string> expected = {"no file"};
    switch (GetParam()) {
    case TAfterDelete::RenameOntoIt:
        Run(TCommand::Rename, Lib("Glassware"));
        EXPECT_TRUE(Questions.empty()) << "nothing left to replace";
        expected = {"Wood 1", "Wood 2"};
        EXPECT_EQ(expected, NamesIn(Lib("Glassware")));
        ExpectGridsAndChecksFollowThePage();
        End(TEnding::CloseYes);
        break;
    case TAfterDelete::Close: End(TEnding::CloseYes); break;
    case TAfterDelete::Unload: End(TEnding::Unload); break;
    }
    EXPECT_TRUE(Questions.empty()) << Questions.front();
    EXPECT_EQ(expected, NamesIn(Lib("Glassware")));
}

INSTANTIATE_TEST_SUITE_P(ThenEither, DeletingAChangedLibrary,
                         testing::Values(TAfterDelete::RenameOntoIt, TAfterDelete::Close, TAfterDelete::Unload),
                         [](const testing::TestParamInfo<TAfterDelete>& info) {
                             return std::string(AfterDeleteNames[int(info.param)]);
                         });

TEST_F(LibraryIdentityTest, APageThatNamesOneFileInSeveralSpellingsShowsItOnce)
{
    WriteLibraries({{"Glassware", 2}, {"Wood", 1}});
    TSavedState state;
    state.Pages.push_back(std::make_unique<TLibPage>());
    state.Pages[0]->FName = "Page 1";
    for (TSpelling spelling : {TSpelling::OtherCase, TSpelling::Same, TSpelling::ShortName})
        state.Pages[0]->Add(Spelled(spelling));
    state.Pages[0]->Add(Lib("Wood"));
    SaveStateFile(HostPath("Quillmere.bin"), state);
    Open();
    EXPECT_EQ(2u, Grids.size());
    EXPECT_EQ(2, Repository->Count());
    EXPECT_EQ((std::vector<std::string>{Lib("GLASSWARE"), Lib("Wood")}), PageItems());
    EXPECT_EQ((std::vector<std::string>{"Glassware+", "Wood+"}), ListedLibraries(Form()->CheckListBox));
    // One click takes it off the page.
    ClickLibraryCheck("Glassware");
    EXPECT_EQ(std::vector<std::string>{Lib("Wood")}, PageItems());
    ExpectGridsAndChecksFollowThePage();
    End(TEnding::CloseYes);
    TSavedState saved = LoadStateFile(HostPath("Quillmere.bin"));
    ASSERT_EQ(1u, saved.Pages.size());
    ASSERT_EQ(1, saved.Pages[0]->Count());
    EXPECT_EQ(Lib("Wood"), saved.Pages[0]->Strings(0));
}

}  // namespace
