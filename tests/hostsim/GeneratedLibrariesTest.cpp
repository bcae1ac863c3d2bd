// A folder of generated libraries for a long page: every file in number
// order, each library its materials, named after library and place, with
// thumbnails that differ from library to library.
#include "tests/common/TempFolder.h"

#include "hostsim/HostControl.h"
#include "hostsim/democontent/GeneratedLibraries.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(GeneratedLibraries, EveryLibraryHoldsItsMaterialsNamedAfterItAndTheirPlace)
{
    TTempFolder folder("generated");
    hsim_Reset();
    WriteGeneratedLibraries(folder.NativeName(), 12, 30);
    std::vector<std::string> files = folder.Entries();
    std::sort(files.begin(), files.end());
    ASSERT_EQ(12u, files.size());
    EXPECT_EQ("Library 01.mlb", files.front());
    EXPECT_EQ("Library 12.mlb", files.back());
    std::vector<std::string> firstNames;
    for (int l = 1; l <= 12; ++l) {
        TLibrary library;
        library.LoadFromFile(folder.NativeName(files[l - 1]));
        ASSERT_EQ(30, library.Count()) << files[l - 1];
        const std::string last = library.Items(29)->FName, place = " " + std::to_string(l) + ".30";
        EXPECT_EQ(place, last.substr(last.size() - place.size())) << last;
        EXPECT_TRUE(std::any_of(std::begin(library.Items(0)->FImage), std::end(library.Items(0)->FImage),
                                [](uint16_t pixel) { return pixel != 0; }));
        firstNames.push_back(library.Items(0)->FName.substr(0, library.Items(0)->FName.rfind(' ')));
    }
    // Each library begins at a sample of its own.
    EXPECT_NE(firstNames[0], firstNames[1]);
    EXPECT_EQ(0, hsim_LiveMaterials());
}

TEST(GeneratedLibraries, FileNamesTakeAsManyDigitsAsTheCount)
{
    struct Case {
        int Number, Count;
        const char* Name;
    } cases[] = {{7, 100, "Library 007.mlb"}, {100, 100, "Library 100.mlb"}, {1, 1, "Library 1.mlb"},
                 {42, 1000, "Library 0042.mlb"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.Name, GeneratedLibraryName(c.Number, c.Count));
}

}  // namespace
