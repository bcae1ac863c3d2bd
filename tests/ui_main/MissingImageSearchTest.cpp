// The search for a material's missing image as a user meets it: a left click
// applies a material whose texture is found in none of the fixed places, the
// questions are answered through the message hook and the folder dialog in
// its own modal loop or through the modal hook; what the host received shows
// what was found.
#include "tests/common/UserInput.h"
#include "tests/ui_main/MenuFixture.h"

#include "hostsim/HostControl.h"
#include "library/Repository.h"
#include "rtl/FolderTools.h"
#include "ui/main/BrowseForm.h"
#include "ui/main/SavedState.h"

#include <deque>

namespace {

std::string CannotLocate(const std::string& name)
{
    return "Cannot locate the file: \"" + name + "\".\r\rDo you want Quillmere to search for this file?";
}

std::string CouldNotFind(const std::string& name)
{
    return "Could not find the file: \"" + name + "\".\r\rTry a new search?";
}

class SearchTest : public MenuTest {
protected:
    void TearDown() override
    {
        TForm::SetModalHook(nullptr);
        MenuTest::TearDown();
    }
    // A library whose materials each name one texture by a folder that is
    // gone; opened on the page.
    TMatGrid* OpenTextures(const std::vector<std::string>& names)
    {
        std::vector<TImageMaterial> materials;
        for (const std::string& name : names)
            materials.push_back({"M " + name, "D:\\gone\\" + name, "", ""});
        WriteImageLibrary("Lost", materials);
        Open();
        ClickLibraryCheck("Lost");
        PumpMessages(30);
        return GridOf("Lost");
    }
    // A file below the host folder, with its folders; its full path.
    std::string Place(const std::string& relative)
    {
        std::string path = HostPath(relative);
        for (size_t at = path.find('\\', Folder.size() + 1); at != std::string::npos; at = path.find('\\', at + 1))
            CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
        WriteFileBytes(path, "image");
        return path;
    }
    // The folder dialog answered by the modal hook: each answer a folder to
    // select, or empty for Cancel.
    void AnswerBrowsing(std::deque<std::string> answers)
    {
        BrowseAnswers = std::move(answers);
        TForm::SetModalHook([this](TForm& form) {
            auto& browse = dynamic_cast<TBrowseForm&>(form);
            Browsed.push_back(browse.DialogCaption + " | " + browse.FileMask);
            if (BrowseAnswers.empty() || BrowseAnswers.front().empty()) {
                if (!BrowseAnswers.empty())
                    BrowseAnswers.pop_front();
                return int(mrCancel);
            }
            browse.SelectedFolder = BrowseAnswers.front();
            BrowseAnswers.pop_front();
            return int(mrOk);
        });
    }
    // A left click on a material: applying it resolves its texture.
    std::string Apply(TMatGrid* grid, int index)
    {
        SendClick(grid->ClientToScreen(CellCentre(grid, index)));
        PumpMessages(60);
        HsimMaterial active{};
        hsim_ReadMaterial(hsim_GetActive(), &active);
        return active.TextureFile;
    }
    static std::string Browsing(const std::string& name)
    {
        return "Select start folder for search (" + name + ") | " + name;
    }

    std::deque<std::string> BrowseAnswers;
    std::vector<std::string> Browsed;
};

TEST_F(SearchTest, AFileInTheSecondSearchFolderIsTakenWithoutAQuestion)
{
    TMatGrid* grid = OpenTextures({"stone.bmp"});
    std::string first = Place("first\\other.bmp"), second = Place("second\\stone.bmp");
    SearchRoots = {HostPath("first\\"), HostPath("second\\")};
    AnswerBrowsing({});
    EXPECT_EQ(second, Apply(grid, 0));
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(Browsed.empty());
    EXPECT_EQ(2u, SearchRoots.size());
    EXPECT_EQ("D:\\gone\\stone.bmp", grid->FLibrary->Items(0)->FData.Texture.FileName) << "the library keeps its name";
}

TEST_F(SearchTest, AFileTwoLevelsDownIsFoundAndItsFolderServesTheNextMissingFile)
{
    TMatGrid* grid = OpenTextures({"stone.bmp", "bark.jpg"});
    std::string stone = Place("tree\\a\\b\\stone.bmp"), bark = Place("tree\\a\\b\\bark.jpg");
    Place("tree\\c\\bark.jpg");
    // The real folder dialog in its own modal loop: the start folder chosen
    // in it, then Select by Enter.
    std::string caption;
    DuringTheWait([&] {
        WaitForFocus(BrowseForm);
        caption = WindowCaption(BrowseForm->Handle());
        BrowseForm->DirectoryListBox->SetDirectory(HostPath("tree"));
        Answer(BrowseForm, VK_RETURN);
    });
    EXPECT_EQ(stone, Apply(grid, 0));
    EXPECT_EQ(std::vector<std::string>{CannotLocate("stone.bmp")}, Questions);
    EXPECT_EQ("Select start folder for search (stone.bmp)", caption);
    EXPECT_EQ("stone.bmp", BrowseForm->FileMask);
    ASSERT_EQ(std::vector<std::string>{HostPath("tree\\a\\b\\")}, SearchRoots);
    EXPECT_EQ(0, THourglass::Depth());

    Questions.clear();
    AnswerBrowsing({});
    EXPECT_EQ(bark, Apply(grid, 1));
    EXPECT_TRUE(Questions.empty());
    EXPECT_TRUE(Browsed.empty());
    Close();
    EXPECT_EQ(std::vector<std::string>{HostPath("tree\\a\\b\\")}, LoadStateFile(StateFilePath()).SearchRoots);
}

TEST_F(SearchTest, TheLastMaterialOfALongLibraryStaysInViewThroughItsSearch)
{
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i)
        names.push_back("t" + std::to_string(i) + ".bmp");
    TMatGrid* grid = OpenTextures(names);
    RightClickCell(grid, 0);  // the focus for the wheel, and nothing applied
    WheelToTheEnd();
    const int end = Form()->Scroller->Position();
    ASSERT_EQ(EndOfPage(), end);
    std::string found = Place("maps\\t2999.bmp");
    DuringTheWait([&] {
        WaitForFocus(BrowseForm);
        BrowseForm->DirectoryListBox->SetDirectory(HostPath("maps"));
        Answer(BrowseForm, VK_RETURN);
    });
    EXPECT_EQ(found, Apply(grid, 2999));
    EXPECT_EQ(std::vector<std::string>{CannotLocate("t2999.bmp")}, Questions);
    EXPECT_EQ(end, Form()->Scroller->Position());
    EXPECT_TRUE(ThumbnailOnScreen(grid, 2999));
    EXPECT_EQ(grid->FLibrary->Items(2999), ActiveMaterial);
}

TEST_F(SearchTest, ADriveRootStartsTheSearchWithOneBackslash)
{
    std::string name = "qm_root_" + std::to_string(GetCurrentProcessId()) + ".bmp";
    std::string path = "C:\\" + name;
    WriteFileBytes(path, "image");
    TMatGrid* grid = OpenTextures({name});
    AnswerBrowsing({"C:\\"});
    std::string found = Apply(grid, 0);
    DeleteFileA(path.c_str());
    EXPECT_EQ(path, found);
    EXPECT_EQ(std::vector<std::string>{"C:\\"}, SearchRoots);
    EXPECT_EQ(std::vector<std::string>{Browsing(name)}, Browsed);
}

TEST_F(SearchTest, TheStartFoldersOwnFileWinsAndHiddenOrSystemFoldersAreNotSearched)
{
    TMatGrid* grid = OpenTextures({"x.bmp", "h.bmp"});
    std::string own = Place("tree\\x.bmp");
    Place("tree\\sub\\x.bmp");
    // The start folder without its backslash gets one.
    AnswerBrowsing({HostPath("tree")});
    EXPECT_EQ(own, Apply(grid, 0));
    EXPECT_EQ(std::vector<std::string>{HostPath("tree\\")}, SearchRoots);

    std::string hidden = Place("tree\\hidden\\h.bmp");
    Place("tree\\system\\h.bmp");
    ASSERT_TRUE(SetFileAttributesA(HostPath("tree\\hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA(HostPath("tree\\system").c_str(), FILE_ATTRIBUTE_SYSTEM));
    Questions.clear();
    Browsed.clear();
    // Nothing below the tree; the next try starts inside the hidden folder,
    // whose own file is then found.
    AnswerBrowsing({HostPath("tree\\"), HostPath("tree\\hidden\\")});
    EXPECT_EQ(hidden, Apply(grid, 1));
    EXPECT_EQ((std::vector<std::string>{CannotLocate("h.bmp"), CouldNotFind("h.bmp")}), Questions);
    EXPECT_EQ((std::vector<std::string>{Browsing("h.bmp"), Browsing("h.bmp")}), Browsed);
    EXPECT_EQ((std::vector<std::string>{HostPath("tree\\"), HostPath("tree\\hidden\\")}), SearchRoots);
    SetFileAttributesA(HostPath("tree\\hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(HostPath("tree\\system").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SearchTest, EachWayOutLeavesTheImageMissingWithNoFurtherDialog)
{
    TMatGrid* grid = OpenTextures({"stone.bmp"});
    Place("tree\\sub\\other.bmp");
    struct TCase {
        const char* Name;
        std::deque<int> Answers;
        std::deque<std::string> Browsing;
        std::vector<std::string> Questions;
        size_t Browsed;
    };
    const TCase cases[] = {
        {"no search", {mrNo}, {}, {CannotLocate("stone.bmp")}, 0},
        {"the first question closed", {mrCancel}, {}, {CannotLocate("stone.bmp")}, 0},
        {"the dialog cancelled", {mrYes}, {""}, {CannotLocate("stone.bmp")}, 1},
        {"no new search", {mrYes, mrNo}, {HostPath("tree\\")}, {CannotLocate("stone.bmp"), CouldNotFind("stone.bmp")}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Questions.clear();
        Browsed.clear();
        Answers = c.Answers;
        AnswerBrowsing(c.Browsing);
        EXPECT_EQ("", Apply(grid, 0));
        EXPECT_EQ(c.Questions, Questions);
        EXPECT_EQ(c.Browsed, Browsed.size());
        EXPECT_TRUE(SearchRoots.empty());
        EXPECT_EQ(0, THourglass::Depth());
    }
}

// Links to folders, made as the file system allows: symbolic links where
// Windows grants them, else, under Wine, links of the system below it, which
// Wine reports as reparse points. They go when the object goes.
class TFolderLinks {
public:
    ~TFolderLinks()
    {
        for (const std::string& link : FLinks) {
            if (!RemoveDirectoryA(link.c_str()))
                RunUnix("/bin/rm \"" + UnixPath(link) + "\"");
            for (int i = 0; i < 200 && IsLink(link); ++i)
                Sleep(10);
        }
    }
    bool Make(const std::string& link, const std::string& target)
    {
        if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) || !IsLink(link)) {
            std::string from = UnixPath(target), to = UnixPath(link);
            if (from.empty() || to.empty() || !RunUnix("/bin/ln -s \"" + from + "\" \"" + to + "\""))
                return false;
        }
        FLinks.push_back(link);
        // Wine gives no handle to wait for a program of the system below it.
        for (int i = 0; i < 200 && !IsLink(link); ++i)
            Sleep(10);
        return IsLink(link);
    }

private:
    static bool IsLink(const std::string& path)
    {
        DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }
    // Wine's name of a path in the system below it; empty elsewhere.
    static std::string UnixPath(const std::string& path)
    {
        using TUnixName = char* (*)(const WCHAR*);
        auto unixName = reinterpret_cast<TUnixName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (!unixName)
            return "";
        std::wstring wide(path.begin(), path.end());
        char* name = unixName(wide.c_str());
        std::string result = name ? name : "";
        HeapFree(GetProcessHeap(), 0, name);
        return result;
    }
    // Wine starts programs of the system below it like its own.
    static bool RunUnix(std::string command)
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return false;
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return true;
    }
    std::vector<std::string> FLinks;
};

TEST_F(SearchTest, AFolderLinkBackIntoTheTreeEndsTheSearch)
{
    TMatGrid* grid = OpenTextures({"far.bmp"});
    Place("tree\\a\\b\\inside.bmp");
    Place("outside\\far.bmp");
    TFolderLinks links;
    if (!links.Make(HostPath("tree\\a\\b\\up"), HostPath("tree")) ||
        !links.Make(HostPath("tree\\a\\out"), HostPath("outside")))
        GTEST_SKIP() << "no folder links here";
    Answers = {mrYes, mrNo};
    AnswerBrowsing({HostPath("tree")});
    EXPECT_EQ("", Apply(grid, 0)) << "links are not followed, not even to a file outside";
    EXPECT_EQ((std::vector<std::string>{CannotLocate("far.bmp"), CouldNotFind("far.bmp")}), Questions);
}

}  // namespace
