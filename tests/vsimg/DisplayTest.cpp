// VSIMG32L.DLL under Wine, linked through its ordinary import library:
// images of each format drawn by vimg_display into memory device contexts,
// unscaled (exact) and scaled (approximate), and the failures the callers see.
#include "tests/vsimg/MemoryCanvas.h"
#include "tests/vsimg/TestImages.h"
#include "vsimg/VsImg.h"
#include <gtest/gtest.h>
#include <stb_image.h>
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

struct TLoaded {
    vimgHANDLE Handle = 0;
    int32_t Error = -1;
};

TLoaded Load(const std::string& path)
{
    TLoaded loaded;
    loaded.Handle = vimg_loadimg(path.c_str(), 0, &loaded.Error);
    return loaded;
}

// What stb_image itself decodes from the file, as 0xRRGGBB: the reference for JPEG.
std::vector<uint32_t> StbPixels(const std::string& path, int& width, int& height)
{
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    int channels = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> rgb(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 3), stbi_image_free);
    std::vector<uint32_t> pixels;
    for (int i = 0; rgb && i < width * height; ++i) {
        const uint8_t* p = rgb.get() + 3 * i;
        pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
    return pixels;
}

const TImageFormat AllFormats[] = {TImageFormat::Bmp, TImageFormat::Tga, TImageFormat::Jpeg, TImageFormat::Png};

}

TEST(VsImgDisplay, EachFormatDrawsItsPixelsUnscaled)
{
    for (TImageFormat format : AllFormats) {
        SCOPED_TRACE(FormatName(format));
        TTestPicture picture = PatternPicture(36, 20, format == TImageFormat::Png ? 4 : 3);
        std::string path = WriteTestFile(std::string("unscaled") + FormatExtension(format), EncodePicture(picture, format));
        TLoaded image = Load(path);
        ASSERT_EQ(image.Error, vimgOK);
        ASSERT_GT(image.Handle, 0);
        uint16_t w = 0, h = 0;
        uint32_t bits = 0;
        EXPECT_EQ(vimg_bitmap_info(image.Handle, &w, &h, &bits), vimgOK);
        EXPECT_EQ(w, 36);
        EXPECT_EQ(h, 20);

        int refWidth = 0, refHeight = 0;
        std::vector<uint32_t> reference = StbPixels(path, refWidth, refHeight);
        ASSERT_EQ(reference.size(), size_t(36 * 20));
        TMemoryCanvas canvas(50, 30);
        EXPECT_EQ(vimg_display(image.Handle, nullptr, canvas.Dc(), 7, 4, 36, 20, -1, -1), vimgOK);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 36; ++x) {
                uint32_t expected = format == TImageFormat::Jpeg ? reference[size_t(y) * 36 + x] : picture.Rgb(x, y);
                ASSERT_EQ(canvas.Rgb(7 + x, 4 + y), expected) << x << "," << y;
            }
        OnlyInside(canvas, 7, 4, 36, 20, true);
        vimg_free_image(image.Handle);
    }
}

TEST(VsImgDisplay, ScaledImagesKeepTheirQuadrants)
{
    const struct {
        int W, H;
    } targets[] = {{128, 64}, {32, 16}, {20, 60}, {97, 13}};
    for (TImageFormat format : AllFormats) {
        std::string path =
            WriteTestFile(std::string("quadrants") + FormatExtension(format), EncodePicture(QuadrantPicture(64, 32), format));
        TLoaded image = Load(path);
        ASSERT_EQ(image.Error, vimgOK) << FormatName(format);
        for (auto target : targets) {
            SCOPED_TRACE(std::string(FormatName(format)) + " to " + std::to_string(target.W) + "x" +
                         std::to_string(target.H));
            TMemoryCanvas canvas(140, 70);
            ASSERT_EQ(vimg_display(image.Handle, nullptr, canvas.Dc(), 3, 2, target.W, target.H, -1, -1), vimgOK);
            for (int q = 0; q < 4; ++q) {
                int x = 3 + target.W / 4 + (q % 2) * target.W / 2;
                int y = 2 + target.H / 4 + (q / 2) * target.H / 2;
                EXPECT_LE(ChannelDistance(canvas.Rgb(x, y), QuadrantColours[q]), 12) << "quadrant " << q;
            }
            OnlyInside(canvas, 3, 2, target.W, target.H, true);
        }
        vimg_free_image(image.Handle);
    }
}

TEST(VsImgDisplay, WideImageFillsExactlyItsFittedRectangle)
{
    // The viewer's fit of a 400 by 100 image into a 340 by 85 client area.
    std::string path = WriteTestFile("wide.bmp", EncodePicture(PatternPicture(400, 100, 3), TImageFormat::Bmp));
    TLoaded image = Load(path);
    ASSERT_EQ(image.Error, vimgOK);
    TMemoryCanvas canvas(360, 120);
    ASSERT_EQ(vimg_display(image.Handle, nullptr, canvas.Dc(), 10, 17, 340, 85, -1, -1), vimgOK);
    EXPECT_TRUE(OnlyInside(canvas, 10, 17, 340, 85, true));
    vimg_free_image(image.Handle);
}

TEST(VsImgDisplay, AnyRectangleSizeDrawsOnlyInside)
{
    std::string path = WriteTestFile("small.tga", EncodePicture(QuadrantPicture(8, 8), TImageFormat::Tga));
    TLoaded image = Load(path);
    ASSERT_EQ(image.Error, vimgOK);
    const struct {
        int X, Y, W, H;
        bool Drawn;
    } cases[] = {
        {5, 5, 1, 1, true},   {0, 0, 1, 40, true},  {2, 3, 150, 90, true}, {5, 5, 0, 10, false},
        {5, 5, 10, 0, false}, {5, 5, 10, -3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        TMemoryCanvas canvas(160, 100);
        EXPECT_EQ(vimg_display(image.Handle, nullptr, canvas.Dc(), c.X, c.Y, c.W, c.H, -1, -1), vimgOK);
        OnlyInside(canvas, c.X, c.Y, c.W, c.H, c.Drawn);
    }
    // Nothing to draw asks nothing of the context: one that can no longer be
    // drawn on still answers OK, and only a real size on it fails.
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{10, -3}})
        EXPECT_EQ(vimg_display(image.Handle, nullptr, gone, 5, 5, w, h, -1, -1), vimgOK) << w << "x" << h;
    EXPECT_EQ(vimg_display(image.Handle, nullptr, gone, 5, 5, 10, 10, -1, -1), vimgDRAW_FAILED);
    vimg_free_image(image.Handle);
}

TEST(VsImgDisplay, DrawingLeavesTheDeviceContextAsItWas)
{
    std::string path = WriteTestFile("state.png", EncodePicture(QuadrantPicture(16, 16), TImageFormat::Png));
    TLoaded image = Load(path);
    TMemoryCanvas canvas(40, 40);
    SetStretchBltMode(canvas.Dc(), COLORONCOLOR);
    SetBrushOrgEx(canvas.Dc(), 3, 5, nullptr);
    EXPECT_EQ(vimg_display(image.Handle, nullptr, canvas.Dc(), 0, 0, 33, 21, -1, -1), vimgOK);
    POINT origin = {};
    GetBrushOrgEx(canvas.Dc(), &origin);
    EXPECT_EQ(GetStretchBltMode(canvas.Dc()), COLORONCOLOR);
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, 5);
    vimg_free_image(image.Handle);
}

TEST(VsImgDisplay, FilesThatAreNoImagesSetTheErrorValue)
{
    std::vector<uint8_t> jpeg = EncodePicture(PatternPicture(64, 64, 3), TImageFormat::Jpeg);
    jpeg.resize(jpeg.size() / 2);
    const struct {
        const char* Name;
        std::string Path;
        int32_t Error;
    } cases[] = {
        {"missing file", TestFolder() + "\\no such image.jpg", vimgCANNOT_OPEN},
        {"text file named .jpg", WriteTestFile("notes.jpg", {'J', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\r', '\n'}),
         vimgUNKNOWN_FORMAT},
        {"truncated JPEG", WriteTestFile("truncated.jpg", jpeg), vimgCORRUPT},
        {"oversized header", WriteTestFile("oversized.bmp", BmpHeader(30000, 30000)), vimgTOO_LARGE},
    };
    for (const auto& c : cases) {
        TLoaded image = Load(c.Path);
        EXPECT_EQ(image.Error, c.Error) << c.Name;
        EXPECT_EQ(image.Handle, 0) << c.Name;
    }
}

TEST(VsImgDisplay, FreedImagesAreGoneAndFreeingTwiceIsHarmless)
{
    std::string path = WriteTestFile("twice.bmp", EncodePicture(QuadrantPicture(4, 4), TImageFormat::Bmp));
    TLoaded image = Load(path);
    ASSERT_GT(image.Handle, 0);
    vimg_free_image(image.Handle);
    vimg_free_image(image.Handle);
    vimg_free_image(0);
    TMemoryCanvas canvas(10, 10);
    EXPECT_EQ(vimg_display(image.Handle, nullptr, canvas.Dc(), 0, 0, 10, 10, -1, -1), vimgBAD_HANDLE);
    EXPECT_TRUE(OnlyInside(canvas, 0, 0, 0, 0, false));
    uint16_t w = 1, h = 1;
    uint32_t bits = 1;
    EXPECT_EQ(vimg_bitmap_info(image.Handle, &w, &h, &bits), vimgBAD_HANDLE);
    EXPECT_EQ(w + h + bits, 0u);
    TLoaded again = Load(path);
    EXPECT_GT(again.Handle, 0);
    EXPECT_NE(again.Handle, image.Handle);
    vimg_free_image(again.Handle);
}
