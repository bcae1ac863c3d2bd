// The portable half of the image library: decoding, limits, damaged files and
// handles, through the same exports the module calls (vimg_display aside).
#include "tests/vsimg/TestImages.h"
#include "vsimg/ImageDecoder.h"
#include "vsimg/VsImg.h"
#include "vsimg/ZeroedAlloc.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct TDecodeCase {
    TImageFormat Format;
    int Channels;
    uint32_t SourceBits;
    bool Lossless;
    // For files stb_image_write cannot make; EncodePicture otherwise.
    std::vector<uint8_t> (*Encode)(const TTestPicture&) = nullptr;
};

const TDecodeCase DecodeCases[] = {
    {TImageFormat::Bmp, 3, 24, true},  {TImageFormat::Bmp, 4, 32, true},  {TImageFormat::Tga, 3, 24, true},
    {TImageFormat::Tga, 4, 32, true},  {TImageFormat::Png, 3, 24, true},  {TImageFormat::Png, 4, 32, true},
    {TImageFormat::Jpeg, 3, 24, false}, {TImageFormat::Png, 1, 8, true},  {TImageFormat::Tga, 1, 8, true},
    {TImageFormat::Png, 3, 48, true, EncodeWidePng},  // the high byte of each 16-bit channel
    {TImageFormat::Bmp, 3, 24, true, EncodePalettedBmp},
};

uint32_t BgraToRgb(const uint8_t* p)
{
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

int ChannelDistance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

int32_t Decode(const std::vector<uint8_t>& bytes)
{
    TDecodedImage image;
    return DecodeImage(bytes.data(), bytes.size(), image);
}

}

TEST(ImageDecoder, EachFormatDecodesToBgraTopRowFirst)
{
    const size_t inUse = ZeroedBytesInUse();
    for (const TDecodeCase& c : DecodeCases) {
        SCOPED_TRACE(std::string(FormatName(c.Format)) + " " + std::to_string(c.Channels) + " " +
                     std::to_string(c.SourceBits) + (c.Encode ? " (own encoder)" : ""));
        TTestPicture picture = c.Lossless ? PatternPicture(24, 10, c.Channels) : QuadrantPicture(32, 16);
        std::vector<uint8_t> bytes = c.Encode ? c.Encode(picture) : EncodePicture(picture, c.Format);
        TDecodedImage image;
        ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), image), vimgOK);
        EXPECT_EQ(image.Width, uint32_t(picture.Width));
        EXPECT_EQ(image.Height, uint32_t(picture.Height));
        EXPECT_EQ(image.SourceBits, c.SourceBits);
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x) {
                const uint8_t* p = image.Pixels.get() + (size_t(y) * image.Width + x) * 4;
                if (c.Lossless) {
                    ASSERT_EQ(BgraToRgb(p), picture.Rgb(x, y)) << x << "," << y;
                } else if ((x % 16) > 3 && (x % 16) < 12 && (y % 8) > 1 && (y % 8) < 6) {
                    // JPEG: inside each flat quadrant, away from its edges.
                    ASSERT_LE(ChannelDistance(BgraToRgb(p), picture.Rgb(x, y)), 6) << x << "," << y;
                }
                uint8_t alpha = c.Channels == 4 ? picture.Pixels[(size_t(y) * picture.Width + x) * 4 + 3] : 255;
                ASSERT_EQ(p[3], alpha);
            }
    }
    // Each decoded picture gave back every block of its decode when it went.
    EXPECT_EQ(ZeroedBytesInUse(), inUse);
}

TEST(ImageDecoder, SidesUpToTheLimitDecode)
{
    for (auto [w, h] : {std::pair{16384, 1}, std::pair{1, 16384}}) {
        TTestPicture picture = PatternPicture(w, h, 3);
        TDecodedImage image;
        std::vector<uint8_t> bytes = EncodePicture(picture, TImageFormat::Png);
        ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), image), vimgOK);
        EXPECT_EQ(image.Width, uint32_t(w));
        EXPECT_EQ(image.Height, uint32_t(h));
    }
}

// stb holds 16-bit channels at eight bytes a pixel before narrowing them: an
// image of half a million pixels needs a block of 4 MB from a file of a few KB.
TEST(ImageDecoder, SixteenBitChannelsHaveRoomForTheirWidePixels)
{
    TTestPicture flat{1024, 512, 3, std::vector<uint8_t>(size_t(1024) * 512 * 3, 0x40)};
    std::vector<uint8_t> bytes = EncodeWidePng(flat);
    ASSERT_LT(bytes.size(), 100000u);
    TDecodedImage image;
    ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), image), vimgOK);
    EXPECT_EQ(image.SourceBits, 48u);
    EXPECT_EQ(BgraToRgb(image.Pixels.get() + (size_t(1024) * 512 - 1) * 4), 0x404040u);
}

namespace {

// Refused from the header alone: no block of a megabyte is ever asked for.
void ExpectRefusedUpFront(const std::vector<uint8_t>& header, int32_t error, const char* name)
{
    TAllocationLimit smallBlocks(1u << 20);
    EXPECT_EQ(Decode(header), error) << name;
    EXPECT_FALSE(smallBlocks.Exceeded()) << name;
}

}

TEST(ImageDecoder, HeadersBeyondTheLimitsAreRefused)
{
    const struct {
        const char* Name;
        std::vector<uint8_t> Header;
    } cases[] = {
        {"bmp wide", BmpHeader(16385, 1)},
        {"bmp high", BmpHeader(1, 16385)},
        {"bmp top-down high", BmpHeader(1, -16385)},
        {"bmp 64 megapixels and a row", BmpHeader(16384, 4097)},
        {"bmp huge", BmpHeader(0x7FFFFFFF, 0x7FFFFFFF)},
        {"tga wide", TgaHeader(16385, 1)},
        {"tga 64 megapixels and a row", TgaHeader(16384, 4097)},
        {"tga largest", TgaHeader(65535, 65535)},
        {"png wide", PngHeader(16385, 1)},
        {"png 64 megapixels and a row", PngHeader(4097, 16384)},
        {"jpeg wide", JpegHeader(16385, 1)},
        {"jpeg largest", JpegHeader(65535, 65535)},
    };
    for (const auto& c : cases)
        ExpectRefusedUpFront(c.Header, vimgTOO_LARGE, c.Name);
}

// Within the limits, but far too short a file for the pixels it claims.
TEST(ImageDecoder, HeadersClaimingMorePixelsThanTheFileCanHoldAreCorrupt)
{
    const struct {
        const char* Name;
        std::vector<uint8_t> Header;
    } cases[] = {
        {"bmp", BmpHeader(8192, 8192)},
        {"tga", TgaHeader(4096, 4096)},
        {"png", PngHeader(2048, 4096)},
        {"jpeg", JpegHeader(16384, 4096)},
    };
    for (const auto& c : cases)
        ExpectRefusedUpFront(c.Header, vimgCORRUPT, c.Name);
}

TEST(ImageDecoder, TruncatedFilesOfEachFormatFail)
{
    const size_t inUse = ZeroedBytesInUse();
    for (TImageFormat format : {TImageFormat::Bmp, TImageFormat::Tga, TImageFormat::Jpeg, TImageFormat::Png}) {
        SCOPED_TRACE(FormatName(format));
        std::vector<uint8_t> whole = EncodePicture(PatternPicture(32, 16, 3), format);
        // PNG keeps its pixels when only the end chunk is cut, so it loses that chunk too.
        size_t lastByte = format == TImageFormat::Png ? 13 : 1;
        for (size_t keep : {whole.size() - lastByte, whole.size() / 2}) {
            std::vector<uint8_t> cut(whole.begin(), whole.begin() + keep);
            EXPECT_EQ(Decode(cut), vimgCORRUPT) << "cut to " << keep;
        }
        // Cut inside the headers, the file may no longer be recognisable at all.
        std::vector<uint8_t> header(whole.begin(), whole.begin() + 30);
        EXPECT_NE(Decode(header), vimgOK);
    }
    // A decode that fails keeps none of its blocks.
    EXPECT_EQ(ZeroedBytesInUse(), inUse);
}

// stb_image_write stores BMP rows bottom first; a negative height in the
// header means top row first.
TEST(ImageDecoder, TopDownBmpKeepsItsRowOrder)
{
    std::vector<uint8_t> bytes = BmpHeader(2, -2);
    bytes[2] = 54 + 16;  // file size
    // Rows of two blue, green, red pixels padded to 8 bytes: top row first.
    const uint8_t rows[16] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0, 0};
    bytes.insert(bytes.end(), rows, rows + 16);
    TDecodedImage image;
    ASSERT_EQ(DecodeImage(bytes.data(), bytes.size(), image), vimgOK);
    ASSERT_EQ(image.Width, 2u);
    ASSERT_EQ(image.Height, 2u);
    EXPECT_EQ(BgraToRgb(image.Pixels.get()), 0x302010u);
    EXPECT_EQ(BgraToRgb(image.Pixels.get() + 12), 0xC0B0A0u);
}

// A PNG's pixel data is compressed; what it inflates to must fit the size its
// header gives, or the file could claim one pixel and fill the memory.
TEST(ImageDecoder, PngDataIsBoundByItsHeader)
{
    std::vector<uint8_t> twoPixels = {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    TDecodedImage image;
    std::vector<uint8_t> good = PngFile(2, 1, twoPixels);
    ASSERT_EQ(DecodeImage(good.data(), good.size(), image), vimgOK);
    EXPECT_EQ(BgraToRgb(image.Pixels.get()), 0x112233u);
    EXPECT_EQ(BgraToRgb(image.Pixels.get() + 4), 0x445566u);

    std::vector<uint8_t> bomb = PngFile(1, 1, std::vector<uint8_t>(8u << 20, 0));
    ASSERT_LT(bomb.size(), 100000u);
    EXPECT_EQ(Decode(bomb), vimgCORRUPT);
}

TEST(ImageDecoder, WhatIsNoImageIsAnUnknownFormat)
{
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'B'},
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'},
        {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0, 0, 0, 0},  // GIF: not compiled in
    };
    for (const auto& bytes : cases)
        EXPECT_EQ(Decode(bytes), vimgUNKNOWN_FORMAT) << bytes.size() << " bytes";
}

TEST(ZeroedAlloc, GrownBlocksAreZeroAndLimitsNest)
{
    auto* block = static_cast<uint8_t*>(ZeroedMalloc(64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::count(block, block + 64, 0), 64);
    std::memset(block, 0xAB, 64);
    block = static_cast<uint8_t*>(ZeroedRealloc(block, 8));
    block = static_cast<uint8_t*>(ZeroedRealloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::count(block, block + 8, 0xAB), 8);
    EXPECT_EQ(std::count(block + 8, block + 4096, 0), 4096 - 8);
    {
        TAllocationLimit outer(1000);
        {
            TAllocationLimit inner(100);
            EXPECT_EQ(ZeroedMalloc(101), nullptr);
            EXPECT_EQ(ZeroedRealloc(block, 101), nullptr);
            EXPECT_TRUE(inner.Exceeded());
        }
        void* fits = ZeroedMalloc(1000);
        EXPECT_NE(fits, nullptr);
        ZeroedFree(fits);
        EXPECT_FALSE(outer.Exceeded());
        {
            TAllocationLimit looser(5000);
            EXPECT_EQ(ZeroedMalloc(1001), nullptr);
            EXPECT_FALSE(looser.Exceeded());
        }
        EXPECT_TRUE(outer.Exceeded());
    }
    ZeroedFree(block);
}

TEST(VsImgHandles, LoadedImagesHavePositiveHandlesAndFreeingTwiceIsHarmless)
{
    std::string path = WriteTestFile("handles.png", EncodePicture(PatternPicture(5, 3, 4), TImageFormat::Png));
    const size_t inUse = ZeroedBytesInUse();
    int32_t error = -1;
    vimgHANDLE first = vimg_loadimg(path.c_str(), 0, &error);
    EXPECT_EQ(error, vimgOK);
    vimgHANDLE second = vimg_loadimg(path.c_str(), 0, &error);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);

    uint16_t w = 0, h = 0;
    uint32_t bits = 0;
    EXPECT_EQ(vimg_bitmap_info(first, &w, &h, &bits), vimgOK);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(bits, 32u);

    vimg_free_image(first);
    vimg_free_image(first);
    vimg_free_image(0);
    vimg_free_image(-7);
    EXPECT_EQ(vimg_bitmap_info(first, &w, &h, &bits), vimgBAD_HANDLE);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(vimg_bitmap_info(second, &w, &h, nullptr), vimgOK);
    EXPECT_EQ(w, 5);

    // A handle once freed is not handed out again.
    vimgHANDLE third = vimg_loadimg(path.c_str(), 0, &error);
    EXPECT_NE(third, first);
    EXPECT_EQ(vimg_bitmap_info(0, &w, &h, &bits), vimgBAD_HANDLE);
    vimg_free_image(second);
    vimg_free_image(third);
    // Freed images hold no pixels any more.
    EXPECT_EQ(ZeroedBytesInUse(), inUse);
}

TEST(VsImgHandles, FailedLoadsSetTheErrorAndReturnNoImage)
{
    const struct {
        const char* Name;
        std::string Path;
        int32_t Error;
    } cases[] = {
        {"missing file", TestFolder() + "/missing.bmp", vimgCANNOT_OPEN},
        {"folder", TestFolder(), vimgCANNOT_READ},
        {"text named .jpg", WriteTestFile("text.jpg", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}),
         vimgUNKNOWN_FORMAT},
        {"oversized header", WriteTestFile("huge.tga", TgaHeader(20000, 20000)), vimgTOO_LARGE},
    };
    for (const auto& c : cases) {
        int32_t error = vimgOK;
        EXPECT_EQ(vimg_loadimg(c.Path.c_str(), 0, &error), 0) << c.Name;
        EXPECT_EQ(error, c.Error) << c.Name;
    }
    int32_t error = vimgOK;
    EXPECT_EQ(vimg_loadimg(nullptr, 0, &error), 0);
    EXPECT_EQ(error, vimgBAD_ARGUMENT);
    EXPECT_EQ(vimg_loadimg(cases[0].Path.c_str(), 0, nullptr), 0);
}
