// A program linked like the module, in a folder without VSIMG32L.DLL: it
// starts, and every image call gives no image.
#include "tests/vsimg/MemoryCanvas.h"
#include "tests/vsimg/TestImages.h"
#include "ui/imaging/ImageViewForm.h"
#include "ui/imaging/LoadedImage.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace {

std::filesystem::path ProgramFolder()
{
    char name[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, name, MAX_PATH);
    return std::filesystem::path(name).parent_path();
}

TEST(MissingImageLibrary, EveryCallGivesNoImage)
{
    ASSERT_FALSE(std::filesystem::exists(ProgramFolder() / "VSIMG32L.DLL"));
    const std::string path = WriteTestFile("real.bmp", EncodePicture(QuadrantPicture(16, 8), TImageFormat::Bmp));

    int32_t error = 0;
    EXPECT_EQ(ImageLibrary().LoadImg(path.c_str(), error), 0);
    EXPECT_EQ(error, ImageLibraryMissing);

    TLoadedImage image = TLoadedImage::Load(path);
    EXPECT_TRUE(image.IsEmpty());
    const TImageSize size = image.Size();
    EXPECT_EQ(size.Width + size.Height, 0);
    TMemoryCanvas canvas(20, 20);
    image.Display(nullptr, canvas.Dc(), 0, 0, 20, 20);
    EXPECT_TRUE(OnlyInside(canvas, 0, 0, 0, 0, false));
    image.Release();
    EXPECT_EQ(GetModuleHandleA("VSIMG32L.DLL"), nullptr);
}

TEST(MissingImageLibrary, TheViewerShowsNothingAndStaysHidden)
{
    const std::string path = WriteTestFile("view.bmp", EncodePicture(QuadrantPicture(16, 8), TImageFormat::Bmp));
    auto* viewer = new TImageViewForm(nullptr);
    viewer->ShowImage(path);
    EXPECT_FALSE(IsWindowVisible(viewer->Handle()));
    EXPECT_TRUE(viewer->FImageHandle.IsEmpty());
    delete viewer;
}

}  // namespace
