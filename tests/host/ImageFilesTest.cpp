// Finding image files: the texture folder line of Truespac.cfg, and the order
// of places on a real folder tree.
#include "host/ImageFiles.h"
#include "HostTestSupport.h"

#include <filesystem>
#include <vector>

namespace {

using TFolders = std::vector<std::string>;

class ImageFilesTest : public THostTest {
protected:
    // A folder inside the host folder, with the trailing separator the configuration file would give.
    std::string Folder(const std::string& relative)
    {
        std::filesystem::create_directories(HostFolder.NativeName(relative));
        return HostFolder.NativeName(relative) + char(std::filesystem::path::preferred_separator);
    }

    void WriteConfig(const std::string& content) { HostFolder.Write("Truespac.cfg", content); }

    TFolders LoadedDirs()
    {
        LoadTextureDirs();
        EXPECT_TRUE(TextureDirs.has_value());
        return TextureDirs.value_or(TFolders{});
    }
};

struct TConfigCase {
    const char* Content;
    TFolders Dirs;
};

const TConfigCase ConfigCases[] = {
    {"TextureDir C:\\a\\;D:\\b\\\r\n", {"C:\\a\\", "D:\\b\\"}},
    {"TextureDir=C:\\a\\;", {"C:\\a\\", ""}},
    {"TextureDir C:\\a\\; D:\\b\\", {"C:\\a\\", " D:\\b\\"}},
    {"TextureDir C:\\a\\;;D:\\b\\\n", {"C:\\a\\", "", "D:\\b\\"}},
    {"TextureDirs C:\\a\\", {" C:\\a\\"}},
    {"TextureDir", {""}},
    {"[Paths]\r\nObjectDir C:\\obj\r\nTextureDir X:\\one\\\r\nTextureDir Y:\\two\\\r\n", {"X:\\one\\"}},
    {"ObjectDir C:\\obj\rTextureDir X:\\cr\\\r", {"X:\\cr\\"}},
    {"texturedir C:\\a\\\n", {}},
    {"  TextureDir C:\\a\\\n", {}},
    {"ObjectDir C:\\obj\n", {}},
    {"", {}},
};

TEST_F(ImageFilesTest, TextureFolderLineOfTheConfigurationFile)
{
    for (const TConfigCase& c : ConfigCases) {
        SCOPED_TRACE(c.Content);
        WriteConfig(c.Content);
        EXPECT_EQ(LoadedDirs(), c.Dirs);
    }
}

TEST_F(ImageFilesTest, MissingOrUnreadableConfigurationGivesNoFoldersWithoutRaising)
{
    EXPECT_EQ(LoadedDirs(), TFolders{});
    std::filesystem::create_directories(HostFolder.NativeName("Truespac.cfg"));  // a folder cannot be read as text
    EXPECT_EQ(LoadedDirs(), TFolders{});
}

TEST_F(ImageFilesTest, FoldersAreLoadedOnceEvenWhenEmpty)
{
    std::string name = "stone.bmp";
    EXPECT_FALSE(ResolveImageFile(name));
    ASSERT_TRUE(TextureDirs.has_value());
    EXPECT_TRUE(TextureDirs->empty());

    const std::string lib = Folder("lib");
    HostFolder.Write("lib/stone.bmp");
    WriteConfig("TextureDir " + lib + "\n");
    name = "stone.bmp";
    EXPECT_FALSE(ResolveImageFile(name));
    EXPECT_TRUE(TextureDirs->empty());
}

TEST_F(ImageFilesTest, PlacesAreTriedInOrder)
{
    const std::string lib1 = Folder("lib1"), lib2 = Folder("lib2");
    WriteConfig("TextureDir " + lib1 + ";" + lib2 + "\r\n");
    const TFolders places = {HostFolder.NativeName(), Folder("textures"), Folder("bumps"), Folder("envirmnt"), lib1, lib2};
    for (const std::string& place : places)
        HostFolder.Write(place.substr(HostFolder.NativeName().size()) + "granite.bmp");

    std::vector<std::string> asked;
    MissingImageHandler = [&](std::string& name) {
        asked.push_back(name);
        return false;
    };
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        std::string name = "Q:\\Old Textures\\granite.bmp";
        ASSERT_TRUE(ResolveImageFile(name));
        EXPECT_EQ(OnDisk(name), OnDisk(place + "granite.bmp"));
        EXPECT_TRUE(asked.empty());
        std::filesystem::remove(OnDisk(name));
    }
    std::string name = "Q:\\Old Textures\\granite.bmp";
    EXPECT_FALSE(ResolveImageFile(name));
    EXPECT_EQ(asked, TFolders{"granite.bmp"});
    EXPECT_EQ(name, "granite.bmp");
}

TEST_F(ImageFilesTest, ConfiguredFolderWithoutTrailingSeparatorDoesNotMatch)
{
    const std::string lib = Folder("lib");
    HostFolder.Write("lib/marble.bmp");
    WriteConfig("TextureDir " + lib.substr(0, lib.size() - 1) + "\n");
    std::string name = "marble.bmp";
    EXPECT_FALSE(ResolveImageFile(name));
}

TEST_F(ImageFilesTest, ExistingNameIsKeptEvenWhenRelative)
{
    const std::string work = Folder("work");
    HostFolder.Write("work/rel.bmp");
    HostFolder.Write("textures/rel.bmp");
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(work);
    std::string name = "rel.bmp";
    const bool found = ResolveImageFile(name);
    std::filesystem::current_path(saved);
    EXPECT_TRUE(found);
    EXPECT_EQ(name, "rel.bmp");
}

TEST_F(ImageFilesTest, HandlerFindsWhatTheFixedPlacesMiss)
{
    const std::string elsewhere = HostFolder.Write("found/elsewhere/wood.bmp");
    MissingImageHandler = [&](std::string& name) {
        EXPECT_EQ(name, "wood.bmp");
        name = elsewhere;
        return true;
    };
    std::string name = "C:\\Libs\\wood.bmp";
    EXPECT_TRUE(ResolveImageFile(name));
    EXPECT_EQ(name, elsewhere);
}

TEST_F(ImageFilesTest, EmptyNamesAreNeverSearchedFor)
{
    int calls = 0;
    MissingImageHandler = [&](std::string&) { return ++calls, true; };
    for (std::string name : {"", "C:\\Libs\\"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ResolveImageFile(name));
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(ImageFilesTest, WithoutHandlerAnUnfoundNameBecomesItsBareName)
{
    std::string name = "C:\\Libs\\wood.bmp";
    EXPECT_FALSE(ResolveImageFile(name));
    EXPECT_EQ(name, "wood.bmp");
}

}  // namespace
