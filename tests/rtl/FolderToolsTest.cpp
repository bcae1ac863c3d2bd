#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "rtl/FolderTools.h"
#include "tests/common/TempFolder.h"

namespace {
struct TPathCase {
    const char* input;
    const char* expected;
};

TEST(FolderTools, StripTrailingBackslashRemovesOnlyOne)
{
    const TPathCase cases[] = {
        {"C:\\", "C:"}, {"", ""}, {"C:\\Libs\\\\", "C:\\Libs\\"}, {"C:\\Libs", "C:\\Libs"}, {"\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripTrailingBackslash(c.input), c.expected) << c.input;
}

TEST(FolderTools, StripExtensionRemovesUpToThreeLetters)
{
    const TPathCase cases[] = {
        {"stone.mlb", "stone"}, {"name.abcd", "name.abcd"}, {"noext", "noext"}, {"x.", "x"},
        {"", ""},               {"a.b.c", "a.b"},           {".mlb", ""},       {"a.jp", "a"},
        {"C:\\Libs.old\\wood", "C:\\Libs.old\\wood"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripExtension(c.input), c.expected) << c.input;
}

TEST(FolderTools, JoinPathNeverDoublesTheSeam)
{
    struct TJoinCase {
        const char* folder;
        const char* name;
        const char* expected;
    };
    const TJoinCase cases[] = {
        {"C:\\Libs\\", "a.mlb", "C:\\Libs\\a.mlb"}, {"C:\\Libs", "a.mlb", "C:\\Libs\\a.mlb"},
        {"C:\\Libs\\", "\\a.mlb", "C:\\Libs\\a.mlb"}, {"C:\\Libs", "\\a.mlb", "C:\\Libs\\a.mlb"},
        {"C:\\Libs\\", "", "C:\\Libs"},             {"", "a.mlb", "\\a.mlb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

TEST(FolderTools, FileNamePartEndsAtEitherSlashOrColon)
{
    const TPathCase cases[] = {
        {"C:\\Libs\\a.mlb", "a.mlb"}, {"C:/Libs/a.mlb", "a.mlb"}, {"C:a.mlb", "a.mlb"},
        {"C:\\x/y\\a.mlb", "a.mlb"},  {"a.mlb", "a.mlb"},         {"C:\\Libs\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractFileName(c.input), c.expected) << c.input;
}

TEST(FolderTools, ExeFolderEndsWithSeparatorAndFitsShortString)
{
    InitExeFolder();
    ASSERT_FALSE(ExeFolder.empty());
    EXPECT_LE(ExeFolder.size(), 255u);
    EXPECT_TRUE(ExeFolder.back() == '\\' || ExeFolder.back() == '/');
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FolderTools, ListFilesMatchesMaskWithoutRegardToCaseAndKeepsNames)
{
    TTempFolder folder;
    folder.WriteFile("Wood.MLB", {});
    folder.WriteFile("stone.mlb", {});
    folder.WriteFile("notes.txt", {});
    std::filesystem::create_directory(folder.Native("Archive.mlb"));

    std::vector<std::string> bare;
    ListFiles(bare, folder.Path(), "*.mlb", false);
    EXPECT_EQ(Sorted(bare), (std::vector<std::string>{"Archive.mlb", "Wood.MLB", "stone.mlb"}));

    std::vector<std::string> joined{"kept"};
    ListFiles(joined, folder.Path() + "\\", "*.MLB", true);
    ASSERT_EQ(joined.size(), 4u);
    EXPECT_EQ(joined[0], "kept");
    EXPECT_EQ(Sorted({joined.begin() + 1, joined.end()}),
              (std::vector<std::string>{folder.Path("Archive.mlb"), folder.Path("Wood.MLB"),
                                        folder.Path("stone.mlb")}));
}

TEST(FolderTools, ListFilesOfMissingFolderAddsNothing)
{
    TTempFolder folder;
    std::vector<std::string> names;
    ListFiles(names, folder.Path("missing"), "*.mlb", true);
    ListFiles(names, folder.Path(), "*.xyz", true);
    EXPECT_TRUE(names.empty());
}
}  // namespace
