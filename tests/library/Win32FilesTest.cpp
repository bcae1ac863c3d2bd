// File-system behaviour that only Windows has: attributes, and files held open
// by another program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "library/LibPage.h"
#include "library/LibraryFile.h"
#include "library/Repository.h"
#include "rtl/FolderTools.h"
#include "rtl/Streams.h"
#include "tests/common/OpenByOther.h"
#include "tests/common/TempFolder.h"

namespace {
TEST(Win32Files, ListFilesAcceptsEveryAttribute)
{
    TTempFolder folder;
    const char* names[] = {"Hidden.mlb", "System.MLB", "ReadOnly.Mlb", "Plain.mlb"};
    const DWORD attributes[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_READONLY,
                                FILE_ATTRIBUTE_ARCHIVE};
    for (int i = 0; i < 4; ++i) {
        folder.WriteFile(names[i], {1});
        ASSERT_TRUE(SetFileAttributesA(folder.Path(names[i]).c_str(), attributes[i]));
    }
    ASSERT_TRUE(CreateDirectoryA(folder.Path("Folder.mLb").c_str(), nullptr));
    std::vector<std::string> found;
    ListFiles(found, folder.Path(), "*.mlb", false);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"Folder.mLb", "Hidden.mlb", "Plain.mlb", "ReadOnly.Mlb",
                                               "System.MLB"}));
    SetFileAttributesA(folder.Path("ReadOnly.Mlb").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A library of one material saved as `name` with these attributes, then given
// a second material to save again.
void SavedWithAttributes(TLibrary& library, const TTempFolder& folder, const std::string& name, DWORD attributes)
{
    library.Add(std::make_unique<TTfLibMaterial>());
    library.SaveToFile(folder.Path(name));
    ASSERT_TRUE(SetFileAttributesA(folder.Path(name).c_str(), attributes));
    library.Add(std::make_unique<TTfLibMaterial>());
}

TEST(Win32Files, SavingKeepsTheHiddenAndSystemAttributesOfTheFile)
{
    TTempFolder folder;
    TLibrary library;
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    SavedWithAttributes(library, folder, "Kept.mlb", kept);
    library.SaveToFile(folder.Path("Kept.mlb"));
    EXPECT_EQ(kept, GetFileAttributesA(folder.Path("Kept.mlb").c_str()) & kept);
    TLibrary reloaded;
    reloaded.LoadFromFile(folder.Path("Kept.mlb"));
    EXPECT_EQ(2, reloaded.Count());
}

TEST(Win32Files, AReadOnlyLibraryIsNotReplaced)
{
    TTempFolder folder;
    TLibrary library;
    SavedWithAttributes(library, folder, "Locked.mlb", FILE_ATTRIBUTE_READONLY);
    std::vector<uint8_t> before = folder.ReadFile("Locked.mlb");
    try {
        library.SaveToFile(folder.Path("Locked.mlb"));
        ADD_FAILURE() << "a read-only file was replaced";
    } catch (const EFCreateError& e) {
        EXPECT_EQ("Cannot create file \"" + folder.Path("Locked.mlb") + "\"", e.what());
    }
    EXPECT_EQ(folder.ReadFile("Locked.mlb"), before);
    EXPECT_TRUE(GetFileAttributesA(folder.Path("Locked.mlb").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Locked.mlb"});
    SetFileAttributesA(folder.Path("Locked.mlb").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32Files, SaveOverFileHeldOpenFailsAndKeepsEverything)
{
    TTempFolder folder;
    {
        TLibrary old;
        old.Add(std::make_unique<TTfLibMaterial>());
        old.SaveToFile(folder.Path("Held.mlb"));
    }
    std::vector<uint8_t> before = folder.ReadFile("Held.mlb");
    TLibrary library;
    library.LoadFromFile(folder.Path("Held.mlb"));
    library.Add(std::make_unique<TTfLibMaterial>());
    library.FModified = true;
    {
        TOpenByOther viewer(folder.Path("Held.mlb"));
        ASSERT_TRUE(viewer.Valid());
        EXPECT_THROW(library.SaveToFile(folder.Path("Held.mlb")), EFCreateError);
    }
    EXPECT_EQ(folder.ReadFile("Held.mlb"), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Held.mlb"});
    EXPECT_TRUE(library.FModified);
    EXPECT_EQ(library.Count(), 2);

    library.SaveToFile(folder.Path("Held.mlb"));
    EXPECT_FALSE(library.FModified);
    TLibrary reloaded;
    reloaded.LoadFromFile(folder.Path("Held.mlb"));
    EXPECT_EQ(reloaded.Count(), 2);
}
}  // namespace

namespace {
std::string ShortPath(const std::string& path)
{
    char alias[MAX_PATH] = {};
    DWORD n = GetShortPathNameA(path.c_str(), alias, sizeof alias);
    return std::string(alias, n);
}

// A short (8.3) name is the file's other name: it finds the same library, as
// a page item and in the repository, for a file and for a folder on the way.
TEST(Win32Files, AShortNameNamesTheSameLibrary)
{
    TTempFolder folder;
    ASSERT_TRUE(CreateDirectoryA(folder.Path("Collections of glass").c_str(), nullptr));
    const std::string file = folder.Path("Collections of glass\\Glassware.mlb");
    {
        TLibrary library;
        library.Add(std::make_unique<TTfLibMaterial>());
        library.SaveToFile(file);
    }
    const std::string alias = ShortPath(file);
    ASSERT_NE(std::string::npos, alias.find('~')) << alias;
    TRepository repository;
    TLibrary* glassware = repository.FindOrLoad(file);
    ASSERT_NE(nullptr, glassware);
    EXPECT_EQ(glassware, repository.FindOrLoad(alias));
    EXPECT_EQ(1, repository.Count());
    // A file not made yet, in a folder given by its short name.
    const std::string later = ShortPath(folder.Path("Collections of glass")) + "\\New.mlb";
    EXPECT_TRUE(SameLibraryFile(later, folder.Path("COLLECTIONS OF GLASS\\new.MLB"))) << later;
    TLibPage page;
    page.Add(alias);
    EXPECT_EQ(0, page.IndexOf(file));
    EXPECT_EQ(1, page.DeleteAll(folder.Path("collections of glass\\glassware.mlb")));
}
}  // namespace
