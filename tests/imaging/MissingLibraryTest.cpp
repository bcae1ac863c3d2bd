// A program linked like the module, in a folder without VSIMG32L.DLL: it
// starts, every image call gives no image, and the image windows show none.
#include "tests/common/UserInput.h"
#include "tests/vsimg/MemoryCanvas.h"
#include "tests/vsimg/TestImages.h"

#include "host/TfMaterial.h"
#include "plugin/Module.h"
#include "ui/imaging/ImageViewForm.h"
#include "ui/imaging/ImportOptionsForm.h"
#include "ui/imaging/LoadedImage.h"
#include "ui/imaging/TextureForm.h"
#include "ui/main/MaterialClipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace {

// Runs the image code in a program that has no VSIMG32L.DLL beside it, from the bare library calls
// up to the viewer and the import window. The pictures are well formed, so a missing preview is
// due to the library and not to the file. The first test also makes sure that the DLL is neither
// in the program's folder nor loaded from elsewhere. The import test starts the module itself and
// has to finalize it at the end.
std::filesystem::path ProgramFolder()
{
    char name[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, name, MAX_PATH);
    return std::filesystem::path(name).parent_path();
}

TEST(MissingImageLibrary, EveryCallGivesNoImage)
{
    // Stops the test if the DLL is there, since the results below would then say nothing about its
    // absence.
    ASSERT_FALSE(std::filesystem::exists(ProgramFolder() / "VSIMG32L.DLL"));
    const std::string path = WriteTestFile("real.bmp", EncodePicture(QuadrantPicture(16, 8), TImageFormat::Bmp));

    int32_t error = 0;
    EXPECT_EQ(ImageLibrary().LoadImg(path.c_str(), error), 0);
    EXPECT_EQ(error, ImageLibraryMissing);

    TLoadedImage image = TLoadedImage::Load(path);
    EXPECT_TRUE(image.IsEmpty());
    // The size of an empty image is 0 by 0, without the 1 by 1 that a loaded image of unknown size
    // gets.
    const TImageSize size = image.Size();
    EXPECT_EQ(size.Width + size.Height, 0);
    TMemoryCanvas canvas(20, 20);
    image.Display(nullptr, canvas.Dc(), 0, 0, 20, 20);
    // The allowed area is empty, so a single drawn pixel fails the check.
    EXPECT_TRUE(OnlyInside(canvas, 0, 0, 0, 0, false));
    image.Release();
    // Windows searches more places than the program's folder. This shows that none of the calls
    // above brought the DLL in from one of them.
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

// The import window still lists a folder's images; each one previews as a
// blank box, and an import of them all leaves an empty clipboard.
TEST(MissingImageLibrary, TheImportWindowListsImagesButMakesNoMaterials)
{
    std::filesystem::path folder = std::filesystem::path(TestFolder()) / "import";
    std::filesystem::create_directories(folder);
    // The names are written in reverse order to show that the list sorts them. Both files hold BMP
    // data, since listing goes by the name.
    for (const char* name : {"b.jpg", "a.bmp"}) {
        std::vector<uint8_t> bytes = EncodePicture(QuadrantPicture(16, 8), TImageFormat::Bmp);
        std::FILE* f = std::fopen((folder / name).string().c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    InitializeModule(GetModuleHandleA(nullptr));  // the host interface, and the application as owner
    TTfMaterial host;
    TBitmap bars(56, 56, pf24bit);
    TextureForm = new TTextureForm(nullptr, host, bars);
    // Kept apart from the global, which goes back to null when the window closes. After that this
    // pointer must not be used.
    TTextureForm* form = TextureForm;
    form->DirectoryListBox->SetDirectory(folder.string());
    form->ShowForm();
    PumpMessages(20);
    ASSERT_EQ(2, form->CheckListBox->Count());
    EXPECT_EQ("a.bmp", form->CheckListBox->Strings(0));

    RECT item = form->CheckListBox->ItemRect(1);
    // 40 pixels in lies on the item's text, past its check box. A click on the box would only
    // change the mark and leave the title alone.
    ClickIn(form->CheckListBox->Handle(), item.left + 40, (item.top + item.bottom) / 2);
    EXPECT_EQ("b.jpg", form->PanelTitle->Caption());
    EXPECT_TRUE(form->FImageHandle.IsEmpty());

    // An old entry and a state of 2 make the outcome visible: the import empties the clipboard,
    // but as it makes no material the state stays 2.
    MaterialClipboard.push_back(std::make_unique<TTfLibMaterial>());
    MaterialClipboardState = 2;
    // Answers the modal options dialog at once, since nobody is there to press its button and the
    // test would otherwise wait in it.
    TForm::SetModalHook([](TForm&) { return static_cast<int>(mrYes); });  // "&Apply"
    // The order counts: everything is checked first, then the copy starts the import.
    for (TBitBtn* button : {form->CheckAllButton, form->CopyButton}) {
        RECT r;
        GetClientRect(button->Handle(), &r);
        ClickIn(button->Handle(), r.right / 2, r.bottom / 2);
    }
    // Lets the window finish closing before the global pointer is checked.
    PumpMessages(20);
    // The hook is shared by all forms, so it is taken out again before anything else can open a
    // dialog.
    TForm::SetModalHook(nullptr);
    EXPECT_TRUE(MaterialClipboard.empty());
    EXPECT_EQ(2, MaterialClipboardState);
    EXPECT_EQ(nullptr, TextureForm);
    FinalizeModule();  // takes the options dialog along
}

}  // namespace
