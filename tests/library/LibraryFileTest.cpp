// A library against its file on disk: versions written by others, files read
// only in part, and reads that run out of memory. The files are read back
// with the library reader after each sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>

#include "library/LibraryFile.h"
#include "library/Repository.h"
#include "rtl/Streams.h"
#include "matlib/MaterialLibFile.h"
#include "tests/common/MemoryLimit.h"
#include "tests/common/SaveFaults.h"
#include "tests/library/LibraryFiles.h"

namespace {
// The material names a file holds, read as the librarian reads it.
std::vector<std::string> NamesIn(const TTempFolder& folder, const std::string& name)
{
    TLibrary library;
    library.LoadFromFile(folder.Path(name));
    return Names(library);
}

TEST(LibraryFile, FreeNamesCountUpBesideTheFile)
{
    TTempFolder folder;
    EXPECT_EQ(FreeFileName(folder.Path("Glass.mlb")), folder.Path("Glass.mlb"));
    folder.WriteFile("Glass.mlb", {1});
    EXPECT_EQ(FreeFileName(folder.Path("Glass.mlb")), folder.Path("Glass (2).mlb"));
    folder.WriteFile("Glass (2).mlb", {1});
    std::filesystem::create_directories(folder.Native("Glass (3).mlb"));  // a folder takes the name too
    EXPECT_EQ(FreeFileName(folder.Path("Glass.mlb")), folder.Path("Glass (4).mlb"));
    EXPECT_EQ(DamagedCopyName(folder.Path("Glass.mlb")), folder.Path("Glass (damaged).mlb"));
    folder.WriteFile("Glass (damaged).mlb", {1});
    EXPECT_EQ(DamagedCopyName(folder.Path("Glass.mlb")), folder.Path("Glass (damaged) (2).mlb"));
    // Only the file name's own extension moves behind the number.
    folder.WriteFile("noext", {1});
    EXPECT_EQ(FreeFileName(folder.Path("noext")), folder.Path("noext (2)"));
}

TEST(LibraryFile, StateFollowsTheVersionReadOrWrittenLast)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "Glass.mlb", {"clear", "green"});
    TLibrary glass;
    glass.LoadFromFile(folder.Path("Glass.mlb"));
    EXPECT_EQ(glass.FileState(), TFileState::AsRead);

    // Another librarian saves the file: another size.
    TLibrary other;
    other.LoadFromFile(folder.Path("Glass.mlb"));
    other.Add(Material("blue"));
    other.SaveToFile(folder.Path("Glass.mlb"));
    EXPECT_EQ(glass.FileState(), TFileState::Changed);
    EXPECT_EQ(other.FileState(), TFileState::AsRead);

    // The same size, written at another time.
    glass.Reload();
    EXPECT_EQ(glass.FileState(), TFileState::AsRead);
    EXPECT_EQ(glass.Count(), 3);
    const auto written = std::filesystem::last_write_time(folder.Native("Glass.mlb"));
    std::filesystem::last_write_time(folder.Native("Glass.mlb"), written - std::chrono::seconds(5));
    EXPECT_EQ(glass.FileState(), TFileState::Changed);

    glass.SaveToFile(folder.Path("Glass.mlb"));
    EXPECT_EQ(glass.FileState(), TFileState::AsRead);
    std::filesystem::remove(folder.Native("Glass.mlb"));
    EXPECT_EQ(glass.FileState(), TFileState::Gone);
}

// Two librarians on one folder both change Glass; the one that unloads after
// the other saved keeps its version beside the other's.
TEST(LibraryFile, SavingUnaskedOverAnotherVersionKeepsBoth)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "Glass.mlb", {"clear"});
    TRepository first, second;
    TLibrary* a = first.FindOrLoad(folder.Path("Glass.mlb"));
    TLibrary* b = second.FindOrLoad(folder.Path("Glass.mlb"));
    a->Add(Material("from a"));
    b->Add(Material("from b"));
    EXPECT_EQ(a->SaveUnasked(), folder.Path("Glass.mlb"));
    EXPECT_EQ(b->SaveUnasked(), folder.Path("Glass (2).mlb"));
    EXPECT_EQ(NamesIn(folder, "Glass.mlb"), (std::vector<std::string>{"clear", "from a"}));
    EXPECT_EQ(NamesIn(folder, "Glass (2).mlb"), (std::vector<std::string>{"clear", "from b"}));
    EXPECT_EQ(b->FFileName, folder.Path("Glass (2).mlb"));
    EXPECT_FALSE(b->FModified);
    // Changed once more by the first, the second's own file is its own again.
    b->Add(Material("again"));
    EXPECT_EQ(b->SaveUnasked(), folder.Path("Glass (2).mlb"));
    // A file that is gone is written again: nobody's version is in the way.
    std::filesystem::remove(folder.Native("Glass.mlb"));
    a->Add(Material("last"));
    EXPECT_EQ(a->SaveUnasked(), folder.Path("Glass.mlb"));
    EXPECT_EQ(NamesIn(folder, "Glass.mlb"), (std::vector<std::string>{"clear", "from a", "last"}));
}

std::vector<uint8_t> CutLibrary(const TTempFolder& folder, const std::string& name)
{
    MakeLibraryFile(folder, name, {"one", "two", "six"});
    std::vector<uint8_t> whole = folder.ReadFile(name);
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 7000);  // in the third material's pixels
    folder.WriteFile(name, cut);
    return cut;
}

TEST(LibraryFile, AFileReadInPartIsKeptBesideItsFirstSave)
{
    TTempFolder folder;
    const std::vector<uint8_t> cut = CutLibrary(folder, "Stone.mlb");
    MakeLibraryFile(folder, "Whole.mlb", {"a"});
    TLibrary whole;
    whole.LoadFromFile(folder.Path("Whole.mlb"));
    EXPECT_FALSE(whole.FDamaged);

    TLibrary stone;
    stone.LoadFromFile(folder.Path("Stone.mlb"));
    EXPECT_TRUE(stone.FDamaged);
    EXPECT_EQ(stone.Count(), 2);
    stone.Add(Material("added"));
    stone.SaveToFile(folder.Path("Stone.mlb"));
    EXPECT_FALSE(stone.FDamaged);
    EXPECT_EQ(folder.ReadFile("Stone (damaged).mlb"), cut);
    EXPECT_EQ(NamesIn(folder, "Stone.mlb"), (std::vector<std::string>{"one", "two", "added"}));
    // Saved whole now: the next save keeps nothing more.
    stone.SaveToFile(folder.Path("Stone.mlb"));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("Stone (damaged) (2).mlb")));

    // Saved elsewhere, the damaged file stays as it is and needs no copy.
    CutLibrary(folder, "Slate.mlb");
    TLibrary slate;
    slate.LoadFromFile(folder.Path("Slate.mlb"));
    slate.SaveToFile(folder.Path("Slate copy.mlb"));
    EXPECT_FALSE(slate.FDamaged);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("Slate (damaged).mlb")));
    EXPECT_EQ(folder.ReadFile("Slate.mlb"), cut);

    // Its file deleted meanwhile, there is nothing to keep: the save writes the file.
    CutLibrary(folder, "Shale.mlb");
    TLibrary shale;
    shale.LoadFromFile(folder.Path("Shale.mlb"));
    std::filesystem::remove(folder.Native("Shale.mlb"));
    shale.SaveToFile(folder.Path("Shale.mlb"));
    EXPECT_FALSE(shale.FDamaged);
    EXPECT_EQ(NamesIn(folder, "Shale.mlb"), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("Shale (damaged).mlb")));
}

// A damaged library saved over its file, with each file call failing in turn:
// neither the file nor the library changes and no copy or temporary is left.
TEST(LibraryFile, AFailedSaveOfADamagedLibraryLeavesNoCopy)
{
    TTempFolder folder;
    const std::vector<uint8_t> cut = CutLibrary(folder, "Stone.mlb");
    const std::string target = folder.Path("Stone.mlb"), copy = folder.Path("Stone (damaged).mlb");
    TLibrary stone;
    auto reset = [&] {
        folder.WriteFile("Stone.mlb", cut);
        std::filesystem::remove(folder.Native("Stone (damaged).mlb"));
        stone.FreeMaterials();
        stone.LoadFromFile(target);
        stone.Add(Material("added"));
        stone.FModified = true;
    };
    auto save = [&] { return ErrorOf([&] { stone.SaveToFile(target); }); };
    std::vector<TSaveStep> steps;
    reset();
    {
        TFileCallCounter counter;
        ASSERT_EQ(save(), "");
        steps = counter.Steps();
    }
    // The copy is written first, up to its replace; then the library.
    auto replace = std::find_if(steps.begin(), steps.end(), [](const TSaveStep& s) { return s.Name == "replace"; });
    ASSERT_NE(replace, steps.end());
    const size_t copySteps = static_cast<size_t>(replace - steps.begin()) + 1;
    ASSERT_GT(steps.size(), copySteps + 4);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].Name + " failing, step " + std::to_string(i));
        reset();
        std::string error;
        {
            TFileCallCounter counter(i);
            error = save();
            EXPECT_TRUE(counter.Failed());
        }
        bool created = steps[i].Call == Platform::TFileCall::Create || steps[i].Call == Platform::TFileCall::Replace;
        EXPECT_EQ(error, (created ? "Cannot create file \"" : "Cannot write file \"") + (i < copySteps ? copy : target) +
                             "\"");
        EXPECT_EQ(folder.ReadFile("Stone.mlb"), cut);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Stone.mlb"});
        EXPECT_TRUE(stone.FDamaged && stone.FModified && stone.Count() == 3);
    }
}

TEST(LibraryFile, AReadThatRunsOutOfMemoryLoadsNothing)
{
    TTempFolder folder;
    MakeLibraryFile(folder, "Metals.mlb", {"gold", "silver", "copper", "tin", "lead"});
    const std::vector<uint8_t> bytes = folder.ReadFile("Metals.mlb");
    TRepository repository;
    {
        TMemoryLimit limit(2 * sizeof(TTfLibMaterial));
        EXPECT_THROW(repository.FindOrLoad(folder.Path("Metals.mlb")), std::bad_alloc);
    }
    EXPECT_EQ(repository.Count(), 0);
    EXPECT_EQ(folder.ReadFile("Metals.mlb"), bytes);

    TLibrary* metals = repository.FindOrLoad(folder.Path("Metals.mlb"));
    ASSERT_NE(metals, nullptr);
    EXPECT_EQ(metals->Count(), 5);
    EXPECT_FALSE(metals->FDamaged);
    // Read again out of memory, it keeps what it had.
    MakeLibraryFile(folder, "Metals.mlb", {"iron"});
    {
        TMemoryLimit limit(0);
        EXPECT_THROW(metals->Reload(), std::bad_alloc);
    }
    EXPECT_EQ(metals->Count(), 5);
    EXPECT_EQ(metals->FileState(), TFileState::Changed);
}
}  // namespace
