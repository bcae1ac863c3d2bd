/*
 * Drives the image import window the way a user would, with clicks and keys sent to real controls.
 * SetUp prepares an images folder and puts a recorder in front of the real library; OpenImport
 * then has to run before the helpers that reach the window through Import(). The options dialog
 * blocks in its own modal loop, so its answer is arranged with AnswerOptions before the call that
 * opens it. The material clipboard is global to the module and is emptied both before and after
 * each test.
 */
#include "tests/imaging/ImportFixture.h"

#include "ui/main/MaterialClipboard.h"

void ImportTest::SetUp()
{
    MenuTest::SetUp();
    MaterialClipboard.clear();
    MaterialClipboardState = 0;
    IgnoreNextListClick = false;
    Images = HostPath("images");
    // The result is ignored: a folder that is already there serves as well.
    CreateDirectoryA(Images.c_str(), nullptr);
    Library = std::make_unique<TRecordingImageLibrary>();
}

void ImportTest::TearDown()
{
    // The windows go before the library that loaded their images.
    delete TextureForm;
    MenuTest::TearDown();
    Library.reset();
    MaterialClipboard.clear();
    MaterialClipboardState = 0;
}

std::string ImportTest::WriteImage(const std::string& name, int width, int height, uint32_t rgb, TImageFormat format)
{
    TTestPicture picture{width, height, 3, {}};
    // Takes 0xRRGGBB apart into the bytes red, green, blue: 0xFF0000 becomes 255, 0, 0 for each
    // pixel.
    for (int i = 0; i < width * height; ++i)
        picture.Pixels.insert(picture.Pixels.end(),
                              {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    std::vector<uint8_t> bytes = EncodePicture(picture, format);
    std::string path = Images + "\\" + name;
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

TTextureForm* ImportTest::OpenImport()
{
    TMainForm* form = Open();
    TImage* button = form->TopButtons.Import;
    // A TImage has no window of its own, so the click goes to its parent at the button's place
    // within it.
    ClickAt(button->Parent()->Handle(), button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    PumpMessages(50);
    return TextureForm;
}

void ImportTest::ShowImages()
{
    Import()->DirectoryListBox->SetDirectory(Images);
    PumpMessages(20);
}

int ImportTest::ItemIndex(const std::string& name) const
{
    TCheckListBox* list = Import()->CheckListBox;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Strings(i) == name)
            return i;
    // Records the failure and returns -1, as ASSERT cannot be used in a function with a result.
    ADD_FAILURE() << "no image " << name;
    return -1;
}

void ImportTest::ClickItem(const std::string& name)
{
    TCheckListBox* list = Import()->CheckListBox;
    RECT r = list->ItemRect(ItemIndex(name));
    // The check box is at the left of the row; going one item height and 20 pixels in reaches the
    // text.
    ClickAt(list->Handle(), r.left + list->ItemHeight + 20, (r.top + r.bottom) / 2);
    PumpMessages(20);
}

void ImportTest::ClickCheck(const std::string& name)
{
    TCheckListBox* list = Import()->CheckListBox;
    RECT r = list->ItemRect(ItemIndex(name));
    ClickAt(list->Handle(), r.left + 4, (r.top + r.bottom) / 2);
    PumpMessages(20);
}

void ImportTest::ClickControl(TWinControl* control)
{
    RECT r;
    GetClientRect(control->Handle(), &r);
    ClickAt(control->Handle(), r.right / 2, r.bottom / 2);
}

void ImportTest::ChooseListItem(TComboBox* list, WORD key)
{
    SendClickIn(list->Handle(), 5, 5);
    PumpMessages(50);
    SendKeyPress(key);
    SendKeyPress(VK_RETURN);
    PumpMessages(50);
}

void ImportTest::AnswerOptions(const std::function<void(TImportOptionsForm&)>& script, bool apply)
{
    DialogShown = false;
    // The script is captured by value because the lambda runs later, when AnswerOptions has
    // already returned.
    DuringTheWait([this, script, apply] {
        TImportOptionsForm& dialog = *ImportOptionsForm;
        DialogShown = IsWindowVisible(dialog.Handle()) != 0;
        if (script)
            script(dialog);
        ClickControl(apply ? dialog.BitBtn1 : dialog.BitBtn2);
        if (dialog.ModalResult == mrNone)
            dialog.ModalResult = -1;  // a click that missed fails the test instead of waiting
    });
}

bool ImportTest::AskOptions(TTfMaterialData& templ, const std::function<void(TImportOptionsForm&)>& script, bool apply)
{
    AnswerOptions(script, apply);
    return Import()->GetImportOptions(templ);
}

void ImportTest::CopyChecked(const std::function<void(TImportOptionsForm&)>& script, bool apply)
{
    AnswerOptions(script, apply);
    ClickControl(Import()->CopyButton);
    PumpMessages(50);
}

TColor ImportTest::PixelOf(TWinControl* control, int x, int y)
{
    TBitmap shot(control->ClientWidth(), control->ClientHeight(), pf24bit);
    {
        // The inner block ends the canvas before the bitmap's pixels are read.
        TBitmapCanvas canvas(shot);
        SendMessageA(control->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Handle()), PRF_CLIENT);
    }
    auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
    // A 24 bit row stores blue, green, red, so the bytes are swapped for RGB.
    return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
}

void ImportTest::SizePreview(int w, int h)
{
    TTextureForm* form = Import();
    RECT r;
    GetWindowRect(form->Handle(), &r);
    // The window changes by what the preview lacks: from 300 to 100 wide it becomes 200 narrower.
    // This needs a paint box that follows the window's size.
    form->SetBounds(r.left, r.top, r.right - r.left + w - form->PaintBox1->Width(),
                    r.bottom - r.top + h - form->PaintBox1->Height());
    PumpMessages(20);
}
