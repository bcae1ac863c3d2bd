// The image handle through the module's binding to the real VSIMG32L.DLL:
// the library is mapped at the first image, real files of each format load,
// report their size and draw into a memory device context where the fit puts them.
#include "tests/vsimg/MemoryCanvas.h"
#include "tests/vsimg/TestImages.h"
#include "ui/imaging/ImageFit.h"
#include "ui/imaging/LoadedImage.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Taken when the program starts, before any test has asked for an image.
const bool LoadedAtStart = GetModuleHandleA("VSIMG32L.DLL") != nullptr;

// The first expectation does not depend on the order of the tests, since LoadedAtStart was filled
// in before main ran.
TEST(ImageLibrary, IsLoadedAtTheFirstImageAndNotBefore)
{
    EXPECT_FALSE(LoadedAtStart);
    const std::string path = WriteTestFile("first.bmp", EncodePicture(QuadrantPicture(8, 8), TImageFormat::Bmp));
    EXPECT_FALSE(TLoadedImage::Load(path).IsEmpty());
    // The temporary image is already destroyed here, so this also shows that the library stays
    // mapped after its image is gone.
    EXPECT_NE(GetModuleHandleA("VSIMG32L.DLL"), nullptr);
}

// The same 64x32 picture goes through each format, so one set of expected numbers serves all
// three.
TEST(ImageLibrary, EachFormatLoadsReportsItsSizeAndDrawsFitted)
{
    for (TImageFormat format : {TImageFormat::Bmp, TImageFormat::Tga, TImageFormat::Jpeg}) {
        SCOPED_TRACE(FormatName(format));
        const std::string path = WriteTestFile(std::string("quadrants") + FormatExtension(format),
                                               EncodePicture(QuadrantPicture(64, 32), format));
        TLoadedImage image = TLoadedImage::Load(path);
        ASSERT_FALSE(image.IsEmpty());
        const TImageSize size = image.Size();
        EXPECT_EQ(size.Width, 64);
        EXPECT_EQ(size.Height, 32);

        TMemoryCanvas canvas(100, 80);
        // 64x32 in 100x80 fills the width: 50 high, with (80 - 50) / 2 = 15 rows free above. The
        // two assertions below pin these numbers, so the pixel checks rest on a known place.
        const TImageRect fit = FitImage(canvas.Width(), canvas.Height(), size.Width, size.Height);
        ASSERT_EQ(fit.Y, 15);
        ASSERT_EQ(fit.Height, 50);
        // There is no window here, only a memory device context, hence the null window.
        image.Display(nullptr, canvas.Dc(), fit.X, fit.Y, fit.Width, fit.Height);
        // q % 2 is the column and q / 2 the row. The sampled points are the quadrant middles, x 25
        // or 75 and y 27 or 52, well away from the borders where scaling mixes colours.
        for (int q = 0; q < 4; ++q) {
            const int x = fit.X + fit.Width / 4 + (q % 2) * fit.Width / 2;
            const int y = fit.Y + fit.Height / 4 + (q / 2) * fit.Height / 2;
            // The tolerance is needed because JPEG is lossy and does not give back the exact
            // colours.
            EXPECT_LE(ChannelDistance(canvas.Rgb(x, y), QuadrantColours[q]), 12) << "quadrant " << q;
        }
        // Checks the area around the image as well: drawing must not spill over the fitted
        // rectangle.
        EXPECT_TRUE(OnlyInside(canvas, fit.X, fit.Y, fit.Width, fit.Height, true));
    }
}

TEST(ImageLibrary, FilesThatAreNoImagesGiveNoImage)
{
    std::vector<uint8_t> jpeg = EncodePicture(QuadrantPicture(64, 64), TImageFormat::Jpeg);
    // Cutting the encoded bytes in half leaves a valid start of a JPEG whose picture data ends
    // early.
    jpeg.resize(jpeg.size() / 2);
    // Four ways to fail: no file at all, text under an image extension, a file that breaks off,
    // and a header that announces 40x20 pixels that do not follow.
    const std::string paths[] = {
        TestFolder() + "\\no such image.bmp",
        WriteTestFile("notes.tga", {'t', 'e', 'x', 't'}),
        WriteTestFile("truncated.jpg", jpeg),
        WriteTestFile("header only.bmp", BmpHeader(40, 20)),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TLoadedImage image = TLoadedImage::Load(path);
        EXPECT_TRUE(image.IsEmpty());
        TMemoryCanvas canvas(20, 20);
        // Display may be called on an empty image and must then draw nothing; the empty rectangle
        // in the check leaves no pixel where drawing would be allowed.
        image.Display(nullptr, canvas.Dc(), 0, 0, 20, 20);
        EXPECT_TRUE(OnlyInside(canvas, 0, 0, 0, 0, false));
    }
}

TEST(ImageLibrary, AReleasedImageIsGoneFromTheLibrary)
{
    const std::string path = WriteTestFile("released.tga", EncodePicture(QuadrantPicture(6, 4), TImageFormat::Tga));
    TLoadedImage image = TLoadedImage::Load(path);
    // The handle has to be copied before Release, because the image object is empty afterwards and
    // could no longer name it.
    const vimgHANDLE handle = image.Handle();
    ASSERT_GT(handle, 0);
    image.Release();
    EXPECT_TRUE(image.IsEmpty());
    // Starting from 1 makes sure that the zeros come from the library and not from the variables.
    // The sum is computed as int, so two non-zero sizes cannot wrap round to 0.
    uint16_t width = 1, height = 1;
    // Asks the library directly, since the object that owned the handle has let go of it.
    ImageLibrary().BitmapInfo(handle, width, height);
    EXPECT_EQ(width + height, 0);
}

TEST(ImageLibrary, AFaultInsideTheLibraryBecomesAnException)
{
    int32_t error = 0;
    // Address 16 lies in the lowest page, which Windows keeps unmapped, so reading the path there
    // raises an access violation inside the library. The binding has to turn that into
    // EImageLibraryFault.
    EXPECT_THROW(ImageLibrary().LoadImg(reinterpret_cast<const char*>(16), error), EImageLibraryFault);
    // The library goes on working.
    const std::string path = WriteTestFile("after.bmp", EncodePicture(QuadrantPicture(4, 4), TImageFormat::Bmp));
    EXPECT_FALSE(TLoadedImage::Load(path).IsEmpty());
}

}  // namespace
