#include <gtest/gtest.h>

#include <filesystem>

#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "matlib/ThumbnailCache.h"
#include "rtl/Streams.h"
#include "tests/library/LibraryFiles.h"

namespace {
TEST(Library, OutOfRangeMaterialIsNilAndSetChangesNothing)
{
    TLibrary library;
    for (int index : {-1, 0, 1})
        EXPECT_EQ(library.GetMaterial(index), nullptr);
    library.Add(Material("a"));
    for (int index : {-1, 1})
        EXPECT_EQ(library.GetMaterial(index), nullptr);
    auto stranger = Material("b");
    TTfLibMaterial* raw = stranger.get();
    for (int index : {-1, 1, 5}) {
        stranger = library.SetMaterial(index, std::move(stranger));
        EXPECT_EQ(stranger.get(), raw);
    }
    EXPECT_EQ(Names(library), std::vector<std::string>{"a"});
    auto previous = library.SetMaterial(0, std::move(stranger));
    EXPECT_EQ(previous->FName, "a");
    EXPECT_EQ(library.GetMaterial(0), raw);
}

TEST(Library, EmptySlotsArePackedAway)
{
    TLibrary library;
    for (const char* name : {"a", "b", "c", "d"})
        library.Add(Material(name));
    library.Insert(1, Material("x"));
    library.SetMaterial(0, nullptr);
    library.SetMaterial(3, nullptr);
    library.Pack();
    EXPECT_EQ(Names(library), (std::vector<std::string>{"x", "b", "d"}));
    EXPECT_EQ(library.Delete(1)->FName, "b");
    EXPECT_THROW(library.Insert(3, Material("y")), std::out_of_range);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"x", "d"}));
    // Both ends take an insertion; the last material can be taken out.
    library.Insert(2, Material("z"));
    library.Insert(0, Material("w"));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"w", "x", "d", "z"}));
    EXPECT_THROW(library.Delete(4), std::out_of_range);
    EXPECT_THROW(library.Insert(-1, Material("y")), std::out_of_range);
    EXPECT_EQ(library.Delete(3)->FName, "z");
}

TEST(Library, SaveAndLoadKeepMaterialsInOrder)
{
    TTempFolder folder;
    TLibrary library;
    for (const char* name : {"Oak", "Pine", "Ash"})
        library.Add(Material(name, 0x1234));
    library.FModified = true;
    library.SaveToFile(folder.Path("Trees.mlb"));
    EXPECT_EQ(library.FFileName, folder.Path("Trees.mlb"));
    EXPECT_EQ(library.FName, "Trees");
    EXPECT_FALSE(library.FModified);

    TLibrary loaded;
    loaded.LoadFromFile(folder.Path("Trees.mlb"));
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"Oak", "Pine", "Ash"}));
    EXPECT_EQ(loaded.Items(2)->FImage[0], 0x1234);
    EXPECT_EQ(loaded.Items(1)->FData.Texture.FileName, "Pine.bmp");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Trees.mlb"});
}

TEST(Library, LoadSetsNamesFirstAndAppends)
{
    struct TCase {
        const char* file;
        const char* name;
    };
    const TCase cases[] = {{"stone.mlb", "stone"}, {"stone.mlbx", "stone.mlbx"}, {"a.b.mlb", "a.b"}};
    TTempFolder folder;
    for (const auto& c : cases) {
        TLibrary library;
        library.FModified = true;
        EXPECT_THROW(library.LoadFromFile(folder.Path(c.file)), EFOpenError);
        EXPECT_EQ(library.FName, c.name);
        EXPECT_EQ(library.FFileName, folder.Path(c.file));
        EXPECT_FALSE(library.FModified);
    }
    MakeLibraryFile(folder, "two.mlb", {"p", "q"});
    TLibrary library;
    library.Add(Material("kept"));
    library.LoadFromFile(folder.Path("two.mlb"));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"kept", "p", "q"}));
}

TEST(Library, CutFileLoadsTheMaterialsBeforeTheCut)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "three.mlb", {"one", "two", "six"});  // equal sizes
    std::vector<uint8_t> whole = folder.ReadFile("three.mlb");
    size_t material = (whole.size() - 52) / 3;
    struct TCase {
        size_t cut;
        int count;
    };
    const TCase cases[] = {
        {0, 0},           {32, 0},          {32 + 25, 0},
        {32 + material, 1}, {32 + 2 * material + 7000, 2}, {32 + 3 * material - 1, 2},
        {32 + 3 * material, 3}, {whole.size() - 1, 3},
    };
    for (const auto& c : cases) {
        folder.WriteFile("cut.mlb", std::vector<uint8_t>(whole.begin(), whole.begin() + c.cut));
        TLibrary library;
        library.LoadFromFile(folder.Path("cut.mlb"));
        EXPECT_EQ(library.Count(), c.count) << "cut at " << c.cut;
    }
}

TEST(Library, FailedSaveKeepsOldFileAndState)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "lib.mlb", {"old"});
    std::vector<uint8_t> before = folder.ReadFile("lib.mlb");

    TLibrary library;
    library.LoadFromFile(folder.Path("lib.mlb"));
    library.Add(Material("first"));
    library.Add(nullptr);  // a slot emptied and not yet packed
    library.Add(Material("last"));
    library.FModified = true;
    EXPECT_THROW(library.SaveToFile(folder.Path("lib.mlb")), std::logic_error);
    EXPECT_THROW(library.SaveToFile(folder.Path("other.mlb")), std::logic_error);
    library.Pack();
    EXPECT_THROW(library.SaveToFile(folder.Path("missing\\lib.mlb")), EFCreateError);

    EXPECT_EQ(folder.ReadFile("lib.mlb"), before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"lib.mlb"});
    EXPECT_EQ(library.FFileName, folder.Path("lib.mlb"));
    EXPECT_EQ(library.FName, "lib");
    EXPECT_TRUE(library.FModified);
}

TEST(Library, LongNamesSaveAndLoadWhole)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "long.mlb", {std::string(5000, 'L'), "after"});
    TLibrary library;
    library.LoadFromFile(folder.Path("long.mlb"));
    EXPECT_EQ(Names(library), (std::vector<std::string>{std::string(1023, 'L'), "after"}));
}

TEST(Repository, FindOrLoadReadsAPathOnce)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "Wood.mlb", {"a"});
    TRepository repository;
    TLibrary* first = repository.FindOrLoad(folder.Path("Wood.mlb"));
    ASSERT_NE(first, nullptr);
    first->FModified = true;
    std::filesystem::remove(folder.Native("Wood.mlb"));
    EXPECT_EQ(repository.FindOrLoad(folder.Path("Wood.mlb")), first);
    EXPECT_EQ(repository.Count(), 1);
    EXPECT_TRUE(first->FModified);
}

// One library per file, whichever path names it; letter case names another
// file only where the file system says so.
TEST(Repository, EveryPathOfAFileFindsItsOneLibrary)
{
    TTempFolder folder;
    std::filesystem::create_directories(folder.Native("sub"));
    MakeLibraryFile(folder, "Wood.mlb", {"a"});
    TRepository repository;
    TLibrary* wood = repository.FindOrLoad(folder.Path("Wood.mlb"));
    ASSERT_NE(wood, nullptr);
    for (const std::string& other : {folder.Path("sub\\..\\Wood.mlb"), folder.Path(".\\Wood.mlb")}) {
        EXPECT_EQ(repository.FindOrLoad(other), wood) << other;
        EXPECT_EQ(repository.Find(other), wood) << other;
    }
#ifdef _WIN32
    EXPECT_EQ(repository.FindOrLoad(folder.Path("WOOD.MLB")), wood);
    EXPECT_EQ(repository.Count(), 1);
#else
    MakeLibraryFile(folder, "WOOD.mlb", {"a", "b"});
    TLibrary* capitals = repository.FindOrLoad(folder.Path("WOOD.mlb"));
    ASSERT_NE(capitals, nullptr);
    EXPECT_NE(capitals, wood);
    EXPECT_EQ(capitals->Count(), 2);
    EXPECT_EQ(repository.Count(), 2);
#endif
    EXPECT_EQ(wood->FFileName, folder.Path("Wood.mlb"));  // the path as first given
}

TEST(Repository, MissingFileGivesNilAndAddsNothing)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "empty.mlb", {});
    TRepository repository;
    EXPECT_EQ(repository.FindOrLoad(folder.Path("missing.mlb")), nullptr);
    EXPECT_EQ(repository.Count(), 0);
    TLibrary* empty = repository.FindOrLoad(folder.Path("empty.mlb"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);
}

TEST(Repository, RenameMovesTheEntryToTheNewPath)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "old.mlb", {"a", "b"});
    TRepository repository;
    TLibrary* library = repository.FindOrLoad(folder.Path("old.mlb"));
    library->FModified = true;

    repository.RenameLibrary(folder.Path("nobody.mlb"), folder.Path("x.mlb"));
    EXPECT_EQ(library->FFileName, folder.Path("old.mlb"));

    repository.RenameLibrary(folder.Path("sub\\..\\old.mlb"), folder.Path("New Name.mlb"));
    EXPECT_EQ(library->FFileName, folder.Path("New Name.mlb"));
    EXPECT_EQ(library->FName, "New Name");
    EXPECT_TRUE(library->FModified);
    EXPECT_EQ(library->Count(), 2);
    EXPECT_EQ(repository.FindOrLoad(folder.Path("New Name.mlb")), library);
    // The old path is no longer known, so its file loads as a separate library.
    TLibrary* again = repository.FindOrLoad(folder.Path("old.mlb"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, library);
}

TEST(Repository, RemoveFreesThatLibraryAndItsFileLoadsAgain)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "a.mlb", {"a"});
    MakeLibraryFile(folder, "b.mlb", {"b", "c"});
    TRepository repository;
    TLibrary* a = repository.FindOrLoad(folder.Path("a.mlb"));
    TLibrary* b = repository.FindOrLoad(folder.Path("b.mlb"));
    a->FModified = true;
    repository.Remove(a);
    ASSERT_EQ(repository.Count(), 1);
    EXPECT_EQ(repository.Items(0), b);
    EXPECT_EQ(repository.Find(folder.Path("a.mlb")), nullptr);
    TLibrary* again = repository.FindOrLoad(folder.Path("a.mlb"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FModified);
    EXPECT_EQ(repository.Count(), 2);

    // The pixels kept of the other library's thumbnails stay, whichever goes:
    // each removal gives back exactly the removed one's.
    for (const char* removed : {"b.mlb", "a.mlb"}) {
        SCOPED_TRACE(removed);
        auto drawAll = [](TLibrary* library) {
            library->DrawThumbnails(0, library->Count() - 1, [](int, const uint16_t*) {});
        };
        TLibrary* gone = repository.FindOrLoad(folder.Path(removed));
        ASSERT_NE(gone, nullptr);
        for (int i = 0; i < repository.Count(); ++i)
            drawAll(repository.Items(i));
        const size_t kept = ThumbnailCache().Used();
        repository.Remove(gone);
        EXPECT_EQ(ThumbnailCache().Used(), kept - size_t(removed[0] == 'a' ? 1 : 2) * ThumbBytes);
    }
}

TEST(Repository, SaveUnderAnotherNameChangesTheEntry)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "a.mlb", {"m"});
    TRepository repository;
    TLibrary* library = repository.FindOrLoad(folder.Path("a.mlb"));
    library->SaveToFile(folder.Path("b.mlb"));
    EXPECT_EQ(repository.FindOrLoad(folder.Path("b.mlb")), library);
    EXPECT_NE(repository.FindOrLoad(folder.Path("a.mlb")), library);
    EXPECT_EQ(repository.Count(), 2);
}
}  // namespace
