// The prepared demo host folder as the module sees it under Wine: its
// Truespac.cfg names two folders that exist on drive Z:, its five sample
// libraries load, and every image their materials name resolves, except the
// one that only the missing image search can find.
#include "host/ImageFiles.h"
#include "library/Repository.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

#include <gtest/gtest.h>

namespace {

class DemoHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ExeFolder = std::string(QM_DEMO_HOST) + "\\";
        TextureDirs.reset();
        MissingImageHandler = nullptr;
    }
};

TEST_F(DemoHostTest, ConfiguredTextureFoldersExistOnDriveZ)
{
    ASSERT_TRUE(Platform::FileExists(ExeFolder + "Truespac.cfg")) << "the native build prepares " << ExeFolder;
    LoadTextureDirs();
    ASSERT_EQ(2u, TextureDirs->size());
    for (const std::string& dir : *TextureDirs) {
        EXPECT_EQ("Z:\\", dir.substr(0, 3));
        EXPECT_EQ('\\', dir.back());
        EXPECT_TRUE(Platform::DirectoryExists(dir)) << dir;
    }
}

TEST_F(DemoHostTest, SampleLibrariesLoadAndTheirImagesResolve)
{
    std::vector<std::string> files;
    ListFiles(files, ExeFolder, "*.mlb", true);
    ASSERT_EQ(5u, files.size());
    int resolved = 0, lost = 0;
    for (const std::string& file : files) {
        TLibrary library;
        library.LoadFromFile(file);
        EXPECT_GE(library.Count(), 12) << file;
        EXPECT_LE(library.Count(), 40) << file;
        for (int i = 0; i < library.Count(); ++i) {
            const TTfMaterialData& d = library.Items(i)->FData;
            for (std::string name : {d.Texture.FileName, d.Bump.FileName, d.Environ.FileName}) {
                if (name.empty())
                    continue;
                bool found = ResolveImageFile(name);
                (found ? resolved : lost) += 1;
                EXPECT_TRUE(found || name == "goldleaf.bmp") << name;
            }
        }
    }
    EXPECT_GT(resolved, 15);
    EXPECT_EQ(1, lost);
}

}  // namespace
