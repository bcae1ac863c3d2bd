// A library save with each of its file calls failing in turn: the old file
// stays byte for byte, no temporary file is left, the library keeps its file
// name, display name, modified flag and materials, and the error is raised.
#include <gtest/gtest.h>

#include "library/Repository.h"
#include "tests/common/SaveFaults.h"
#include "tests/common/TempFolder.h"

namespace {
std::unique_ptr<TTfLibMaterial> Material(int index)
{
    auto m = std::make_unique<TTfLibMaterial>();
    m->FName = "Material " + std::to_string(index);
    for (int i = 0; i < ThumbSize * ThumbSize; ++i)
        m->FImage[i] = static_cast<uint16_t>(i + index);
    m->FData.Shading = 'p';
    m->FData.Texture.FileName = "wood" + std::to_string(index) + ".jpg";
    m->FData.Texture.Flags = 2;
    return m;
}

// Enough materials that the file goes to the disk in several writes.
constexpr int MaterialCount = 25;

std::string Fingerprint(const TLibrary& library)
{
    std::string text = library.FFileName + "|" + library.FName + "|" + (library.FModified ? "modified" : "saved");
    for (int i = 0; i < library.Count(); ++i)
        text += "|" + library.Items(i)->FName;
    return text;
}

struct TLibrarySave {
    const char* Kind;
    const char* Loaded;  // the library's own file
    const char* Target;  // the file it is saved to
};

void PrintTo(const TLibrarySave& save, std::ostream* out)
{
    *out << save.Kind;
}

class LibrarySaveFaults : public testing::TestWithParam<TLibrarySave> {};

TEST_P(LibrarySaveFaults, LeaveTheOldFileNoTemporaryAndTheLibraryAsItWas)
{
    const TLibrarySave& param = GetParam();
    TTempFolder folder;
    std::string target = folder.Path(param.Target);
    {
        TLibrary old;
        old.Add(Material(100));
        old.SaveToFile(target);
    }
    TLibrary library;
    std::string before;
    TSaveFaultCase c;
    c.Kind = param.Kind;
    c.Folder = folder.Native("");
    c.FileName = param.Target;
    c.OldBytes = FileBytesOf(c.Folder / c.FileName);
    c.Reset = [&] {
        library.FreeMaterials();
        for (int i = 0; i < MaterialCount; ++i)
            library.Add(Material(i));
        library.SetFileName(folder.Path(param.Loaded));
        library.FModified = true;
        before = Fingerprint(library);
    };
    c.Save = [&] { return ErrorOf([&] { library.SaveToFile(target); }); };
    c.MemoryUnchanged = [&] { return Fingerprint(library) == before; };
    c.Expected = [&](const TSaveStep& step) {
        bool created = step.Call == Platform::TFileCall::Create || step.Call == Platform::TFileCall::Replace;
        return (created ? "Cannot create file \"" : "Cannot write file \"") + target + "\"";
    };
    std::vector<TSaveStep> steps = FailEachStep(c);
    // The file goes to the disk in pieces, each of which may fail.
    std::vector<std::string> names;
    for (const TSaveStep& step : steps)
        names.push_back(step.Name);
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(names.front(), "create");
    EXPECT_EQ(names[3], "write 3");
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"flush", "close", "replace"}));
    EXPECT_EQ(library.FFileName, target);
    EXPECT_FALSE(library.FModified);
}

INSTANTIATE_TEST_SUITE_P(Saves, LibrarySaveFaults,
                         testing::Values(TLibrarySave{"library save", "Wood.mlb", "Wood.mlb"},
                                         TLibrarySave{"library save as", "Wood.mlb", "Stone.mlb"}),
                         [](const testing::TestParamInfo<TLibrarySave>& info) {
                             return std::string(info.param.Target) == info.param.Loaded ? "Save" : "SaveAs";
                         });
}  // namespace
