// Image files named by a material: found as named or in the search folders,
// decoded in each written format, and shown by the renderer.
#include "hostsim/ImageWriter.h"
#include "hostsim/MaterialPresets.h"
#include "hostsim/PreviewImages.h"
#include "hostsim/PreviewRenderer.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PreviewImagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(FFolder / "textures");
        TRgbImage stripes(16, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                std::fill_n(stripes.At(x, y), 3, (x / 2) % 2 ? 240 : 20);
        const std::string t = (FFolder / "textures").string() + "/";
        for (const char* name : {"stripes.bmp", "stripes.tga", "stripes.jpg"})
            ASSERT_TRUE(WriteImageFile(t + name, stripes)) << name;
        EXPECT_FALSE(WriteImageFile(t + "stripes.gif", stripes));
        std::ofstream(t + "broken.bmp") << "BM not really";
    }
    TTempFolder FTemp{"images"};
    fs::path FFolder = FTemp.Native();
};

TEST_F(PreviewImagesTest, DecodesEveryWrittenFormat)
{
    for (const char* name : {"stripes.bmp", "stripes.tga", "stripes.jpg"}) {
        TRgbImage image;
        ASSERT_TRUE(LoadImageFile((FFolder / "textures" / name).string(), image)) << name;
        EXPECT_EQ(16, image.Width);
        EXPECT_EQ(8, image.Height);
        EXPECT_LT(image.At(0, 0)[0], 60) << name;
        EXPECT_GT(image.At(2, 0)[0], 200) << name;
    }
}

TEST_F(PreviewImagesTest, FindsByFullNameOrInSearchFoldersAndRejectsDamage)
{
    TPreviewImages images;
    const std::string full = (FFolder / "textures" / "stripes.tga").string();
    EXPECT_NE(nullptr, images.Find(full));
    EXPECT_EQ(nullptr, images.Find("C:\\nowhere\\stripes.bmp"));
    images.SetSearchFolders({(FFolder / "textures").string() + "/"});
    EXPECT_NE(nullptr, images.Find("C:\\nowhere\\stripes.bmp"));
    EXPECT_NE(nullptr, images.Find("stripes.jpg"));
    EXPECT_EQ(nullptr, images.Find("broken.bmp"));
    EXPECT_EQ(nullptr, images.Find("missing.bmp"));
    EXPECT_EQ(nullptr, images.Find(""));
}

TEST_F(PreviewImagesTest, TextureBumpAndEnvironmentImagesShow)
{
    TPreviewImages images;
    images.SetSearchFolders({(FFolder / "textures").string() + "/"});
    TPreviewRenderer renderer(images);
    HsimMaterial plain = SurfaceMaterial(0x808080, tsxSHADE_PHONG, 0.3f, 0.5f, 0.3f);
    HsimMaterial textured = plain, bumped = plain, reflecting = plain, repeated = plain;
    SetTextureImage(textured, "stripes.bmp", 1, 1);
    SetTextureImage(repeated, "stripes.bmp", 3, 2);
    SetBumpImage(bumped, "stripes.tga", 2, 1, 1);
    SetEnvironmentImage(reflecting, "stripes.jpg");
    TRgbImage base = renderer.Render(plain, 80, 76, TRenderPass::Final);
    for (const HsimMaterial* m : {&textured, &bumped, &reflecting})
        EXPECT_NE(base, renderer.Render(*m, 80, 76, TRenderPass::Final));
    EXPECT_NE(renderer.Render(textured, 80, 76, TRenderPass::Final),
              renderer.Render(repeated, 80, 76, TRenderPass::Final));
    HsimMaterial unused = textured;
    unused.Texture.Flags = 0;  // a name without the in-use flag shows nothing
    EXPECT_EQ(base, renderer.Render(unused, 80, 76, TRenderPass::Final));
}

}  // namespace
