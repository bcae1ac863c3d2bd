// The state file "Quillmere.bin" on real files, against fixtures built from
// its record layout byte by byte.
#include "tests/common/FileBytes.h"
#include "tests/common/TempFolder.h"
#include "ui/main/SavedState.h"

#include "rtl/FolderTools.h"
#include "rtl/Streams.h"
#include "tests/common/OpenByOther.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::string Int32(int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    return {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
}

// A page record: length byte, 32 name bytes (zero after the name), item text
// length and the items each ending with CR LF.
std::string PageRecord(const std::string& name, const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += item + "\r\n";
    return char(name.size()) + name + std::string(32 - name.size(), '\0') + Int32(int32_t(text.size())) + text;
}

std::string SearchRoot(const std::string& root)
{
    return Int32(int32_t(root.size())) + root;
}

const std::vector<std::string> WoodItems = {"C:\\Libs\\Wood.mlb", "C:\\Libs\\Stone.mlb"};
const std::vector<std::string> MetalItems = {"D:\\Metal\\Chrome.mlb"};
const std::string Root = "C:\\Images\\";
const std::vector<std::string> Recent = {"C:\\Libs", "D:\\Metal"};

// Two pages, one search folder and two recent folders, as SaveState writes them.
const std::string TwoPagesFile = Int32(2) + PageRecord("Page 1", WoodItems) + PageRecord("Metals", MetalItems) +
                                 Int32(1) + SearchRoot(Root) + "C:\\Libs\r\nD:\\Metal\r\n";
const size_t FirstPageEnd = 4 + 37 + 37;
const size_t SecondPageEnd = FirstPageEnd + 37 + 21;
const size_t RootEnd = SecondPageEnd + 4 + 4 + Root.size();

std::unique_ptr<TLibPage> MakePage(const std::string& name, const std::vector<std::string>& items)
{
    auto page = std::make_unique<TLibPage>();
    page->FName = name;
    for (const auto& item : items)
        page->Add(item);
    return page;
}

std::vector<std::string> ItemsOf(const TLibPage& page)
{
    std::vector<std::string> items;
    for (int i = 0; i < page.Count(); ++i)
        items.push_back(page.Strings(i));
    return items;
}

class StateFile : public testing::Test {
protected:
    std::string Path() { return Folder.Path("Quillmere.bin"); }

    TSavedState LoadBytes(const std::string& bytes)
    {
        WriteFileBytes(Path(), bytes);
        return LoadStateFile(Path());
    }

    TTempFolder Folder;
};

void ExpectEmpty(const TSavedState& state)
{
    EXPECT_TRUE(state.Pages.empty());
    EXPECT_TRUE(state.SearchRoots.empty());
    EXPECT_TRUE(state.RecentFolders.empty());
}

TEST(StateFilePath, LiesInTheHostFolder)
{
    ExeFolder = "C:\\trueSpace\\";
    EXPECT_EQ(StateFilePath(), "C:\\trueSpace\\Quillmere.bin");
}

TEST_F(StateFile, MissingFileLoadsNothing)
{
    ExpectEmpty(LoadStateFile(Path()));
}

TEST_F(StateFile, EmptyFileLoadsNothing)
{
    ExpectEmpty(LoadBytes(""));
}

TEST_F(StateFile, NoPagesAndNothingMoreLoadsNothing)
{
    ExpectEmpty(LoadBytes(Int32(0)));
}

TEST_F(StateFile, TwoPagesLoadInTabOrder)
{
    TSavedState state = LoadBytes(TwoPagesFile);
    ASSERT_EQ(state.Pages.size(), 2u);
    EXPECT_EQ(state.Pages[0]->FName.Str(), "Page 1");
    EXPECT_EQ(ItemsOf(*state.Pages[0]), WoodItems);
    EXPECT_EQ(state.Pages[1]->FName.Str(), "Metals");
    EXPECT_EQ(ItemsOf(*state.Pages[1]), MetalItems);
    EXPECT_EQ(state.SearchRoots, std::vector<std::string>{Root});
    EXPECT_EQ(state.RecentFolders, Recent);
}

TEST_F(StateFile, TwoPagesWrittenAsTheExactBytes)
{
    TSavedState state;
    state.Pages.push_back(MakePage("Page 1", WoodItems));
    state.Pages.push_back(MakePage("Metals", MetalItems));
    state.SearchRoots = {Root};
    state.RecentFolders = Recent;
    SaveStateFile(Path(), state);
    EXPECT_EQ(ReadFileBytes(Path()), TwoPagesFile);
}

TEST_F(StateFile, NothingWrittenAsTwoZeroCounts)
{
    SaveStateFile(Path(), TSavedState());
    EXPECT_EQ(ReadFileBytes(Path()), Int32(0) + Int32(0));
}

TEST_F(StateFile, LongSearchFolderWrittenCutTo255Characters)
{
    std::string longRoot = "C:\\" + std::string(300, 'r') + "\\";
    SaveStateFile(Path(), {}, {longRoot}, {});
    EXPECT_EQ(ReadFileBytes(Path()), Int32(0) + Int32(1) + SearchRoot(longRoot.substr(0, 255)));
    EXPECT_EQ(LoadStateFile(Path()).SearchRoots, std::vector<std::string>{longRoot.substr(0, 255)});
}

struct TCutCase {
    size_t Length;  // bytes of TwoPagesFile kept
    size_t Pages;
    size_t Roots;
    std::vector<std::string> RecentFolders;
};

class StateFileCut : public StateFile, public testing::WithParamInterface<TCutCase> {};

TEST_P(StateFileCut, KeepsWhatPrecedesTheDamage)
{
    const TCutCase& cut = GetParam();
    TSavedState state = LoadBytes(TwoPagesFile.substr(0, cut.Length));
    EXPECT_EQ(state.Pages.size(), cut.Pages);
    EXPECT_EQ(state.SearchRoots.size(), cut.Roots);
    EXPECT_EQ(state.RecentFolders, cut.RecentFolders);
    if (!state.Pages.empty()) {
        EXPECT_EQ(ItemsOf(*state.Pages[0]), WoodItems);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, StateFileCut,
    testing::Values(TCutCase{2, 0, 0, {}},                      // inside N
                    TCutCase{4 + 20, 0, 0, {}},                 // inside the first name
                    TCutCase{4 + 35, 0, 0, {}},                 // inside the first text length
                    TCutCase{FirstPageEnd, 1, 0, {}},           // the second page missing
                    TCutCase{FirstPageEnd + 36, 1, 0, {}},      // inside the second text length
                    TCutCase{SecondPageEnd - 5, 2, 0, {}},      // the second page's text cut short
                    TCutCase{SecondPageEnd + 3, 2, 0, {}},      // inside M
                    TCutCase{SecondPageEnd + 6, 2, 0, {}},      // inside K
                    TCutCase{RootEnd - 2, 2, 0, {}},            // inside the folder's characters
                    TCutCase{RootEnd, 2, 1, {}},                // no recent folders
                    TCutCase{RootEnd + 5, 2, 1, {"C:\\Li"}}));  // the first recent folder cut

TEST_F(StateFile, CutPageTextKeepsWhatCouldBeRead)
{
    TSavedState state = LoadBytes(TwoPagesFile.substr(0, SecondPageEnd - 10));
    ASSERT_EQ(state.Pages.size(), 2u);
    EXPECT_EQ(ItemsOf(*state.Pages[1]), std::vector<std::string>{"D:\\Metal\\Ch"});
}

TEST_F(StateFile, SearchFolderLongerThan255EndsTheLoad)
{
    std::string bytes = Int32(1) + PageRecord("Page 1", WoodItems) + Int32(2) + SearchRoot(Root) + Int32(256) +
                        std::string(256, 'x') + "C:\\Libs\r\n";
    TSavedState state = LoadBytes(bytes);
    EXPECT_EQ(state.Pages.size(), 1u);
    EXPECT_EQ(state.SearchRoots, std::vector<std::string>{Root});
    EXPECT_TRUE(state.RecentFolders.empty());
}

TEST_F(StateFile, DamagedPageRecordIsDroppedAndEndsTheLoad)
{
    std::string damaged = PageRecord("Metals", MetalItems);
    damaged[0] = 33;
    TSavedState state = LoadBytes(Int32(2) + PageRecord("Page 1", WoodItems) + damaged + Int32(1) + SearchRoot(Root));
    ASSERT_EQ(state.Pages.size(), 1u);
    EXPECT_EQ(state.Pages[0]->FName.Str(), "Page 1");
    EXPECT_TRUE(state.SearchRoots.empty());
}

TEST_F(StateFile, SavingWhatWasLoadedGivesTheSameBytes)
{
    // A renamed page keeps the remnants of its longer old name in the record.
    std::string renamed = PageRecord("Marble and granite", WoodItems);
    renamed.replace(0, 6, "\x5Stone");
    std::string bytes = Int32(1) + renamed + Int32(1) + SearchRoot(Root) + "C:\\Libs\r\n";
    TSavedState state = LoadBytes(bytes);
    ASSERT_EQ(state.Pages.size(), 1u);
    EXPECT_EQ(state.Pages[0]->FName.Str(), "Stone");
    SaveStateFile(Path(), state);
    EXPECT_EQ(ReadFileBytes(Path()), bytes);
}

TEST_F(StateFile, NegativeCountEndsTheLoad)
{
    TSavedState state = LoadBytes(Int32(-1) + "C:\\Libs\r\n");
    ExpectEmpty(state);
}

TEST_F(StateFile, HugeCountsReadOnlyWhatTheFileHolds)
{
    TSavedState state = LoadBytes(Int32(INT32_MAX) + PageRecord("Page 1", WoodItems));
    EXPECT_EQ(state.Pages.size(), 1u);
    state = LoadBytes(Int32(0) + Int32(INT32_MAX) + SearchRoot(Root));
    EXPECT_EQ(state.SearchRoots, std::vector<std::string>{Root});
}

TEST_F(StateFile, RecentFoldersSplitAtAnyLineBreak)
{
    TSavedState state = LoadBytes(Int32(0) + Int32(0) + "A\nB\rC\r\n\r\nD");
    EXPECT_EQ(state.RecentFolders, (std::vector<std::string>{"A", "B", "C", "", "D"}));
}

TEST_F(StateFile, UncreatableFileIsSkippedSilently)
{
    std::string path = Folder.Path("Missing\\Quillmere.bin");
    EXPECT_NO_THROW(SaveStateFile(path, {}, {Root}, Recent));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(StateFile, FileHeldOpenByAnotherProgramStaysByteForByte)
{
    WriteFileBytes(Path(), TwoPagesFile);
    TSavedState state;
    state.Pages.push_back(MakePage("Other", MetalItems));
    state.RecentFolders = Recent;
    {
        TOpenByOther viewer(Path());
        ASSERT_TRUE(viewer.Valid());
        EXPECT_NO_THROW(SaveStateFile(Path(), state));
    }
    EXPECT_EQ(ReadFileBytes(Path()), TwoPagesFile);
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"Quillmere.bin"});  // no temporary left behind

    SaveStateFile(Path(), state);
    EXPECT_EQ(ReadFileBytes(Path()), Int32(1) + PageRecord("Other", MetalItems) + Int32(0) + "C:\\Libs\r\nD:\\Metal\r\n");
}

// Under Wine a Unix link to /dev/full stands for a full disk: every write to
// it fails. The link is made and removed by the system's ln and rm, which Wine
// starts without a handle to wait on, so the link itself is watched.
class TFullDiskFile {
public:
    TFullDiskFile(const TTempFolder& folder, const std::string& name) : FPath(folder.Path(name))
    {
        using TUnixFileName = char*(CDECL*)(const WCHAR*);
        auto unixFileName = reinterpret_cast<TUnixFileName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        if (!unixFileName)
            return;
        const std::string folderPath = folder.Path();
        std::wstring wideFolder(folderPath.begin(), folderPath.end());
        char* unixFolder = unixFileName(wideFolder.c_str());
        if (!unixFolder)
            return;
        FUnixPath = std::string(unixFolder) + "/" + name;
        HeapFree(GetProcessHeap(), 0, unixFolder);
        FMade = Start("Z:\\bin\\ln", "ln -s /dev/full \"" + FUnixPath + "\"") && AwaitExists(true);
    }
    ~TFullDiskFile()
    {
        if (!FUnixPath.empty() && Start("Z:\\bin\\rm", "rm -f \"" + FUnixPath + "\""))
            AwaitExists(false);
    }
    bool Made() const { return FMade; }

private:
    static bool Start(const char* program, std::string command)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        return CreateProcessA(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process) != 0;
    }

    // The attributes of a link to a device are not reported; opening it works.
    bool Exists() const
    {
        HANDLE file = CreateFileA(FPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
        return true;
    }

    bool AwaitExists(bool wanted) const
    {
        for (int i = 0; i < 200; ++i) {
            if (Exists() == wanted)
                return true;
            Sleep(10);
        }
        return false;
    }

    std::string FPath;
    std::string FUnixPath;
    bool FMade = false;
};

TEST_F(StateFile, DiskFullWhileWritingIsRaisedAndLeavesTheOldFile)
{
    WriteFileBytes(Path(), TwoPagesFile);
    // The temporary file that the save writes first, beside the state file.
    TFullDiskFile temporary(Folder, "~1.tmp");
    if (!temporary.Made())
        GTEST_SKIP() << "a full disk is simulated under Wine only";
    TSavedState state;
    state.Pages.push_back(MakePage("Other", MetalItems));
    state.RecentFolders = Recent;
    EXPECT_THROW(SaveStateFile(Path(), state), EWriteError);
    EXPECT_EQ(ReadFileBytes(Path()), TwoPagesFile);
}

}  // namespace
