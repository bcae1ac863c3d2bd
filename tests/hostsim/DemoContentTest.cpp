// The demo host folder as the librarian meets it: five sample libraries that
// load with their materials, a Truespac.cfg naming two texture folders, and
// image names that take resolution, and sometimes the search, to find.
#include "host/ImageFiles.h"
#include "hostsim/democontent/DemoContent.h"
#include "library/Repository.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "tests/common/TempFolder.h"
#include "ui/main/SavedState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DemoContentTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Temp = std::make_unique<TTempFolder>("demo");
        Folder = Temp->Native().string();
        hsim_Reset();
        GenerateDemoContent(Folder, Folder);
    }
    static void TearDownTestSuite() { Temp.reset(); }
    void SetUp() override
    {
        ExeFolder = Folder + "/";  // the configuration file is read with the native file name
        TextureDirs.reset();
        MissingImageHandler = nullptr;
    }

    static std::unique_ptr<TTempFolder> Temp;
    static std::string Folder;
};

std::unique_ptr<TTempFolder> DemoContentTest::Temp;
std::string DemoContentTest::Folder;

struct TExpectedLibrary {
    const char* File;
    int Count;
};

TEST_F(DemoContentTest, EverySampleLibraryLoadsWithItsMaterials)
{
    const TExpectedLibrary expected[] = {
        {"Metals.mlb", 17}, {"Stones.mlb", 18}, {"Woods.mlb", 14}, {"Plastics.mlb", 17}, {"Glass.mlb", 13}};
    for (const TExpectedLibrary& e : expected) {
        TLibrary library;
        library.LoadFromFile(JoinPath(Folder, e.File));
        EXPECT_EQ(e.Count, library.Count()) << e.File;
        for (int i = 0; i < library.Count(); ++i)
            EXPECT_FALSE(library.Items(i)->FName.empty()) << e.File << " " << i;
    }
    EXPECT_EQ(0, hsim_LiveMaterials());  // the records were made through host materials, all destroyed
}

TEST_F(DemoContentTest, ProceduralMaterialsKeepTheirTypeAndThumbnailsShowASphere)
{
    TLibrary stones;
    stones.LoadFromFile(JoinPath(Folder, "Stones.mlb"));
    ASSERT_GT(stones.Count(), 7);
    EXPECT_EQ(1, stones.Items(0)->FData.ProcType);  // granite
    EXPECT_EQ(2, stones.Items(7)->FData.ProcType);  // marble
    const uint16_t* image = stones.Items(0)->FImage.data();
    EXPECT_NE(image[0], image[28 * ThumbSize + 28]);  // background corner against the sphere's middle
    EXPECT_NE(0, std::memcmp(stones.Items(0)->FImage.data(), stones.Items(1)->FImage.data(), ThumbBytes));
}

TEST_F(DemoContentTest, ConfigurationNamesTwoExistingTextureFolders)
{
    LoadTextureDirs();
    ASSERT_TRUE(TextureDirs.has_value());
    ASSERT_EQ(2u, TextureDirs->size());
    EXPECT_EQ(Folder + "\\maps\\", (*TextureDirs)[0]);
    EXPECT_EQ(Folder + "\\patterns\\", (*TextureDirs)[1]);
    for (const std::string& dir : *TextureDirs)
        EXPECT_TRUE(Platform::DirectoryExists(dir)) << dir;
}

TEST_F(DemoContentTest, ImageNamesResolveThroughEachPlaceOrNeedTheSearch)
{
    struct TCase {
        const char* Name;
        const char* FoundIn;  // nullptr: found nowhere without the missing image search
    };
    const TCase cases[] = {
        {"bricks.bmp", "textures"},
        {"C:\\trueSpace\\textures\\rust.jpg", "textures"},
        {"C:\\trueSpace\\bumps\\dimples.bmp", "bumps"},
        {"D:\\Caligari\\envirmnt\\studio.bmp", "envirmnt"},
        {"marblemap.jpg", "maps"},
        {"D:\\Caligari\\patterns\\stripes.tga", "patterns"},
        {"E:\\Old Projects\\goldleaf.bmp", nullptr},
    };
    for (const TCase& c : cases) {
        std::string name = c.Name;
        bool found = ResolveImageFile(name);
        EXPECT_EQ(c.FoundIn != nullptr, found) << c.Name;
        if (found) {
            EXPECT_NE(std::string::npos, name.find(c.FoundIn)) << c.Name << " -> " << name;
        }
    }
    std::string lost = "E:\\Old Projects\\goldleaf.bmp";
    MissingImageHandler = [](std::string& bare) {
        bare = Folder + "\\extras\\" + bare;
        return Platform::FileExists(bare);
    };
    EXPECT_TRUE(ResolveImageFile(lost));
}

TEST_F(DemoContentTest, SampleRecordsNameImagesBothWays)
{
    int bare = 0, missingFolder = 0;
    for (const char* file : {"Metals.mlb", "Stones.mlb", "Woods.mlb", "Plastics.mlb", "Glass.mlb"}) {
        TLibrary library;
        library.LoadFromFile(JoinPath(Folder, file));
        for (int i = 0; i < library.Count(); ++i) {
            const TTfMaterialData& d = library.Items(i)->FData;
            for (const std::string* name : {&d.Texture.FileName, &d.Bump.FileName, &d.Environ.FileName}) {
                if (name->empty())
                    continue;
                std::string folder = ExtractFilePath(*name);
                (folder.empty() ? bare : missingFolder) += 1;
                EXPECT_TRUE(folder.empty() || !Platform::DirectoryExists(folder)) << *name;
            }
        }
    }
    EXPECT_GE(bare, 5);
    EXPECT_GE(missingFolder, 5);
}

TEST_F(DemoContentTest, TheStateFileShowsTheFiveSampleLibrariesOnTheFirstPage)
{
    TSavedState state = LoadStateFile(JoinPath(Folder, "Quillmere.bin"));
    ASSERT_EQ(1u, state.Pages.size());
    const TLibPage& page = *state.Pages[0];
    EXPECT_EQ("Page 1", page.FName.Str());
    std::vector<std::string> items;
    for (int i = 0; i < page.Count(); ++i)
        items.push_back(page.Strings(i));
    // As the host names them (here the folder itself), in file-name order.
    EXPECT_EQ((std::vector<std::string>{Folder + "\\Glass.mlb", Folder + "\\Metals.mlb", Folder + "\\Plastics.mlb",
                                        Folder + "\\Stones.mlb", Folder + "\\Woods.mlb"}),
              items);
    EXPECT_TRUE(state.SearchRoots.empty());
    EXPECT_TRUE(state.RecentFolders.empty());
}

TEST(DemoHostFolder, WineSeesALinuxFolderOnDriveZ)
{
    EXPECT_EQ("Z:\\tmp\\demo\\host", HostViewOfFolder("/tmp/demo/host/"));
    EXPECT_EQ("Z:\\tmp\\host", HostViewOfFolder("/tmp/demo/../host"));
    const std::string config = TrueSpaceConfig("Z:\\h");
    EXPECT_NE(std::string::npos, config.find("\r\nTextureDir Z:\\h\\maps\\;Z:\\h\\patterns\\\r\n"));
}

}  // namespace
