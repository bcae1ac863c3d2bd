// The demo folder's own content as the host stand-in keeps it at its start:
// written into a folder that has none, left alone where it names the folder
// or where the folder is someone else's host folder, and moved along with
// the paths that name the folder when the folder was copied elsewhere, the
// original left byte for byte as it was. Folders are named as the host sees
// them under Wine, on drive Z:.
#include "hostsim/DemoFolder.h"

#include "library/LibPage.h"
#include "rtl/Platform.h"
#include "tests/common/FileBytes.h"
#include "tests/common/TempFolder.h"
#include "ui/main/IniText.h"
#include "ui/main/SavedState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file)
{
    return ReadFileBytes(file.string());
}

void WriteText(const fs::path& file, const std::string& text)
{
    WriteFileBytes(file.string(), text);
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = Text(entry.path());
    return files;
}

std::vector<std::string> Items(const TLibPage& page)
{
    std::vector<std::string> items;
    for (int i = 0; i < page.Count(); ++i)
        items.push_back(page.Strings(i));
    return items;
}

class DemoFolderTest : public testing::Test {
protected:
    // A folder of the temporary folder, made, as the host names it.
    std::string HostFolder(const std::string& name)
    {
        fs::create_directories(Work.Native(name));
        return Platform::FullPath(Work.Path(name));
    }
    fs::path File(const std::string& folder, const std::string& name) const { return Work.Native(folder) / name; }
    // A demo folder made by the build: two libraries and its own content.
    std::string BuiltDemo(const std::string& name)
    {
        std::string host = HostFolder(name);
        WriteText(File(name, "Stones.mlb"), "stones");
        WriteText(File(name, "Woods.mlb"), "woods");
        WriteDemoFolder(Work.Path(name), host);
        return host;
    }

    TTempFolder Work;
};

struct TMoveCase {
    const char* Path;
    const char* Moved;
};

TEST(DemoFolderPaths, OnlyPathsIntoTheFolderMove)
{
    const TMoveCase cases[] = {
        {"Z:\\demo\\host", "Z:\\copy"},                      // the folder itself
        {"Z:\\demo\\host\\", "Z:\\copy\\"},                  // with its backslash
        {"Z:\\demo\\host\\Woods.mlb", "Z:\\copy\\Woods.mlb"},
        {"z:\\DEMO\\Host\\maps\\x.bmp", "Z:\\copy\\maps\\x.bmp"},  // another letter case
        {"Z:\\demo\\hostess\\Woods.mlb", "Z:\\demo\\hostess\\Woods.mlb"},  // a sibling that shares the start
        {"Z:\\demo\\Woods.mlb", "Z:\\demo\\Woods.mlb"},
        {"C:\\demo\\host\\Woods.mlb", "C:\\demo\\host\\Woods.mlb"},
        {"Woods.mlb", "Woods.mlb"},
        {"", ""},
    };
    for (const TMoveCase& c : cases)
        EXPECT_EQ(c.Moved, MovedPath(c.Path, "Z:\\demo\\host", "Z:\\copy")) << c.Path;
}

TEST_F(DemoFolderTest, TheBuildsContentNamesTheFolderAndIsLeftAloneThere)
{
    std::string host = BuiltDemo("host");
    EXPECT_NE(std::string::npos, Text(File("host", "Truespac.cfg")).find("TextureDir " + host + "\\maps\\;"));
    TSavedState state = LoadStateFile(File("host", "Quillmere.bin").string());
    ASSERT_EQ(1u, state.Pages.size());
    EXPECT_EQ((std::vector<std::string>{host + "\\Stones.mlb", host + "\\Woods.mlb"}), Items(*state.Pages[0]));
    EXPECT_EQ(host, TIniText(Text(File("host", "hostsim.ini"))).Value("Demo", "Folder"));

    auto before = Contents(Work.Native("host"));
    EXPECT_EQ(TDemoFolderChange::None, PrepareDemoFolder(host));
    EXPECT_EQ(TDemoFolderChange::None, PrepareDemoFolder(host + "\\"));
    EXPECT_EQ(before, Contents(Work.Native("host")));
}

TEST_F(DemoFolderTest, AUsedDemoCopiedElsewhereNamesItsOwnFilesAndTheOriginalStaysAsItWas)
{
    std::string original = BuiltDemo("original");
    // Used: another page, a search folder, recent folders and the library
    // folder, in the demo folder and outside it.
    TSavedState state = LoadStateFile(File("original", "Quillmere.bin").string());
    auto page = std::make_unique<TLibPage>();
    page->FName = "Mine";
    page->Add(original + "\\Woods.mlb");
    page->Add("Z:\\elsewhere\\Metals.mlb");
    state.Pages.push_back(std::move(page));
    state.SearchRoots = {original + "\\maps\\deep\\", "Z:\\textures\\"};
    state.RecentFolders = {original, "Z:\\elsewhere"};
    SaveStateFile(File("original", "Quillmere.bin").string(), state);
    const std::string settings = "[Other]\r\nFolder=" + original + "\r\n[Quillmere]\r\nWindow=2\r\nFolder=" +
                                 original + "\\\r\nTabIndex=1\r\n";
    WriteText(File("original", "Wendlecroft.ini"), settings);
    std::string config = Text(File("original", "Truespac.cfg")) + "ObjectDir " + original + "\\objects\\;Z:\\obj\r\n";
    WriteText(File("original", "Truespac.cfg"), config);
    const auto originalFiles = Contents(Work.Native("original"));

    fs::copy(Work.Native("original"), Work.Native("copy"), fs::copy_options::recursive);
    const std::string copy = Platform::FullPath(Work.Path("copy"));
    EXPECT_EQ(TDemoFolderChange::Moved, PrepareDemoFolder(copy));

    EXPECT_EQ(originalFiles, Contents(Work.Native("original")));
    TSavedState moved = LoadStateFile(File("copy", "Quillmere.bin").string());
    ASSERT_EQ(2u, moved.Pages.size());
    EXPECT_EQ((std::vector<std::string>{copy + "\\Stones.mlb", copy + "\\Woods.mlb"}), Items(*moved.Pages[0]));
    EXPECT_EQ((std::vector<std::string>{copy + "\\Woods.mlb", "Z:\\elsewhere\\Metals.mlb"}), Items(*moved.Pages[1]));
    EXPECT_EQ("Mine", std::string(moved.Pages[1]->FName.Str()));
    EXPECT_EQ((std::vector<std::string>{copy + "\\maps\\deep\\", "Z:\\textures\\"}), moved.SearchRoots);
    EXPECT_EQ((std::vector<std::string>{copy, "Z:\\elsewhere"}), moved.RecentFolders);
    // Only the library folder of the librarian's section moves; every other byte stays.
    EXPECT_EQ("[Other]\r\nFolder=" + original + "\r\n[Quillmere]\r\nWindow=2\r\nFolder=" + copy +
                  "\\\r\nTabIndex=1\r\n",
              Text(File("copy", "Wendlecroft.ini")));
    std::string movedConfig = Text(File("copy", "Truespac.cfg"));
    EXPECT_NE(std::string::npos,
              movedConfig.find("\r\nTextureDir " + copy + "\\maps\\;" + copy + "\\patterns\\\r\nSceneDir " + copy +
                               "\\scenes\\\r\n"));
    EXPECT_NE(std::string::npos, movedConfig.find("\r\nObjectDir " + copy + "\\objects\\;Z:\\obj\r\n"));
    EXPECT_EQ(std::string::npos, movedConfig.find(original));
    EXPECT_EQ(copy, TIniText(Text(File("copy", "hostsim.ini"))).Value("Demo", "Folder"));

    // Started there again, the copy is left as it is.
    auto copyFiles = Contents(Work.Native("copy"));
    EXPECT_EQ(TDemoFolderChange::None, PrepareDemoFolder(copy));
    EXPECT_EQ(copyFiles, Contents(Work.Native("copy")));
}

TEST_F(DemoFolderTest, AFolderWithoutContentGetsItAndKeepsAStateFileAlreadyThere)
{
    std::string host = HostFolder("fresh");
    WriteText(File("fresh", "Glass.mlb"), "glass");
    EXPECT_EQ(TDemoFolderChange::Written, PrepareDemoFolder(host));
    EXPECT_EQ(TrueSpaceConfig(host), Text(File("fresh", "Truespac.cfg")));
    TSavedState state = LoadStateFile(File("fresh", "Quillmere.bin").string());
    ASSERT_EQ(1u, state.Pages.size());
    EXPECT_EQ(std::vector<std::string>{host + "\\Glass.mlb"}, Items(*state.Pages[0]));

    std::string other = HostFolder("kept");
    WriteText(File("kept", "Quillmere.bin"), "the user's pages");
    EXPECT_EQ(TDemoFolderChange::Written, PrepareDemoFolder(other));
    EXPECT_EQ("the user's pages", Text(File("kept", "Quillmere.bin")));
    EXPECT_TRUE(fs::exists(File("kept", "Truespac.cfg")));
}

TEST_F(DemoFolderTest, AHostFolderOfSomeoneElsesIsLeftAlone)
{
    std::string host = HostFolder("trueSpace");
    WriteText(File("trueSpace", "Truespac.cfg"), "TextureDir C:\\tS\\textures\\\r\n");
    WriteText(File("trueSpace", "Quillmere.bin"), "pages");
    auto before = Contents(Work.Native("trueSpace"));
    EXPECT_EQ(TDemoFolderChange::None, PrepareDemoFolder(host));
    EXPECT_EQ(before, Contents(Work.Native("trueSpace")));
}

}  // namespace
