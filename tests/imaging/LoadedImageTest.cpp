// The owning image handle against a double of the image library: the error
// rule of a load, releasing only what was loaded, the size rule, drawing.
#include "tests/imaging/FakeImageLibrary.h"
#include "ui/imaging/LoadedImage.h"

#include <gtest/gtest.h>


namespace {

using THandles = std::vector<vimgHANDLE>;

// An image is held only if the error is 0 and the handle is above 0. If the library reports an
// error but still hands out a positive handle, that handle is freed during the load, or it would
// leak. Handles of 0 or below are never passed to the free call.
TEST(LoadedImage, ANonZeroErrorMeansNoImageAndAPositiveHandleIsReleased)
{
    const struct {
        vimgHANDLE Handle;
        int32_t Error;
        bool Held;
        // What has to be freed by the time Load returns, before the image object goes away.
        THandles FreedAtLoad;
    } cases[] = {
        {5, 0, true, {}},   {5, 3, false, {5}}, {5, -1, false, {5}}, {0, 3, false, {}},
        {-2, 3, false, {}}, {0, 0, false, {}},  {-2, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("handle " + std::to_string(c.Handle) + ", error " + std::to_string(c.Error));
        TFakeImageLibrary library;
        library.LoadHandle = c.Handle;
        library.LoadError = c.Error;
        {
            // The inner block ends the image's life while the library double still exists, so the
            // release by the destructor can be checked after it.
            TLoadedImage image = TLoadedImage::Load("C:\\pictures\\wood.bmp");
            ASSERT_EQ(library.Loads, std::vector<std::string>{"C:\\pictures\\wood.bmp"});
            // The error variable has to be 0 when the library is called. Otherwise a library that
            // writes it only on failure would make a good load look failed.
            EXPECT_EQ(library.ErrorsOnEntry, std::vector<int32_t>{0});
            EXPECT_EQ(!image.IsEmpty(), c.Held);
            EXPECT_EQ(image.Handle(), c.Held ? c.Handle : 0);
            EXPECT_EQ(library.Freed, c.FreedAtLoad);
        }
        // Going out of scope releases a held image, and nothing else.
        EXPECT_EQ(library.Freed, c.Held ? THandles{c.Handle} : c.FreedAtLoad);
    }
}

TEST(LoadedImage, ReleasesOnceWhoeverHoldsIt)
{
    TFakeImageLibrary library;
    library.LoadHandle = 11;
    TLoadedImage first = TLoadedImage::Load("a.bmp");
    TLoadedImage second = std::move(first);
    // Reading the moved-from object is intended: a move has to leave it empty, or both objects
    // would release handle 11.
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(second.Handle(), 11);
    // Three releases follow, two on the holder and one on the emptied source. Together they may
    // free the handle only once.
    second.Release();
    second.Release();
    first.Release();
    EXPECT_EQ(library.Freed, THandles{11});

    // Taking another image releases the one held before.
    library.LoadHandle = 12;
    TLoadedImage held = TLoadedImage::Load("b.bmp");
    library.LoadHandle = 13;
    // Assignment takes over 13 and frees 12, the handle held before. Handle 13 itself must not be
    // freed when the temporary goes away.
    held = TLoadedImage::Load("c.bmp");
    EXPECT_EQ(library.Freed, (THandles{11, 12}));
    // Assigning an empty image works as a release.
    held = TLoadedImage();
    EXPECT_EQ(library.Freed, (THandles{11, 12, 13}));
}

TEST(LoadedImage, AnImageGoesBackToTheLibraryThatLoadedIt)
{
    TFakeImageLibrary loader;
    TLoadedImage image = TLoadedImage::Load("a.bmp");
    {
        // The second double is created while the image is still held, so a release that looked up
        // the library in use at that moment would go to the wrong one.
        TFakeImageLibrary other;
        image.Release();
        EXPECT_TRUE(other.Freed.empty());
    }
    // 7 is the handle the double gives out when a test sets no other.
    EXPECT_EQ(loader.Freed, THandles{7});
}

TEST(LoadedImage, SizeAsksOnceMoreForAZeroSideAndThenTakesOneByOne)
{
    using TAnswers = std::deque<std::pair<uint16_t, uint16_t>>;
    // A zero on either side makes the whole answer invalid and leads to one more question. If the
    // second answer has a zero too, both sides become 1: a width of 0 with a height of 40 gives 1
    // by 1, not 1 by 40. The sides are 16-bit, so 65535 is the largest and has to pass unchanged.
    const struct {
        const char* Name;
        TAnswers Answers;
        int Questions;
        TImageSize Expected;
    } cases[] = {
        {"answered at once", {{200, 100}}, 1, {200, 100}},
        {"the widest the library can tell", {{65535, 1}}, 1, {65535, 1}},
        {"0 by 0, then the size", {{0, 0}, {200, 100}}, 2, {200, 100}},
        {"0 by 0 twice", {{0, 0}, {0, 0}}, 2, {1, 1}},
        {"a zero width twice", {{0, 40}, {0, 40}}, 2, {1, 1}},
        {"a zero height, then 0 by 0", {{30, 0}, {0, 0}}, 2, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeImageLibrary library;
        TLoadedImage image = TLoadedImage::Load("a.bmp");
        // Set for each case so that the answers are used up in order by the Size call below. The
        // count of questions shows whether the second answer was needed.
        library.Sizes = c.Answers;
        const TImageSize size = image.Size();
        EXPECT_EQ(library.SizeQuestions, c.Questions);
        EXPECT_EQ(size.Width, c.Expected.Width);
        EXPECT_EQ(size.Height, c.Expected.Height);
    }
}

TEST(LoadedImage, DrawsIntoTheGivenRectangleAndAnEmptyImageAsksNothing)
{
    TFakeImageLibrary library;
    // Only the addresses matter. Two variables give two different pointers, so window and device
    // context cannot be swapped unnoticed.
    int window = 0, dc = 0;
    TLoadedImage image = TLoadedImage::Load("a.bmp");
    image.Display(&window, &dc, 3, 4, 50, 60);
    ASSERT_EQ(library.Displays.size(), 1u);
    const TFakeImageLibrary::TDisplayCall& call = library.Displays[0];
    EXPECT_EQ(call.Image, 7);
    EXPECT_EQ(call.Window, &window);
    EXPECT_EQ(call.Dc, &dc);
    EXPECT_EQ(call.X, 3);
    EXPECT_EQ(call.Y, 4);
    EXPECT_EQ(call.Width, 50);
    EXPECT_EQ(call.Height, 60);

    TLoadedImage empty;
    empty.Display(&window, &dc, 0, 0, 10, 10);
    const TImageSize size = empty.Size();
    // An empty image has size 0 by 0, while a loaded image of unknown size counts as 1 by 1.
    EXPECT_EQ(size.Width + size.Height, 0);
    // Still the one call from the loaded image: drawing the empty one does not reach the library.
    EXPECT_EQ(library.Displays.size(), 1u);
    EXPECT_EQ(library.SizeQuestions, 0);
}

// A library that faults inside vimg_free_image.
class TFaultingFree : public TFakeImageLibrary {
public:
    // Throws in place of freeing, so a test can see how the handle copes with a fault in the
    // library.
    void FreeImage(vimgHANDLE) override { throw EImageLibraryFault(); }
};

// The fault must neither escape from Release nor leave the handle in place, because the destructor
// would then hand the same handle to the library again.
TEST(LoadedImage, AFaultWhileReleasingLeavesTheImageEmpty)
{
    TFaultingFree library;
    TLoadedImage image = TLoadedImage::Load("a.bmp");
    EXPECT_NO_THROW(image.Release());
    EXPECT_TRUE(image.IsEmpty());
}

#ifndef _WIN32
TEST(LoadedImage, NativeBuildsHaveNoImageLibrary)
{
    // Starts at 0, so the value checked below must have been set by the call.
    int32_t error = 0;
    // No double is installed here, so this is the built-in library of a native build. It gives no
    // handle and a distinct error, and TLoadedImage turns that into an empty image.
    EXPECT_EQ(ImageLibrary().LoadImg("a.bmp", error), 0);
    EXPECT_EQ(error, ImageLibraryMissing);
    EXPECT_TRUE(TLoadedImage::Load("a.bmp").IsEmpty());
}
#endif

}  // namespace
