// The folder-tree search of missing images and its index, on real trees.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/FolderTree.h"
#include "rtl/Platform.h"
#include "tests/common/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
namespace fs = std::filesystem;

class FolderTreeTest : public testing::Test {
protected:
    // Creates the file (and its folders) below the tree's root.
    void File(const std::string& relative)
    {
        fs::create_directories(Tree.Native(relative).parent_path());
        Tree.WriteFile(relative, {1, 2, 3});
    }
    std::string Root() const { return Tree.Path() + "\\"; }
    std::string Found(const std::string& name, const std::string& root)
    {
        std::string found;
        SearchFolderTree(name, root, found);
        return found;
    }
    // The search and the index agree on every name.
    void ExpectIndexAgrees(const std::vector<std::string>& names)
    {
        TFolderTreeIndex index(Root());
        for (const std::string& name : names) {
            std::string indexed;
            bool hit = index.Find(name, indexed);
            EXPECT_EQ(indexed, Found(name, Root())) << name;
            EXPECT_EQ(hit, !indexed.empty()) << name;
        }
    }
    // The first of two subfolders of folder in the order the file system lists them.
    std::string FirstListed(const std::string& folder, const std::string& a, const std::string& b)
    {
        for (const Platform::TFolderEntry& entry : Platform::ListFolderEntries(folder))
            if (entry.Name == a || entry.Name == b)
                return entry.Name;
        return "";
    }

    TTempFolder Tree;
};

TEST_F(FolderTreeTest, FolderOwnFileWinsOverItsSubfolders)
{
    File("sub/a.bmp");
    File("a.bmp");
    EXPECT_EQ(Found("a.bmp", Root()), Root() + "a.bmp");
    ExpectIndexAgrees({"a.bmp"});
}

TEST_F(FolderTreeTest, FileTwoLevelsDownComesWithItsFullPath)
{
    File("one/two/deep.tga");
    EXPECT_EQ(Found("deep.tga", Root()), Root() + "one\\two\\deep.tga");
    // A root without its backslash gets one, never two.
    EXPECT_EQ(Found("deep.tga", Tree.Path()), Root() + "one\\two\\deep.tga");
    ExpectIndexAgrees({"deep.tga", "two", "one"});
}

TEST_F(FolderTreeTest, EachSubfolderIsSearchedToItsFullDepthBeforeTheNext)
{
    fs::create_directories(Tree.Native("s1"));
    fs::create_directories(Tree.Native("s2"));
    std::string first = FirstListed(Root(), "s1", "s2");
    std::string second = first == "s1" ? "s2" : "s1";
    // The deep file of the first folder wins over the shallow one of the next.
    File(first + "/deep/deeper/x.jpg");
    File(second + "/x.jpg");
    EXPECT_EQ(Found("x.jpg", Root()), Root() + first + "\\deep\\deeper\\x.jpg");
    ExpectIndexAgrees({"x.jpg"});
}

TEST_F(FolderTreeTest, AFolderOfThatNameIsNoFile)
{
    fs::create_directories(Tree.Native("a.bmp"));
    File("later/a.bmp");
    EXPECT_EQ(Found("a.bmp", Root()), Root() + "later\\a.bmp");
    ExpectIndexAgrees({"a.bmp", "later"});
}

TEST_F(FolderTreeTest, NothingFoundGivesEmpty)
{
    File("sub/other.bmp");
    EXPECT_EQ(Found("a.bmp", Root()), "");
    EXPECT_EQ(Found("a.bmp", Tree.Path("no such folder") + "\\"), "");
    TFolderTreeIndex missingRoot(Tree.Path("no such folder"));
    std::string found = "stale";
    EXPECT_FALSE(missingRoot.Find("a.bmp", found));
    EXPECT_EQ(found, "");
}

#ifdef _WIN32
TEST_F(FolderTreeTest, HiddenAndSystemFoldersAreSkipped)
{
    File("hidden/h.bmp");
    File("system/s.bmp");
    File("plain/p.bmp");
    ASSERT_TRUE(SetFileAttributesA(Tree.Path("hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA(Tree.Path("system").c_str(), FILE_ATTRIBUTE_SYSTEM));
    EXPECT_EQ(Found("h.bmp", Root()), "");
    EXPECT_EQ(Found("s.bmp", Root()), "");
    EXPECT_EQ(Found("p.bmp", Root()), Root() + "plain\\p.bmp");
    // A hidden file is still a file.
    File("plain/hid.bmp");
    ASSERT_TRUE(SetFileAttributesA(Tree.Path("plain\\hid.bmp").c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(Found("hid.bmp", Root()), Root() + "plain\\hid.bmp");
    ExpectIndexAgrees({"h.bmp", "s.bmp", "p.bmp", "hid.bmp"});
    SetFileAttributesA(Tree.Path("hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(Tree.Path("system").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FolderTreeTest, NamesAreComparedAsWindowsComparesThem)
{
    File("sub/Stone.BMP");
    EXPECT_EQ(Found("stone.bmp", Root()), Root() + "sub\\stone.bmp");
    ExpectIndexAgrees({"stone.bmp", "STONE.BMP", "Stone.BMP", "stone.bmp.", "stone"});
}

TEST_F(FolderTreeTest, AShortAliasFindsItsFile)
{
    File("sub/a long file name.bmp");
    char alias[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameA(Tree.Path("sub\\a long file name.bmp").c_str(), alias, MAX_PATH));
    std::string name = alias;
    name = name.substr(name.find_last_of('\\') + 1);
    if (name.find('~') == std::string::npos)
        GTEST_SKIP() << "this file system makes no short names";
    EXPECT_EQ(Found(name, Root()), Root() + "sub\\" + name);
}
#else
TEST_F(FolderTreeTest, DotFoldersAreHiddenAndSkipped)
{
    File(".hidden/h.bmp");
    File("plain/.h.bmp");
    EXPECT_EQ(Found("h.bmp", Root()), "");
    EXPECT_EQ(Found(".h.bmp", Root()), Root() + "plain\\.h.bmp");
    ExpectIndexAgrees({"h.bmp", ".h.bmp"});
}

TEST_F(FolderTreeTest, LinksAreNotFollowedSoALoopEnds)
{
    File("a/b/inside.bmp");
    File("outside/far.bmp");
    fs::create_directory_symlink(Tree.Native(""), Tree.Native("a/b/up"));
    fs::create_directory_symlink(Tree.Native("outside"), Tree.Native("a/out"));
    fs::create_symlink(Tree.Native("outside/far.bmp"), Tree.Native("a/linked.bmp"));
    EXPECT_EQ(Found("nowhere.bmp", Root()), "");
    EXPECT_EQ(Found("far.bmp", Root() + "a\\"), "");
    // A link to a file is found like the file itself.
    EXPECT_EQ(Found("linked.bmp", Root()), Root() + "a\\linked.bmp");
    ExpectIndexAgrees({"nowhere.bmp", "inside.bmp", "far.bmp", "linked.bmp", "up"});
}

TEST_F(FolderTreeTest, LetterCaseTellsNamesApartHere)
{
    File("sub/Stone.BMP");
    EXPECT_EQ(Found("stone.bmp", Root()), "");
    ExpectIndexAgrees({"stone.bmp", "Stone.BMP"});
}
#endif

TEST(Platform, FullPathOfARelativePath)
{
    TTempFolder folder;
    auto saved = fs::current_path();
    fs::current_path(folder.Native(""));
    std::string full = Platform::FullPath("sub\\..\\x.mlb");
    fs::current_path(saved);
#ifdef _WIN32
    EXPECT_EQ(full, folder.Path("x.mlb"));
    EXPECT_EQ(full, Platform::NativePath(full));
#else
    // As the module sees the file under Wine: the root is drive Z:, and the
    // calls here take that form for the file too.
    EXPECT_EQ(full, "Z:" + folder.Path("x.mlb"));
    EXPECT_EQ(folder.Native("x.mlb").string(), Platform::NativePath(full));
    folder.WriteFile("x.mlb", {1});
    EXPECT_TRUE(Platform::FileExists(full));
    EXPECT_TRUE(Platform::FileExists("z:/" + folder.Native("x.mlb").relative_path().string()));
    EXPECT_FALSE(Platform::FileExists("C:" + folder.Path("x.mlb")));
#endif
}

TEST(Platform, SameFileSeesThroughDifferentNames)
{
    TTempFolder folder;
    folder.WriteFile("a.mlb", {1});
    folder.WriteFile("b.mlb", {1});
    fs::create_directories(folder.Native("sub"));
    EXPECT_TRUE(Platform::SameFile(folder.Path("a.mlb"), folder.Path("sub\\..\\a.mlb")));
    EXPECT_FALSE(Platform::SameFile(folder.Path("a.mlb"), folder.Path("b.mlb")));
    EXPECT_FALSE(Platform::SameFile(folder.Path("a.mlb"), folder.Path("c.mlb")));
#ifdef _WIN32
    EXPECT_TRUE(Platform::SameFile(folder.Path("a.mlb"), folder.Path("A.MLB")));
#else
    fs::create_symlink(folder.Native("a.mlb"), folder.Native("link.mlb"));
    EXPECT_TRUE(Platform::SameFile(folder.Path("a.mlb"), folder.Path("link.mlb")));
#endif
}
}  // namespace
