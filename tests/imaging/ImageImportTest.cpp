// The import's rules without a window: which files a folder lists and in
// what order, the progress title, and the material an imported image becomes.
#include "tests/host/HostTestSupport.h"
#include "ui/imaging/ImageImport.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageImport, ListsBmpTgaAndJpgFilesOfAnyCaseSortedWithoutRegardToCase)
{
    TTempFolder folder;
    // Not "x.tgax": Windows matches "*.TGA" to extensions that begin with "tga", POSIX does not.
    for (const char* name : {"b.TGA", "a.bmp", "C.jpg", "Ab.JPG", "d.png", "e.jpeg", "f.bmp.txt", "h"})
        folder.Write(name);
    folder.Write("sub/i.bmp");
    EXPECT_EQ(ListImageFiles(folder.NativeName()), (std::vector<std::string>{"a.bmp", "Ab.JPG", "b.TGA", "C.jpg"}));
}

TEST(ImageImport, AFolderWithoutImagesOrThatIsGoneListsNothing)
{
    TTempFolder folder;
    folder.Write("notes.txt");
    EXPECT_TRUE(ListImageFiles(folder.NativeName()).empty());
    EXPECT_TRUE(ListImageFiles(folder.NativeName("missing")).empty());
}

TEST(ImageImport, ProgressTitleCountsEveryCheckedImage)
{
    EXPECT_EQ(ImportProgressTitle("a.bmp", 1, 3), "a.bmp (1 of 3)");
    EXPECT_EQ(ImportProgressTitle("Bark Wide.JPG", 12, 100), "Bark Wide.JPG (12 of 100)");
}

TEST(ImageImport, TheFileReferenceIsTheFullPathOrTheBareName)
{
    EXPECT_EQ(ImportFileReference("C:\\images\\wood.bmp", true), "C:\\images\\wood.bmp");
    EXPECT_EQ(ImportFileReference("C:\\images\\wood.bmp", false), "wood.bmp");
    EXPECT_EQ(ImportFileReference("D:/maps/rock.tga", false), "rock.tga");
}

TEST(ImageImport, TheImageGoesWhereTheTemplateUsesAnImage)
{
    const struct {
        uint8_t TextureFlags, BumpFlags;
        bool Texture, Bump;
    } cases[] = {{2, 0, true, false}, {0, 2, false, true}, {7, 6, true, true}, {1, 4, false, false}, {0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.TextureFlags) + "/" + std::to_string(c.BumpFlags));
        TTfMaterialData templ;
        templ.Texture.Flags = c.TextureFlags;
        templ.Bump.Flags = c.BumpFlags;
        templ.Ior = 1.25f;
        templ.Shading = 'm';
        auto material = MakeImportedMaterial("wood.bmp", templ, "C:\\images\\wood.bmp");
        EXPECT_EQ(material->FName, "wood.bmp");
        EXPECT_EQ(material->FData.Texture.FileName, c.Texture ? "C:\\images\\wood.bmp" : "");
        EXPECT_EQ(material->FData.Bump.FileName, c.Bump ? "C:\\images\\wood.bmp" : "");
        EXPECT_EQ(material->FData.Texture.Flags, c.TextureFlags);
        EXPECT_EQ(material->FData.Bump.Flags, c.BumpFlags);
        EXPECT_EQ(material->FData.Ior, 1.25f);
        EXPECT_EQ(material->FData.Shading, 'm');
    }
}

}  // namespace
