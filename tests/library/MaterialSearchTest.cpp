// Finding materials by the words of their names: the rule, and the index over
// library files (read once, again only when changed) and loaded libraries.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/MaterialSearch.h"
#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "tests/common/TempFolder.h"

namespace {
TTfLibMaterial Material(const std::string& name, int seed)
{
    TTfLibMaterial m;
    m.FName = name;
    for (int i = 0; i < ThumbSize * ThumbSize; ++i)
        m.FImage[i] = static_cast<uint16_t>(i * 13 + seed * 977);
    m.FData.Shading = 'p';
    m.FData.Color[0] = 0.125f * static_cast<float>(seed);
    // Parts of different lengths, so that the thumbnails do not lie at
    // regular places in the file.
    if (seed % 2)
        m.FData.Texture.FileName = std::string(static_cast<size_t>(seed), 't') + ".bmp";
    if (seed % 3 == 0)
        m.FData.Bump.FileName = "bump.tga";
    m.FData.ProcType = static_cast<uint8_t>(seed % 4);
    return m;
}

std::string WriteLibrary(const TTempFolder& folder, const std::string& name, const std::vector<std::string>& names,
                         int seed = 1)
{
    TLibrary library;
    for (const std::string& n : names)
        library.Add(Material(n, seed++).Clone());
    library.SaveToFile(folder.Path(name));
    return folder.Path(name);
}

// "Library:Name" of each material found.
std::vector<std::string> Found(const TMaterialIndex& index, const std::string& text)
{
    std::vector<std::string> found;
    for (const TFoundMaterial& f : index.Find(TSearchWords(text)))
        found.push_back(index.LibraryName(f.Library) + ":" + *index.Name(f));
    return found;
}

using Strings = std::vector<std::string>;

TEST(SearchWords, EveryWordSomewhereInTheNameLetterCaseAside)
{
    struct TCase {
        const char* Words;
        const char* Name;
        bool Matches;
    };
    const TCase cases[] = {
        {"glass", "Ruby glass", true},
        {"glass ru", "Ruby glass", true},
        {"ru glass", "Ruby glass", true},
        {"  ru \t glass ", "Ruby glass", true},
        {"glass glass", "Ruby glass", true},
        {"GLASS Ru", "ruby GLASS", true},
        {"glass ru", "Ruby stone", false},
        {"rubyglass", "Ruby glass", false},
        {"", "Ruby glass", false},
        {" \t ", "Ruby glass", false},
        {"glass", "", false},
        // Latin-1 letters fold as ASCII ones do: E with grave, U with
        // circumflex, E with acute, A with ring.
        {"CR\xC8ME BR\xDBL", "Cr\xE8me br\xFBl\xE9" "e", true},
        {"\xE9meraude", "\xC9MERAUDE", true},
        {"\xC5", "\xE5" "ngstr\xF6m", true},
        {"\xE8", "Creme", false},
        // The multiplication sign is no letter: it is not the division sign's capital.
        {"\xD7", "2\xF7" "2", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Words) + " / " + c.Name);
        EXPECT_EQ(c.Matches, TSearchWords(c.Words).Matches(c.Name));
    }
}

TEST(MaterialIndex, FindsAcrossFilesAndLoadedLibrariesInTheirOrder)
{
    TTempFolder folder;
    std::string glass = WriteLibrary(folder, "Glass.mlb", {"Green glass", "Ruby glass", "Ruby"});
    std::string stones = WriteLibrary(folder, "Stones.mlb", {"Ruby granite", "Glassy slate"});
    // A loaded library with a change not yet saved: the index reads it from memory.
    std::string metalsFile = WriteLibrary(folder, "Metals.mlb", {"Brushed steel", "Iron"});
    TLibrary metals;
    metals.LoadFromFile(metalsFile);
    metals.Items(1)->FName = "Ruby glass enamel";
    metals.FModified = true;

    TMaterialIndex index;
    index.Update({{glass}, {metalsFile, &metals}, {stones}});
    EXPECT_EQ((Strings{"Glass:Ruby glass", "Metals:Ruby glass enamel"}), Found(index, "glass ru"));
    EXPECT_EQ((Strings{"Glass:Green glass", "Glass:Ruby glass", "Metals:Ruby glass enamel", "Stones:Glassy slate"}),
              Found(index, "GLASS"));
    EXPECT_EQ(Strings{}, Found(index, "steel ruby"));
    EXPECT_EQ(Strings{}, Found(index, ""));
    EXPECT_TRUE(index.Unreadable().empty());

    std::vector<TFoundMaterial> found = index.Find(TSearchWords("granite"));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ((TFoundMaterial{2, 0}), found[0]);
    EXPECT_EQ(Material("Ruby granite", 1).FData.Color[0], index.Data(found[0])->Color[0]);
    EXPECT_EQ(&metals.Items(1)->FData, index.Data(TFoundMaterial{1, 1}));
    // A loaded library that lost materials since the update finds nothing past its end.
    metals.Delete(1);
    EXPECT_EQ(Strings{"Glass:Ruby glass"}, Found(index, "glass ru"));
    EXPECT_EQ(nullptr, index.Name(TFoundMaterial{1, 1}));
}

TEST(MaterialIndex, ADamagedFileGivesWhatPrecedesTheDamageAndAnUnreadableOneIsNamed)
{
    TTempFolder folder;
    std::string cut = WriteLibrary(folder, "Cut.mlb", {"Ruby one", "Ruby two", "Ruby three"});
    std::vector<uint8_t> bytes = folder.ReadFile("Cut.mlb");
    bytes.resize(bytes.size() - 20 - 5000);  // the end chunk and part of the third thumbnail
    folder.WriteFile("Cut.mlb", bytes);
    std::filesystem::create_directory(folder.Native("Folder.mlb"));
    std::string missing = folder.Path("Gone.mlb");

    TMaterialIndex index;
    index.Update({{cut}, {folder.Path("Folder.mlb")}, {missing}});
    EXPECT_EQ((Strings{"Cut:Ruby one", "Cut:Ruby two"}), Found(index, "ruby"));
    EXPECT_EQ((Strings{folder.Path("Folder.mlb"), missing}), index.Unreadable());

    // What could not be read is tried again.
    WriteLibrary(folder, "Gone.mlb", {"Ruby found"});
    index.Update({{cut}, {missing}});
    EXPECT_EQ((Strings{"Cut:Ruby one", "Cut:Ruby two", "Gone:Ruby found"}), Found(index, "ruby"));
    EXPECT_TRUE(index.Unreadable().empty());
}

TEST(MaterialIndex, AFileIsReadAgainOnlyWhenItsSizeOrWriteTimeChanged)
{
    TTempFolder folder;
    std::string path = WriteLibrary(folder, "Lib.mlb", {"alpha", "beta"});
    std::string other = WriteLibrary(folder, "Other.mlb", {"delta"});
    // Whole seconds, which every platform's file times can hold.
    const auto written = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::last_write_time(folder.Native("Lib.mlb")) - std::chrono::seconds(10));
    std::filesystem::last_write_time(folder.Native("Lib.mlb"), written);
    TMaterialIndex index;
    int readings = 0;
    auto update = [&] { index.Update({{path}, {other}}, [&] { ++readings; }); };
    update();
    ASSERT_EQ(Strings{"Lib:alpha"}, Found(index, "alpha"));
    EXPECT_EQ(2, readings);
    update();
    EXPECT_EQ(2, readings);  // nothing changed, nothing read

    // The same length and the old write time: the file is taken as read.
    WriteLibrary(folder, "Lib.mlb", {"omega", "beta"});
    std::filesystem::last_write_time(folder.Native("Lib.mlb"), written);
    update();
    EXPECT_EQ(Strings{"Lib:alpha"}, Found(index, "alpha"));
    EXPECT_EQ(2, readings);

    std::filesystem::last_write_time(folder.Native("Lib.mlb"), written + std::chrono::seconds(2));
    update();
    EXPECT_EQ(Strings{}, Found(index, "alpha"));
    EXPECT_EQ(Strings{"Lib:omega"}, Found(index, "omega"));
    EXPECT_EQ(3, readings);

    WriteLibrary(folder, "Lib.mlb", {"omega", "beta", "gamma"});
    std::filesystem::last_write_time(folder.Native("Lib.mlb"), written + std::chrono::seconds(2));
    update();
    EXPECT_EQ(Strings{"Lib:gamma"}, Found(index, "gamma"));
    EXPECT_EQ(Strings{"Other:delta"}, Found(index, "delta"));
    EXPECT_EQ(4, readings);
}

TEST(MaterialIndex, ThumbnailsAreThoseOfTheFoundMaterialsAndNoneFromAChangedFile)
{
    TTempFolder folder;
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i)
        names.push_back("Tile " + std::to_string(i));
    std::string path = WriteLibrary(folder, "Tiles.mlb", names, 3);
    TLibrary loaded;
    loaded.LoadFromFile(WriteLibrary(folder, "Loaded.mlb", {"Tile loaded"}, 20));
    loaded.Items(0)->FImage[5] = 0x1234;  // drawn since it was saved

    TMaterialIndex index;
    index.Update({{path}, {loaded.FFileName, &loaded}});
    std::vector<TFoundMaterial> found = index.Find(TSearchWords("tile"));
    ASSERT_EQ(10u, found.size());
    std::vector<TFoundMaterial> wanted{found[7], found[9], found[2], found[5]};
    std::vector<TFoundMaterial> visited;
    bool current = index.ReadThumbnails(wanted, [&](const TFoundMaterial& f, const TTfLibMaterial& thumbnail) {
        visited.push_back(f);
        const TTfLibMaterial expected = f.Library == 1 ? *loaded.Items(0) : Material(names[f.Index], 3 + f.Index);
        EXPECT_EQ(expected.FName, thumbnail.FName);
        EXPECT_TRUE(std::equal(expected.FImage.begin(), expected.FImage.end(), thumbnail.FImage.begin()))
            << thumbnail.FName;
    });
    EXPECT_TRUE(current);
    EXPECT_EQ((std::vector<TFoundMaterial>{found[7], found[2], found[5], found[9]}), visited);

    WriteLibrary(folder, "Tiles.mlb", {"Other"});
    visited.clear();
    EXPECT_FALSE(index.ReadThumbnails(wanted, [&](const TFoundMaterial& f, const TTfLibMaterial&) {
        visited.push_back(f);
    }));
    EXPECT_EQ(std::vector<TFoundMaterial>{found[9]}, visited);

    // Deleted, and found unreadable by the next update: what was found in it
    // is not current either, however long the file stays away.
    std::filesystem::remove(folder.Native("Tiles.mlb"));
    index.Update({{path}, {loaded.FFileName, &loaded}});
    ASSERT_EQ(Strings{path}, index.Unreadable());
    for (int round = 0; round < 2; ++round) {
        visited.clear();
        EXPECT_FALSE(index.ReadThumbnails(wanted, [&](const TFoundMaterial& f, const TTfLibMaterial&) {
            visited.push_back(f);
        }));
        EXPECT_EQ(std::vector<TFoundMaterial>{found[9]}, visited);
    }
}
}  // namespace
