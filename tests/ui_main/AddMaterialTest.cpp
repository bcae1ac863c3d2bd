// Add Material against the host stand-in's own main view and its Material
// Preview Window in both layouts: the toolbar images pressed, the thumbnail
// set against a photograph of the preview taken at the same moment, and the
// two messages that add nothing.
#include "tests/common/UserInput.h"
#include "tests/ui_main/MenuFixture.h"

#include "hostsim/HostControl.h"
#include "hostsim/HostWindow.h"
#include "hostsim/MaterialPresets.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int Block = 74;

// A picture of 32-bit pixels, blue, green, red, unused.
struct TPhoto {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    std::array<int, 3> At(int x, int y) const
    {
        uint32_t p = Pixels[static_cast<size_t>(y) * Width + x];
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
};

// The window's whole client area as it is on the screen now.
TPhoto Photograph(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    TPhoto photo;
    photo.Width = r.right;
    photo.Height = r.bottom;
    photo.Pixels.resize(static_cast<size_t>(photo.Width) * photo.Height);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = photo.Width;
    info.bmiHeader.biHeight = -photo.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, photo.Width, photo.Height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    std::memcpy(photo.Pixels.data(), bits, photo.Pixels.size() * 4);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return photo;
}

std::array<int, 3> Channels(uint16_t pixel)
{
    uint32_t rgb = Unpack565(pixel);
    return {int(rgb & 255), int(rgb >> 8 & 255), int(rgb >> 16 & 255)};
}

// How a thumbnail compares with the 74 x 74 block of a photograph at (left, top).
struct TFit {
    int OutsideRange = 0;  // channels outside what the pixels each thumbnail pixel covers allow
    double MeanError = 0;  // mean channel difference from a plain average of those pixels
};

TFit Fit(const TTfLibMaterial& material, const TPhoto& photo, int left, int top)
{
    TFit fit;
    long long error = 0;
    for (int ty = 0; ty < ThumbSize; ++ty)
        for (int tx = 0; tx < ThumbSize; ++tx) {
            // The block's pixels this thumbnail pixel touches: any averaging
            // filter gives a value between their darkest and brightest.
            int x0 = left + tx * Block / ThumbSize, x1 = left + ((tx + 1) * Block - 1) / ThumbSize;
            int y0 = top + ty * Block / ThumbSize, y1 = top + ((ty + 1) * Block - 1) / ThumbSize;
            std::array<int, 3> low{255, 255, 255}, high{0, 0, 0}, sum{0, 0, 0};
            int count = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x, ++count) {
                    std::array<int, 3> c = photo.At(x, y);
                    for (int i = 0; i < 3; ++i) {
                        low[i] = std::min(low[i], c[i]);
                        high[i] = std::max(high[i], c[i]);
                        sum[i] += c[i];
                    }
                }
            std::array<int, 3> got = Channels(material.Row(ty)[tx]);
            for (int i = 0; i < 3; ++i) {
                // 5 or 6 bits keep the value up to 7 (green 3) below it.
                int slack = i == 1 ? 3 : 7;
                if (got[i] < (low[i] & ~slack) || got[i] > high[i])
                    ++fit.OutsideRange;
                error += std::abs(got[i] - sum[i] / count);
            }
        }
    fit.MeanError = double(error) / (ThumbSize * ThumbSize * 3);
    return fit;
}

double MeanDifference(const TTfLibMaterial& a, const TTfLibMaterial& b)
{
    long long sum = 0;
    for (int i = 0; i < ThumbSize * ThumbSize; ++i) {
        std::array<int, 3> ca = Channels(a.FImage[i]), cb = Channels(b.FImage[i]);
        for (int c = 0; c < 3; ++c)
            sum += std::abs(ca[c] - cb[c]);
    }
    return double(sum) / (ThumbSize * ThumbSize * 3);
}

class AddMaterialTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        hsim_MakeActive(&MaterialPresets()[0].Material);
        Host = std::make_unique<THostWindow>(true);
        Host->QuitOnDestroy = false;
        Host->Create(SW_SHOWNOACTIVATE);
        PumpMessages(150);
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        Host.reset();
        PumpMessages();
    }
    TLibrary* Library(const std::string& name) const
    {
        TMatGrid* grid = GridOf(name);
        return grid ? grid->FLibrary : nullptr;
    }
    // The host's Preview or Material menu, chosen from the keyboard; then the
    // librarian is activated again, which brings it back over the host.
    void HostMenu(char menu, char item)
    {
        SendMenuChoice(Host->MainView(), {WORD(menu), WORD(item)});
        SetForegroundWindow(Form()->Handle());
        PumpMessages(50);
    }
    // A new active material, once the preview has settled on it.
    void MakeActive(int preset)
    {
        hsim_MakeActive(&MaterialPresets()[preset].Material);
        PumpMessages(TPreviewWindow::FinalPassDelay + 100);
    }
    void PressAddMaterial(bool twice = false) { PressOnScreen(Form()->TopButtons.AddMaterial, twice); }

    std::unique_ptr<THostWindow> Host;
};

const char NoPreview[] =
    "Before using this tool, you must open the Material Preview Window (right-click on any Paint tool).";
const char NoActive[] =
    "Cannot create a new material, because trueSpace reports no active material.\r\r"
    "Choose a material from Quillmere or use the inspect tool to establish an active material. Once an active "
    "material is established, you will not see this message again.";

TEST_F(AddMaterialTest, TheThumbnailIsTheBlockUnderTheStripReducedInBothLayouts)
{
    OpenWithLibraries({{"Wood", 2}});
    struct TCase {
        char MenuKey;  // 0: the layout the host starts with
        int Height, Top;
    };
    const TCase cases[] = {{0, 90, 14}, {'C', 78, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Height);
        if (c.MenuKey)
            HostMenu('P', c.MenuKey);
        MakeActive(0);
        HWND preview = Host->Preview().Handle();
        RECT client;
        GetClientRect(preview, &client);
        ASSERT_EQ(c.Height, client.bottom);
        TLibrary* library = Library("Wood");
        const int before = library->Count();
        PressAddMaterial();
        const TPhoto photo = Photograph(preview);
        ASSERT_EQ(before + 1, library->Count());
        const TTfLibMaterial& added = *library->Items(before);
        EXPECT_EQ("Untitled", added.FName);
        EXPECT_TRUE(library->FModified);
        EXPECT_TRUE(Questions.empty());
        const TFit fit = Fit(added, photo, 2, c.Top);
        EXPECT_EQ(0, fit.OutsideRange);
        EXPECT_LT(fit.MeanError, 6.0);
        // Of the blocks around it, this one fits best.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx || dy) {
                    EXPECT_GT(Fit(added, photo, 2 + dx, c.Top + dy).MeanError, fit.MeanError) << dx << "," << dy;
                }
        // The record is the host's active material's.
        HsimMaterial active{};
        hsim_ReadMaterial(hsim_GetActive(), &active);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(active.Color[i], static_cast<int>(std::lround(added.FData.Color[i] * 255))) << i;

        // Another material photographs differently.
        MakeActive(1);
        PressAddMaterial();
        ASSERT_EQ(before + 2, library->Count());
        EXPECT_GT(MeanDifference(added, *library->Items(before + 1)), 8.0);
        EXPECT_EQ(0, Fit(*library->Items(before + 1), Photograph(preview), 2, c.Top).OutsideRange);
    }
}

TEST_F(AddMaterialTest, TheTopGridTakesItWhenNoneWasClickedAndEachPressAddsOne)
{
    OpenWithLibraries({{"Alder", 1}, {"Birch", 1}});
    ASSERT_EQ(nullptr, ActiveGrid);
    PressAddMaterial();
    EXPECT_EQ(2, Library("Alder")->Count());
    EXPECT_EQ(1, Library("Birch")->Count());
    EXPECT_EQ(Library("Alder"), ActiveGrid->FLibrary) << "the grid taken stays the active one";
    PressAddMaterial(true);
    EXPECT_EQ(4, Library("Alder")->Count());
    // After a click on the other library, there.
    TMatGrid* birch = Grids[0]->FLibrary == Library("Birch") ? Grids[0] : Grids[1];
    RECT cell = birch->CellRect(0, 1);
    SendClickIn(birch->Handle(), cell.left + 20, cell.top + 20);
    PumpMessages(60);
    ASSERT_EQ(birch, ActiveGrid);
    PressAddMaterial();
    EXPECT_EQ(2, Library("Birch")->Count());
    EXPECT_EQ("Untitled", Library("Birch")->Items(1)->FName);
    EXPECT_EQ(4, Library("Alder")->Count());
    EXPECT_TRUE(Questions.empty());
}

TEST_F(AddMaterialTest, TheMaterialAddedFarDownALongLibraryIsScrolledIntoView)
{
    OpenWithLibraries({{"Long", 3000}});
    TMatGrid* grid = GridOf("Long");
    ClickMaterial(grid, 0);
    MakeActive(0);
    ASSERT_EQ(0, Form()->Scroller->Position());
    PressAddMaterial();
    ASSERT_EQ(3001, Library("Long")->Count());
    EXPECT_EQ(EndOfPage(), Form()->Scroller->Position());
    EXPECT_TRUE(ThumbnailOnScreen(grid, 3000));
}

// Only the left button double-clicks: a right or a middle double click on the
// toolbar's material images adds and removes nothing.
TEST_F(AddMaterialTest, OnlyTheLeftButtonsDoubleClickOnTheMaterialImagesActs)
{
    OpenWithLibraries({{"Wood", 2}});
    TMatGrid* grid = GridOf("Wood");
    RECT cell = grid->CellRect(0, 1);
    SendClickIn(grid->Handle(), cell.left + 20, cell.top + 20);
    PumpMessages(60);
    ASSERT_EQ(grid, ActiveGrid);
    auto doubleClick = [](TControl* image, const TMouseButtonInput& button) {
        Sleep(GetDoubleClickTime() + 50);  // a pair of its own
        SendDoubleClick(ScreenPoint(image->Parent()->Handle(), image->Left() + image->Width() / 2,
                                    image->Top() + image->Height() / 2),
                        button);
        PumpMessages(100);
    };
    for (TControl* image : {static_cast<TControl*>(Form()->TopButtons.AddMaterial),
                            static_cast<TControl*>(Form()->TopButtons.RemoveMaterial)})
        for (const TMouseButtonInput& button : {RightButton, MiddleButton}) {
            SCOPED_TRACE(button.Name);
            doubleClick(image, button);
            EXPECT_EQ(2, Library("Wood")->Count());
            EXPECT_FALSE(Library("Wood")->FModified);
        }
    doubleClick(Form()->TopButtons.AddMaterial, LeftButton);
    EXPECT_EQ(4, Library("Wood")->Count());
    EXPECT_TRUE(Questions.empty());
}

TEST_F(AddMaterialTest, WithoutThePreviewOrAnActiveMaterialAMessageAndNothingAdded)
{
    OpenWithLibraries({{"Wood", 2}});
    HostMenu('P', 'M');  // closes the preview
    ASSERT_FALSE(Host->Preview().IsOpen());
    PressAddMaterial();
    EXPECT_EQ(std::vector<std::string>{NoPreview}, Questions);
    EXPECT_EQ(2, Library("Wood")->Count());
    EXPECT_FALSE(Library("Wood")->FModified);

    HostMenu('P', 'M');
    ASSERT_TRUE(Host->Preview().IsOpen());
    HostMenu('M', 'N');  // no active material
    ASSERT_EQ(0u, hsim_GetActive());
    Questions.clear();
    int materials = hsim_LiveMaterials();
    PressAddMaterial();
    EXPECT_EQ(std::vector<std::string>{NoActive}, Questions);
    EXPECT_EQ(2, Library("Wood")->Count());
    EXPECT_FALSE(Library("Wood")->FModified);
    EXPECT_EQ(materials, hsim_LiveMaterials());
}

}  // namespace
