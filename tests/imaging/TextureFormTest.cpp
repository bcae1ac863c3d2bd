// The image import window under Wine, opened from the main window and driven
// with a user's clicks and keys, the real VSIMG32L.DLL loading the images
// the tests write: how it opens, lists a folder and previews an image, and
// what an import puts into the material clipboard.
#include "tests/imaging/FakeImageLibrary.h"
#include "tests/imaging/ImportFixture.h"
#include "tests/common/HelpRequests.h"
#include "tests/ui_main/ScreenShot.h"

#include "rtl/FolderTools.h"
#include "ui/main/Glyphs.h"
#include "ui/main/MaterialClipboard.h"

#include <cstring>

namespace {

// Colours are written as 0xRRGGBB, red in the high byte. A Windows COLORREF keeps red in the low
// byte, so screen pixels below are compared with RGB(255, 0, 0) and not with these constants.
constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF;

// Gives one string per list item in list order, with " [x]" after a checked one, so a single
// comparison covers the names, their order and their marks.
std::vector<std::string> Items(TCheckListBox* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->Count(); ++i)
        names.push_back(list->Strings(i) + (list->Checked(i) ? " [x]" : ""));
    return names;
}

// Names in clipboard order, which lets a test check the order of the import as well as its
// content.
std::vector<std::string> ClipboardNames()
{
    std::vector<std::string> names;
    for (const auto& material : MaterialClipboard)
        names.push_back(material->FName);
    return names;
}

// GetWindowRect measures the whole window with its frame and title bar, so width and height are
// outer sizes, not those of the client area.
bool SameWindowSize(HWND window, int width, int height)
{
    RECT r;
    GetWindowRect(window, &r);
    return r.right - r.left == width && r.bottom - r.top == height;
}

// A folder of the folder list opened as a user opens it: the arrow keys bring
// its item into view, then a double click on it, or Enter.
enum class TOpenBy { DoubleClick, Enter };
// Finds the item by its full path without regard to case, then works through real keys and clicks
// on the list window. The path must already be an item of the list, as a subfolder or a parent of
// the folder shown.
void OpenFolder(TDirectoryListBox* list, const std::string& path, TOpenBy by = TOpenBy::DoubleClick)
{
    int index = -1;
    for (int i = 0; i < list->Count(); ++i)
        if (lstrcmpiA(list->ItemPath(i).c_str(), path.c_str()) == 0)
            index = i;
    // A failed ASSERT in a helper leaves only the helper. The calling test runs on and fails again
    // at its own checks of the folder.
    ASSERT_GE(index, 0) << "no folder " << path;
    // Home selects item 0, so exactly index steps down reach the wanted item: for index 2, two
    // presses. The list scrolls along with the selection.
    SendKeyTo(list->Handle(), VK_HOME);
    for (int i = 0; i < index; ++i)
        SendKeyTo(list->Handle(), VK_DOWN);
    if (by == TOpenBy::Enter) {
        SendKeyTo(list->Handle(), VK_RETURN);
        return;
    }
    RECT r{};
    // The rectangle is in client coordinates of the list and follows its scrolling, so it must be
    // asked for after the keys have brought the item into view.
    SendMessageA(list->Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    DoubleClickIn(list->Handle(), r.left + 30, (r.top + r.bottom) / 2);
    PumpMessages(20);
}

// One byte per character, without a terminating zero.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Takes the bytes by value, so the caller's picture stays whole. The tests pass a keep below the
// size; a larger one would pad with zeros instead of cutting.
std::vector<uint8_t> CutTo(std::vector<uint8_t> bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

using TextureFormTest = ImportTest;

TEST_F(TextureFormTest, OpensFromBothToolbarsAndTheMaterialMenuAndOnlyOnce)
{
    TTextureForm* form = OpenImport();
    ASSERT_TRUE(form);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ("Image Import", WindowCaption(form->Handle()));
    EXPECT_TRUE(SameWindowSize(form->Handle(), 483, 346));
    EXPECT_EQ(form->Owner(), Application);
    // Asked again while it is open, the same window comes to the front.
    TImage* top = Form()->TopButtons.Import;
    // An image control has no window of its own, so the click goes to its parent's window at the
    // image's position within it.
    ClickAt(top->Parent()->Handle(), top->Left() + 5, top->Top() + 5);
    EXPECT_EQ(form, TextureForm);

    ClickControl(form->CancelButton);
    PumpMessages(20);
    EXPECT_EQ(nullptr, TextureForm);

    Form()->ToolbarItemClick(nullptr);  // the toolbar on the left
    TImage* left = Form()->LeftButtons.Import;
    ClickAt(left->Parent()->Handle(), left->Left() + left->Width() / 2, left->Top() + left->Height() / 2);
    ASSERT_TRUE(TextureForm);
    ClickControl(TextureForm->CancelButton);
    PumpMessages(20);
    ASSERT_EQ(nullptr, TextureForm);

    // Pick names the menu item to choose and has to be set before the right click that brings up
    // the menu.
    Pick = "ImportImagesItem";
    RightClickIn(Form()->Scroller, POINT{20, Form()->Scroller->ClientHeight() - 10});
    ASSERT_TRUE(TextureForm);
    EXPECT_TRUE(IsWindowVisible(TextureForm->Handle()));
}

TEST_F(TextureFormTest, ShowsItsControlsWithTheirCaptions)
{
    TTextureForm* form = OpenImport();
    EXPECT_EQ("No Image", form->PanelTitle->Caption());
    EXPECT_EQ((TFont{"Arial", 21, fsBold | fsItalic, clBlack}), form->PanelTitle->Font());
    EXPECT_EQ("Preserve Aspect Ratio", WindowCaption(form->AspectBox->Handle()));
    EXPECT_TRUE(form->AspectBox->Checked());
    EXPECT_EQ("&Copy Checked to Clipboard", form->CopyButton->Caption());
    EXPECT_EQ("Close", form->CancelButton->Caption());
    EXPECT_EQ("Image Import Help", form->HelpImage->Hint);
    EXPECT_EQ("Drives", form->DrivesGroup->Caption());
    EXPECT_EQ("Folders", form->FoldersGroup->Caption());
    EXPECT_EQ("Images", form->ImagesGroup->Caption());
    EXPECT_EQ("All", form->CheckAllButton->Caption());
    EXPECT_EQ("None", form->CheckNoneButton->Caption());
    EXPECT_EQ("Invert", form->InvertButton->Caption());
    EXPECT_EQ(185, form->PanelLeft->Width());
    // The splitter lies between the folders and the images.
    EXPECT_EQ(form->FoldersGroup->Top() + form->FoldersGroup->Height(), form->Splitter->Top());
    EXPECT_EQ(form->Splitter->Top() + form->Splitter->Height(), form->ImagesGroup->Top());
    // The preview fills the right panel between the title and the check box.
    EXPECT_EQ(form->PanelTitle->Height(), form->PaintBox1->Top());
    EXPECT_EQ(form->AspectBox->Top(), form->PaintBox1->Top() + form->PaintBox1->Height());
    EXPECT_GT(form->PaintBox1->Width(), 250);
    // It starts in the current folder.
    char current[MAX_PATH];
    // Compared without regard to case, since Windows may report the same path in different
    // capitals.
    GetCurrentDirectoryA(sizeof current, current);
    EXPECT_EQ(0, lstrcmpiA(current, form->FFolder.c_str()));
    ShowImages();
    WriteImage("wood.bmp", 40, 40, Red);
    // The list was filled before wood.bmp existed. Calling the change handler directly makes the
    // window read the folder again, so that the click below finds the item.
    form->DirectoryListBoxChange(form->DirectoryListBox);
    ClickItem("wood.bmp");
    SaveScreenShot(form->Handle(), "image_import");
}

// The names are chosen so that the order tells: by byte value C.jpg would come before a.bmp, while
// ignoring case it comes last. d.png and notes.txt must not be listed at all.
TEST_F(TextureFormTest, AFolderListsItsImagesSortedWithoutRegardToCaseAllUnchecked)
{
    WriteImage("b.TGA", 8, 8, Red, TImageFormat::Tga);
    WriteImage("a.bmp", 8, 8, Red);
    WriteImage("C.jpg", 8, 8, Red, TImageFormat::Jpeg);
    WriteImage("d.png", 8, 8, Red, TImageFormat::Png);
    WriteFileBytes(Images + "\\notes.txt", "text");
    TTextureForm* form = OpenImport();
    ShowImages();
    EXPECT_EQ(0, lstrcmpiA(Images.c_str(), form->FFolder.c_str()));
    EXPECT_EQ((std::vector<std::string>{"a.bmp", "b.TGA", "C.jpg"}), Items(form->CheckListBox));
    std::vector<std::string> painted;
    // The window's own paint handler is kept and called from the wrapper, so the title is still
    // drawn while each painting records the caption it had.
    TPaintEvent paint = form->PanelTitle->OnPaint;
    form->PanelTitle->OnPaint = [&](TObject* sender, TCanvas& canvas) {
        painted.push_back(form->PanelTitle->Caption());
        paint(sender, canvas);
    };
    ClickItem("b.TGA");
    EXPECT_EQ("b.TGA", form->PanelTitle->Caption());
    // Exactly one entry means that the click painted the title once and already with the new name.
    // A painting with the old caption would show up as an extra entry.
    EXPECT_EQ(std::vector<std::string>{"b.TGA"}, painted);  // the title on the screen too
    // Another folder lists its own images and leaves the preview alone.
    form->DirectoryListBox->SetDirectory(Folder);
    EXPECT_TRUE(form->CheckListBox->Count() == 0);
    EXPECT_EQ(Images + "\\b.TGA", form->FPreviewFile);
    EXPECT_FALSE(form->FImageHandle.IsEmpty());
}

// Walks down with a double click, up with Enter, and across drives with the combo box. After each
// move the window's folder or its image list must follow.
TEST_F(TextureFormTest, AFolderIsPickedWithADoubleClickOrEnterInTheFolderListOrADrive)
{
    WriteImage("a.bmp", 8, 8, Red);
    CreateDirectoryA((Images + "\\more").c_str(), nullptr);
    WriteImage("more\\z.tga", 8, 8, Green, TImageFormat::Tga);
    WriteImage("more\\Y.jpg", 8, 8, Blue, TImageFormat::Jpeg);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickItem("a.bmp");
    OpenFolder(form->DirectoryListBox, Images + "\\more");
    EXPECT_EQ(0, lstrcmpiA((Images + "\\more").c_str(), form->FFolder.c_str()));
    EXPECT_EQ((std::vector<std::string>{"Y.jpg", "z.tga"}), Items(form->CheckListBox));
    EXPECT_EQ("a.bmp", form->PanelTitle->Caption());  // the preview stays
    EXPECT_FALSE(form->FImageHandle.IsEmpty());
    ClickItem("z.tga");
    // Both folders matter here: the preview path is built from the folder now shown, not from the
    // one a.bmp was previewed in.
    EXPECT_EQ(Images + "\\more\\z.tga", form->FPreviewFile);

    // Up again, through the parent's item, with Enter.
    OpenFolder(form->DirectoryListBox, Images, TOpenBy::Enter);
    EXPECT_EQ((std::vector<std::string>{"a.bmp"}), Items(form->CheckListBox));

    // Another drive shows its root; the first drive its own root again.
    TDriveComboBox* drives = form->DriveCombo;
    // With a single drive, End and Home would land on the same item and the change of drive would
    // prove nothing.
    ASSERT_GE(drives->Count(), 2);
    ChooseListItem(drives, VK_END);
    // A drive item is text without a trailing backslash, while the folder of a root carries one,
    // so it is added before comparing.
    const std::string lastRoot = drives->Strings(drives->Count() - 1) + "\\";
    EXPECT_EQ(lastRoot, form->FFolder);
    EXPECT_EQ(lastRoot, form->DirectoryListBox->Directory());
    ChooseListItem(drives, VK_HOME);
    EXPECT_EQ(drives->Strings(0) + "\\", form->FFolder);
}

// Library->Loads records the path of each load, so its size tells whether a click reached the
// library. Marking a box must leave it unchanged; selecting the previewed item again must too.
TEST_F(TextureFormTest, ACheckBoxClickLoadsNoPreviewAndAnItemClickedTwiceLoadsOnce)
{
    WriteImage("a.bmp", 8, 8, Red);
    WriteImage("b.bmp", 8, 8, Green);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickCheck("a.bmp");
    EXPECT_EQ((std::vector<std::string>{"a.bmp [x]", "b.bmp"}), Items(form->CheckListBox));
    EXPECT_TRUE(Library->Loads.empty());
    EXPECT_EQ("No Image", form->PanelTitle->Caption());

    ClickItem("a.bmp");
    ClickItem("a.bmp");
    EXPECT_EQ(std::vector<std::string>{Images + "\\a.bmp"}, Library->Loads);
    EXPECT_EQ("a.bmp", form->PanelTitle->Caption());
    ClickCheck("b.bmp");
    EXPECT_EQ(1u, Library->Loads.size());
    EXPECT_EQ("a.bmp", form->PanelTitle->Caption());
    ClickItem("b.bmp");
    EXPECT_EQ(2u, Library->Loads.size());
    EXPECT_EQ(1, Library->Frees);  // a.bmp, when b.bmp took its place
    EXPECT_EQ("b.bmp", form->PanelTitle->Caption());
}

// The space bar changes a mark without a mouse click. Whatever makes a click on a check box skip
// the preview must not stay pending, or the following click on b.bmp would be swallowed and the
// count would stay at 1.
TEST_F(TextureFormTest, ACheckMarkToggledWithTheSpaceBarLeavesTheNextClickToLoad)
{
    WriteImage("a.bmp", 8, 8, Red);
    WriteImage("b.bmp", 8, 8, Green);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickItem("a.bmp");
    SendKeyTo(form->CheckListBox->Handle(), VK_SPACE);
    PumpMessages(20);
    EXPECT_EQ((std::vector<std::string>{"a.bmp [x]", "b.bmp"}), Items(form->CheckListBox));
    ClickItem("b.bmp");
    EXPECT_EQ(2u, Library->Loads.size());
    EXPECT_EQ("b.bmp", form->PanelTitle->Caption());
}

// Starts from a mixed state, only b.bmp checked, so that Invert is seen both setting and clearing
// marks. None of the three buttons may load an image.
TEST_F(TextureFormTest, AllNoneAndInvertSetEveryCheckMark)
{
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        WriteImage(name, 8, 8, Red);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickCheck("b.bmp");
    ClickControl(form->InvertButton);
    EXPECT_EQ((std::vector<std::string>{"a.bmp [x]", "b.bmp", "c.bmp [x]"}), Items(form->CheckListBox));
    ClickControl(form->CheckAllButton);
    EXPECT_EQ((std::vector<std::string>{"a.bmp [x]", "b.bmp [x]", "c.bmp [x]"}), Items(form->CheckListBox));
    ClickControl(form->CheckNoneButton);
    EXPECT_EQ((std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp"}), Items(form->CheckListBox));
    EXPECT_TRUE(Library->Loads.empty());
}

TEST_F(TextureFormTest, TheFittedPreviewKeepsTheProportionsAndUncheckedFillsTheBox)
{
    WriteImage("wide.bmp", 200, 100, Red);
    WriteImage("damaged.bmp", 8, 8, Red);
    // Replaces the good bitmap with text that keeps only the leading "BM", so the name and the
    // first bytes still look like a bitmap.
    WriteFileBytes(Images + "\\damaged.bmp", "BM not an image");
    TTextureForm* form = OpenImport();
    ShowImages();
    // A fixed box size makes the expected pixel positions below exact numbers.
    SizePreview(300, 200);
    ASSERT_EQ(300, form->PaintBox1->Width());
    ASSERT_EQ(200, form->PaintBox1->Height());
    const TColor face = ColorToRGB(clBtnFace);
    // Takes coordinates within the paint box and shifts them to those of the right panel, whose
    // pixels are read.
    auto pixel = [&](int x, int y) { return PixelOf(form->PanelRight, form->PaintBox1->Left() + x, form->PaintBox1->Top() + y); };
    EXPECT_EQ(face, pixel(150, 100));  // nothing loaded: blank

    // The 200 by 100 image may grow by 300/200 = 1.5 in width and 200/100 = 2 in height. The
    // smaller factor wins, which gives 300 by 150, and (200 - 150) / 2 leaves 25 blank rows above.
    // Rows 25 to 174 are therefore red, with 24 and 175 the first blank ones on either side.
    ClickItem("wide.bmp");
    // 300 by 150 at (0, 25).
    for (int x : {0, 150, 299}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(face, pixel(x, 24));
        EXPECT_EQ(RGB(255, 0, 0), pixel(x, 25));
        EXPECT_EQ(RGB(255, 0, 0), pixel(x, 100));
        EXPECT_EQ(RGB(255, 0, 0), pixel(x, 174));
        EXPECT_EQ(face, pixel(x, 175));
    }
    ClickControl(form->AspectBox);
    EXPECT_FALSE(form->AspectBox->Checked());
    // The four corners and the middle are red only if the image is stretched over the full 300 by
    // 200, proportions ignored.
    for (POINT p : {POINT{0, 0}, POINT{299, 0}, POINT{150, 100}, POINT{0, 199}, POINT{299, 199}})
        EXPECT_EQ(RGB(255, 0, 0), pixel(p.x, p.y)) << p.x << "," << p.y;

    // An image the library cannot load blanks the preview.
    ClickItem("damaged.bmp");
    EXPECT_EQ("damaged.bmp", form->PanelTitle->Caption());
    EXPECT_TRUE(form->FImageHandle.IsEmpty());
    EXPECT_EQ(face, pixel(150, 100));
}

// An image of size zero would lead to a division by zero when fitted. The window asks a second
// time and then settles for 1 by 1.
TEST_F(TextureFormTest, AnImageThatReportsNoSizeTwiceIsFittedAsOneByOne)
{
    WriteImage("odd.bmp", 8, 8, Red);
    TTextureForm* form = OpenImport();
    ShowImages();
    SizePreview(300, 200);
    {
        // The double stands in for the real library only within this block, so the image it hands
        // out has to be released before the block ends.
        TFakeImageLibrary fake;
        // The third answer is a trap: a window that asked once more would get 64 by 64, and
        // SizeQuestions would be 3 instead of 2.
        fake.Sizes = {{0, 0}, {0, 0}, {64, 64}};
        ClickItem("odd.bmp");
        // Must stop the test when nothing was drawn, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(fake.Displays.empty());
        const TFakeImageLibrary::TDisplayCall& call = fake.Displays.back();
        EXPECT_EQ(2, fake.SizeQuestions);
        // A 1 by 1 image in a box of 300 by 200 grows by min(300, 200) = 200, and (300 - 200) / 2
        // puts it at x = 50.
        EXPECT_EQ(50, call.X);
        EXPECT_EQ(0, call.Y);
        EXPECT_EQ(200, call.Width);
        EXPECT_EQ(200, call.Height);
        EXPECT_EQ(form->Handle(), call.Window);
        // The double goes with the image it holds.
        delete TextureForm;
        EXPECT_EQ(std::vector<vimgHANDLE>{7}, fake.Freed);
    }
}

TEST_F(TextureFormTest, ThreeCheckedImagesOfWhichOneIsDamagedGiveTwoMaterialsWithTheTitlesInTurn)
{
    WriteImage("a.bmp", 20, 10, Red);
    WriteImage("b.bmp", 8, 8, Green);
    WriteFileBytes(Images + "\\b.bmp", "BM damaged");
    WriteImage("c.bmp", 10, 20, Blue);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickControl(form->CheckAllButton);
    std::vector<std::string> titles;
    std::vector<bool> painted;
    // Runs at each load, in the middle of the import. GetUpdateRect returns false when no part of
    // the title still waits to be painted, so true in painted means that the user already sees the
    // new caption while the image loads.
    Library->OnLoad = [&](const std::string&) {
        titles.push_back(form->PanelTitle->Caption());
        painted.push_back(!GetUpdateRect(form->PanelTitle->Handle(), nullptr, FALSE));
    };
    std::string finalTitle;
    // The window is gone when CopyChecked returns, so its last caption has to be caught while it
    // is being destroyed.
    form->OnDestroy = [&](TObject*) { finalTitle = form->PanelTitle->Caption(); };
    // A material from before the import. It must be missing from the names below, as the import
    // replaces the clipboard instead of adding to it.
    MaterialClipboard.push_back(std::make_unique<TTfLibMaterial>());
    CopyChecked();
    EXPECT_TRUE(DialogShown);
    EXPECT_EQ((std::vector<std::string>{"a.bmp (1 of 3)", "b.bmp (2 of 3)", "c.bmp (3 of 3)"}), titles);
    EXPECT_EQ((std::vector<bool>{true, true, true}), painted);
    EXPECT_EQ((std::vector<std::string>{"a.bmp", "c.bmp"}), ClipboardNames());
    EXPECT_EQ(1, MaterialClipboardState);
    // One release each for a.bmp and c.bmp. The damaged b.bmp never gave a handle, and no preview
    // was loaded.
    EXPECT_EQ(2, Library->Frees);
    EXPECT_EQ("No Image", finalTitle);
    EXPECT_EQ(nullptr, TextureForm);

    // Each thumbnail is the image stretched over the inner 50 by 50, framed by
    // three pixels of the stripes.
    TBitmap stripes;
    DrawStripes(stripes);
    // The stripes bitmap stores three bytes per pixel in the order blue, green, red. For x = 2 the
    // pixel starts at byte 6 and its red is byte 8. The result is packed to the 16-bit form of the
    // thumbnail rows.
    auto stripe = [&](int x, int y) {
        auto* row = static_cast<const uint8_t*>(stripes.ScanLine(y));
        return Pack565(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    };
    // Indexed by position in the clipboard: a.bmp is red and c.bmp blue. b.bmp has no entry
    // because it made no material.
    const uint16_t colours[] = {Pack565(255, 0, 0), Pack565(0, 0, 255)};
    for (size_t m = 0; m < MaterialClipboard.size(); ++m) {
        SCOPED_TRACE(MaterialClipboard[m]->FName);
        const TTfLibMaterial& material = *MaterialClipboard[m];
        // All four points have a coordinate in 0 to 2 or 53 to 55, the frame around the inner
        // square: 3 + 50 + 3 = 56 pixels a side.
        for (POINT p : {POINT{0, 0}, POINT{2, 30}, POINT{55, 55}, POINT{30, 53}})
            EXPECT_EQ(stripe(p.x, p.y), material.Row(p.y)[p.x]) << p.x << "," << p.y;
        // The corners of the inner square, 3 and 52, carry the image colour although the sources
        // are 20 by 10 and 10 by 20, so thumbnails are stretched and not fitted.
        for (POINT p : {POINT{3, 3}, POINT{52, 52}, POINT{28, 28}, POINT{3, 52}})
            EXPECT_EQ(colours[m], material.Row(p.y)[p.x]) << p.x << "," << p.y;
        EXPECT_EQ(Images + "\\" + material.FName, material.FData.Texture.FileName);
        EXPECT_EQ("", material.FData.Bump.FileName);
    }
}

TEST_F(TextureFormTest, DamagedImageFilesPreviewBlankAndImportAsNothing)
{
    auto whole = [](TImageFormat format) { return EncodePicture(QuadrantPicture(16, 16), format); };
    // Files that fail in different ways: no content, wrong content, pixel data cut short, a JPEG
    // without its last byte, and bare headers that announce sizes with no pixels behind them.
    // Width times height of huge.bmp does not fit in 32 bits.
    const struct {
        const char* Name;
        std::vector<uint8_t> Bytes;
    } damaged[] = {
        {"empty.bmp", {}},
        {"text.jpg", Bytes("not an image at all")},
        {"half.bmp", CutTo(whole(TImageFormat::Bmp), whole(TImageFormat::Bmp).size() / 2)},
        {"half.tga", CutTo(whole(TImageFormat::Tga), whole(TImageFormat::Tga).size() / 2)},
        {"short.jpg", CutTo(whole(TImageFormat::Jpeg), whole(TImageFormat::Jpeg).size() - 1)},
        {"huge.bmp", BmpHeader(0x7FFFFFFF, 0x7FFFFFFF)},
        {"claims.tga", TgaHeader(4096, 4096)},
    };
    // good.bmp comes first on purpose: the clicks below follow this order, so the next file must
    // clear a preview that really was there.
    std::vector<std::string> names = {"good.bmp", "held.bmp", "maps.bmp"};
    for (const auto& d : damaged) {
        WriteFileBytes(Images + "\\" + d.Name, std::string(d.Bytes.begin(), d.Bytes.end()));
        names.push_back(d.Name);
    }
    WriteImage("good.bmp", 20, 20, Red);
    // A file that another program holds open without sharing it, and a folder
    // whose name matches the masks.
    WriteImage("held.bmp", 20, 20, Green);
    // A share mode of 0 makes other attempts to open the file fail until the handle is closed. It
    // is taken after the image was written, and kept until the import is over.
    HANDLE held = CreateFileA((Images + "\\held.bmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    CreateDirectoryA((Images + "\\maps.bmp").c_str(), nullptr);

    TTextureForm* form = OpenImport();
    ShowImages();
    ASSERT_EQ(int(names.size()), form->CheckListBox->Count());
    SizePreview(300, 300);  // the list grows with the window: no item is hidden
    const TColor face = ColorToRGB(clBtnFace);
    auto middle = [&] { return PixelOf(form->PanelRight, form->PaintBox1->Left() + 150, form->PaintBox1->Top() + 150); };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClickItem(name);
        EXPECT_EQ(name, form->PanelTitle->Caption());
        // Only good.bmp may leave a handle. The others change the title but show the bare panel
        // colour.
        EXPECT_EQ(name == "good.bmp", !form->FImageHandle.IsEmpty());
        EXPECT_EQ(name == "good.bmp" ? RGB(255, 0, 0) : face, middle());
    }

    ClickControl(form->CheckAllButton);
    std::vector<std::string> titles;
    Library->OnLoad = [&](const std::string&) { titles.push_back(form->PanelTitle->Caption()); };
    CopyChecked();
    CloseHandle(held);
    // The hook is called for each attempt, failed ones included, so equal counts show that no
    // damaged file ended the import early.
    EXPECT_EQ(names.size(), titles.size());
    EXPECT_EQ(std::vector<std::string>{"good.bmp"}, ClipboardNames());
    EXPECT_EQ(1, MaterialClipboardState);
    EXPECT_EQ(nullptr, TextureForm);
    // Every image that did load was released.
    EXPECT_EQ(2, Library->Frees);
}

TEST_F(TextureFormTest, ImportedMaterialsPastedIntoALibrarySaveAndReadBackWhole)
{
    WriteImage("a.bmp", 20, 10, Red);
    WriteImage("c.tga", 10, 20, Blue, TImageFormat::Tga);
    OpenWithLibraries({{"Wood", 1}});
    // Read before the paste, as the saved file is later compared with these materials followed by
    // the imported ones.
    const std::vector<TTfLibMaterial> wood = ReadLibrary(HostPath("Wood.mlb"));
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickControl(form->CheckAllButton);
    CopyChecked();
    ASSERT_EQ(2u, MaterialClipboard.size());
    std::vector<TTfLibMaterial> expected = wood;
    for (const auto& material : MaterialClipboard)
        expected.push_back(*material);

    TMatGrid* grid = GridOf("Wood");
    ASSERT_NE(nullptr, grid);
    Pick = "PasteItem";
    RightClickCell(grid, 0);  // the last material: the paste goes after it
    Pick = "SaveLibraryItem";
    RightClickCell(grid, 0);
    EXPECT_EQ(LibraryBytes(expected), ReadFileBytes(HostPath("Wood.mlb")));

    std::vector<TTfLibMaterial> read = ReadLibrary(HostPath("Wood.mlb"));
    ASSERT_EQ(expected.size(), read.size());
    // Starts at 1 because material 0 belongs to the library and its texture does not come from the
    // Images folder.
    for (size_t i = 1; i < read.size(); ++i) {
        SCOPED_TRACE(expected[i].FName);
        const TTfMaterialData &a = expected[i].FData, &b = read[i].FData;
        EXPECT_EQ(expected[i].FName, read[i].FName);
        EXPECT_EQ(0, std::memcmp(expected[i].FImage.data(), read[i].FImage.data(), ThumbBytes));
        EXPECT_EQ(0, std::memcmp(&a.MaterialBlock(), &b.MaterialBlock(), sizeof(TTfMaterialBlock)));
        EXPECT_EQ(Images + "\\" + expected[i].FName, b.Texture.FileName);
        // The unary plus passes a promoted copy of the value, so EXPECT_EQ binds no reference to
        // the field itself. An imported material has flags 2 for its texture and 0 for the bump
        // and environment maps it lacks.
        EXPECT_EQ(2, +b.Texture.Flags);
        EXPECT_EQ(0, +b.Bump.Flags);
        EXPECT_EQ(0, +b.Environ.Flags);
    }
}

TEST_F(TextureFormTest, NothingCheckedStillAsksThenEmptiesTheClipboardKeepsItsStateAndCloses)
{
    WriteImage("a.bmp", 8, 8, Red);
    TTextureForm* form = OpenImport();
    form->DirectoryListBox->SetDirectory(Folder);  // no images there
    EXPECT_EQ(0, form->CheckListBox->Count());
    MaterialClipboard.push_back(std::make_unique<TTfLibMaterial>());
    // A state other than the 1 that a successful import sets, so it shows whether the import
    // touched it.
    MaterialClipboardState = 2;
    CopyChecked();
    EXPECT_TRUE(DialogShown);
    EXPECT_TRUE(MaterialClipboard.empty());
    EXPECT_EQ(2, MaterialClipboardState);
    EXPECT_EQ(nullptr, TextureForm);
}

TEST_F(TextureFormTest, CancellingTheOptionsLeavesTheWindowAndTheClipboardAsTheyWere)
{
    WriteImage("a.bmp", 8, 8, Red);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickCheck("a.bmp");
    ClickItem("a.bmp");
    MaterialClipboard.push_back(std::make_unique<TTfLibMaterial>());
    MaterialClipboardState = 2;
    // The second argument makes the options dialog end with Cancel. The single load counted below
    // is the preview from the click, so nothing was imported.
    CopyChecked(nullptr, false);
    EXPECT_TRUE(DialogShown);
    EXPECT_EQ(form, TextureForm);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(1u, MaterialClipboard.size());
    EXPECT_EQ(2, MaterialClipboardState);
    EXPECT_EQ("a.bmp", form->PanelTitle->Caption());
    EXPECT_FALSE(form->FImageHandle.IsEmpty());
    EXPECT_EQ(1u, Library->Loads.size());
}

TEST_F(TextureFormTest, MaterialsNameTheirImageByItsBareNameOrItsFullPath)
{
    WriteImage("wood.jpg", 16, 16, Red, TImageFormat::Jpeg);
    const struct {
        bool FullPaths;
        const char* As;
        std::string Texture, Bump;
    } cases[] = {
        {false, "Texture", "wood.jpg", ""},
        {true, "Bump", "", Images + "\\wood.jpg"},
        {false, "Texture + Bump", "wood.jpg", "wood.jpg"},
    };
    // Each round opens the window anew, since a finished import closes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.As);
        OpenImport();
        ShowImages();
        ClickCheck("wood.jpg");
        CopyChecked([&](TImportOptionsForm& dialog) {
            // Clicked only when the box differs from what the case needs, so the case holds
            // whatever state the dialog opens in.
            if (dialog.FullPathsBox->Checked() != c.FullPaths)
                ClickControl(dialog.FullPathsBox);
            // The choice is found by its caption among the buttons of the group, so As has to
            // match the text on the button exactly.
            HWND button = FindWindowExA(dialog.ImportGroup->Handle(), nullptr, "BUTTON", c.As);
            RECT r;
            GetClientRect(button, &r);
            ClickAt(button, 8, r.bottom / 2);
        });
        ASSERT_EQ(1u, MaterialClipboard.size());
        EXPECT_EQ(c.Texture, MaterialClipboard[0]->FData.Texture.FileName);
        EXPECT_EQ(c.Bump, MaterialClipboard[0]->FData.Bump.FileName);
    }
}

TEST_F(TextureFormTest, EscapeBetweenImagesEndsTheImportAfterTheCurrentOneAndKeepsWhatItMade)
{
    const std::vector<std::string> names = {"a.bmp", "b.bmp", "c.bmp", "d.bmp"};
    for (const std::string& name : names)
        WriteImage(name, 8, 8, Red);
    // Escape pressed while the first image loads, and while the second does.
    for (size_t escapeAt : {1u, 2u}) {
        SCOPED_TRACE(escapeAt);
        TTextureForm* form = OpenImport();
        ShowImages();
        ClickControl(form->CheckAllButton);
        bool focusInside = false;
        // Loads keeps growing over both rounds. Subtracting the count from before the import makes
        // the first image of each round number 1.
        const size_t loadsBefore = Library->Loads.size();
        Library->OnLoad = [&](const std::string& path) {
            const size_t load = Library->Loads.size() - loadsBefore;
            // Another key first: only Escape stops the import.
            if (ExtractFileName(path) == "a.bmp") {
                // IsChild is true only for a window inside the form, so this checks that a control
                // of the import window has the focus while the import runs.
                focusInside = IsChild(form->Handle(), GetFocus());
                // The keys are posted and wait in the queue while the image loads. With escapeAt 1
                // the import still finishes a.bmp, then meets Escape and keeps one material; with
                // 2 it keeps a.bmp and b.bmp.
                PostKey('A');
            }
            if (load == escapeAt)
                PostKey(VK_ESCAPE);
        };
        CopyChecked();
        // The hook refers to locals of this round and must be gone before they are.
        Library->OnLoad = nullptr;
        EXPECT_TRUE(focusInside);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + escapeAt), ClipboardNames());
        EXPECT_EQ(escapeAt, Library->Loads.size() - loadsBefore);
        EXPECT_EQ(1, MaterialClipboardState);
        EXPECT_EQ(nullptr, TextureForm);
    }
}

TEST_F(TextureFormTest, HelpOpensTheManualAtTheImportWindowOrContext200OfAWinHelpFile)
{
    TTextureForm* form = OpenImport();
    TImage* help = form->HelpImage;
    // The click is handed over as a callable, so the helper itself triggers the help request that
    // it checks.
    ExpectHelpOfTopic(HostPath("tsx\\"), ImageImportHelp,
                      [&] { ClickAt(help->Parent()->Handle(), help->Left() + 8, help->Top() + 5); });
}

TEST_F(TextureFormTest, ClosingReleasesThePreviewAndTheLibrarianTakesTheWindowAlong)
{
    WriteImage("a.bmp", 8, 8, Red);
    TTextureForm* form = OpenImport();
    ShowImages();
    ClickItem("a.bmp");
    // Closes through the title bar's button instead of the Close button, and the preview has to be
    // released on this way out too.
    SendClick(CloseButton(form->Handle()));
    PumpMessages(50);
    EXPECT_EQ(nullptr, TextureForm);
    EXPECT_EQ(1, Library->Frees);

    OpenImport();
    ShowImages();
    ClickItem("a.bmp");
    ASSERT_TRUE(TextureForm);
    // The import window is left open with a preview loaded. Closing the main window must destroy
    // it and release that image, the second release since the test began.
    Close();  // the librarian
    EXPECT_EQ(nullptr, MainForm);
    EXPECT_EQ(nullptr, TextureForm);
    EXPECT_EQ(2, Library->Frees);
}

}  // namespace
