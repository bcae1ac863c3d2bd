// The image viewer as a window under Wine: where the fit puts an image (a
// double of the image library records the drawing), what showing a second or
// an unfindable image does, and a click, the close button or Escape that
// closes it; then a real image through VSIMG32L.DLL, read back from the
// window's own painting.
#include "tests/common/UserInput.h"
#include "tests/imaging/FakeImageLibrary.h"
#include "tests/vsimg/TestImages.h"
#include "ui/imaging/ImageViewForm.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Drawn at the full width of a w by h client area, 1/ratio as high, centred vertically.
void ExpectAcrossTheWidth(const TFakeImageLibrary::TDisplayCall& call, int w, int h, int ratio)
{
    EXPECT_EQ(0, call.X);
    EXPECT_EQ(w, call.Width);
    EXPECT_EQ(static_cast<int>(std::nearbyint(double(w) / ratio)), call.Height);
    EXPECT_EQ((h - call.Height) / 2, call.Y);
}

class ImageViewFormTest : public testing::Test {
protected:
    // The viewer goes first: it releases its image through the library that loaded it.
    void TearDown() override
    {
        delete ImageViewForm;
        FFake.reset();
    }
    TFakeImageLibrary& Fake()
    {
        if (!FFake)
            FFake = std::make_unique<TFakeImageLibrary>();
        return *FFake;
    }

    TImageViewForm* Viewer()
    {
        if (!ImageViewForm)
            ImageViewForm = new TImageViewForm(nullptr);
        return ImageViewForm;
    }
    // Paints the window and gives the last drawing the library was asked for.
    TFakeImageLibrary::TDisplayCall Painted(TFakeImageLibrary& library)
    {
        library.Displays.clear();
        RedrawWindow(Viewer()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(20);
        EXPECT_FALSE(library.Displays.empty());
        return library.Displays.empty() ? TFakeImageLibrary::TDisplayCall{} : library.Displays.back();
    }
    const std::string Wide = WriteTestFile("wide.bmp", BmpHeader(400, 100));
    const std::string Tall = WriteTestFile("tall.bmp", BmpHeader(100, 400));

private:
    std::unique_ptr<TFakeImageLibrary> FFake;
};

TEST_F(ImageViewFormTest, StartsHiddenAsABlackSizeableWindowOf340By340)
{
    TImageViewForm* viewer = Viewer();
    EXPECT_FALSE(IsWindowVisible(viewer->Handle()));
    EXPECT_EQ("Image View", WindowCaption(viewer->Handle()));
    RECT r;
    GetWindowRect(viewer->Handle(), &r);
    EXPECT_EQ(340, r.right - r.left);
    EXPECT_EQ(340, r.bottom - r.top);
    LONG style = GetWindowLongA(viewer->Handle(), GWL_STYLE);
    EXPECT_TRUE((style & WS_SYSMENU) && (style & WS_MINIMIZEBOX) && (style & WS_MAXIMIZEBOX) && (style & WS_THICKFRAME));
    EXPECT_EQ(clBlack, viewer->Color());
}

TEST_F(ImageViewFormTest, WideImageFillsTheClientWidthAQuarterAsHighCentredVertically)
{
    TFakeImageLibrary& library = Fake();
    library.Sizes = {{400, 100}, {400, 100}};
    Viewer()->ShowImage(Wide);
    ASSERT_TRUE(IsWindowVisible(Viewer()->Handle()));
    EXPECT_EQ("Image View: " + Wide, WindowCaption(Viewer()->Handle()));
    EXPECT_EQ(std::vector<std::string>{Wide}, library.Loads);
    int w = Viewer()->ClientWidth(), h = Viewer()->ClientHeight();
    TFakeImageLibrary::TDisplayCall call = Painted(library);
    EXPECT_EQ(7, call.Image);
    EXPECT_EQ(Viewer()->Handle(), call.Window);
    ExpectAcrossTheWidth(call, w, h, 4);
}

TEST_F(ImageViewFormTest, ATallNarrowWindowFitsTheImageToItsWidth)
{
    TFakeImageLibrary& library = Fake();
    library.Sizes = {{200, 100}, {200, 100}, {200, 100}, {200, 100}};
    Viewer()->ShowImage(Wide);
    Viewer()->SetBounds(Viewer()->Left(), Viewer()->Top(), 160, 420);
    PumpMessages(20);
    int w = Viewer()->ClientWidth(), h = Viewer()->ClientHeight();
    ASSERT_LT(w, h);
    ExpectAcrossTheWidth(Painted(library), w, h, 2);
}

TEST_F(ImageViewFormTest, ASecondImageReplacesTheFirstInTheOpenWindow)
{
    TFakeImageLibrary& library = Fake();
    library.Sizes.assign(4, {400, 100});
    Viewer()->ShowImage(Wide);
    PumpMessages(20);
    library.LoadHandle = 8;
    library.Sizes.assign(4, {100, 400});
    Viewer()->ShowImage(Tall);
    EXPECT_EQ(std::vector<vimgHANDLE>{7}, library.Freed);
    EXPECT_TRUE(IsWindowVisible(Viewer()->Handle()));
    EXPECT_EQ("Image View: " + Tall, WindowCaption(Viewer()->Handle()));
    TFakeImageLibrary::TDisplayCall call = Painted(library);
    EXPECT_EQ(8, call.Image);
    EXPECT_EQ(Viewer()->ClientHeight(), call.Height);
    EXPECT_LT(call.Width, call.Height);
}

TEST_F(ImageViewFormTest, NamesThatNameNoFileOrNoImageLeaveAHiddenViewerHidden)
{
    TFakeImageLibrary& library = Fake();
    Viewer()->ShowImage("");
    Viewer()->ShowImage("nowhere-to-be-found.bmp");
    EXPECT_TRUE(library.Loads.empty());
    library.LoadError = 3;
    library.LoadHandle = 9;
    Viewer()->ShowImage(Wide);
    EXPECT_FALSE(IsWindowVisible(Viewer()->Handle()));
    EXPECT_EQ("Image View", WindowCaption(Viewer()->Handle()));
    EXPECT_EQ(std::vector<vimgHANDLE>{9}, library.Freed);  // the handle that came with the error
    EXPECT_TRUE(Viewer()->FImageHandle.IsEmpty());
}

TEST_F(ImageViewFormTest, AnImageThatFailsInAShownViewerLeavesItBlackWithItsCaption)
{
    TFakeImageLibrary& library = Fake();
    library.Sizes = {{400, 100}, {400, 100}};
    Viewer()->ShowImage(Wide);
    library.LoadError = 1;
    Viewer()->ShowImage(Tall);
    EXPECT_TRUE(IsWindowVisible(Viewer()->Handle()));
    EXPECT_EQ("Image View: " + Wide, WindowCaption(Viewer()->Handle()));
    library.Displays.clear();
    RedrawWindow(Viewer()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(20);
    EXPECT_TRUE(library.Displays.empty());
}

TEST_F(ImageViewFormTest, AClickInTheWindowHidesItAndReleasesTheImage)
{
    TFakeImageLibrary& library = Fake();
    library.Sizes = {{400, 100}, {400, 100}};
    Viewer()->ShowImage(Wide);
    PumpMessages(50);
    SendClickIn(Viewer()->Handle(), Viewer()->ClientWidth() / 2, 5);
    PumpMessages(100);
    EXPECT_FALSE(IsWindowVisible(Viewer()->Handle()));
    EXPECT_EQ(std::vector<vimgHANDLE>{7}, library.Freed);
    EXPECT_TRUE(Viewer()->FImageHandle.IsEmpty());
    // Shown again, the same window keeps its place.
    RECT before;
    GetWindowRect(Viewer()->Handle(), &before);
    TImageViewForm* same = Viewer();
    library.Sizes = {{400, 100}, {400, 100}};
    same->ShowImage(Tall);
    RECT after;
    GetWindowRect(same->Handle(), &after);
    EXPECT_TRUE(IsWindowVisible(same->Handle()));
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(ImageViewFormTest, TheCloseButtonAndEscapeHideItAndReleaseTheImage)
{
    TFakeImageLibrary& library = Fake();
    const std::function<void()> closings[] = {
        [this] { SendClick(CloseButton(Viewer()->Handle())); },
        [] { SendKeyPress(VK_ESCAPE); },
    };
    size_t shown = 0;
    for (const auto& close : closings) {
        Viewer()->ShowImage(Wide);
        PumpMessages(50);
        ASSERT_TRUE(IsWindowVisible(Viewer()->Handle()));
        close();
        PumpMessages(100);
        EXPECT_FALSE(IsWindowVisible(Viewer()->Handle())) << "closing " << shown;
        EXPECT_EQ(++shown, library.Freed.size());
        EXPECT_TRUE(Viewer()->FImageHandle.IsEmpty());
        EXPECT_EQ(Viewer(), ImageViewForm);
    }
}

TEST_F(ImageViewFormTest, ARealImageIsDrawnInTheMiddleOnBlack)
{
    TTestPicture red{400, 100, 3, std::vector<uint8_t>(400 * 100 * 3, 0)};
    for (size_t i = 0; i < red.Pixels.size(); i += 3)
        red.Pixels[i] = 255;
    std::string path = WriteTestFile("red.bmp", EncodePicture(red, TImageFormat::Bmp));
    Viewer()->ShowImage(path);
    PumpMessages(50);
    int w = Viewer()->ClientWidth(), h = Viewer()->ClientHeight();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(Viewer()->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, w / 2, h / 2));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, w / 2, 2));
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, w / 2, h - 3));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace
