// The image import window opened from the main window in the test process,
// with image files written into a folder of the host folder, the real image
// library watched by a recorder, and the options dialog answered in its own
// modal loop with a user's clicks.
#pragma once
#include "tests/common/UserInput.h"
#include "tests/ui_main/MenuFixture.h"
#include "tests/vsimg/TestImages.h"

#include "ui/imaging/ImageLibrary.h"
#include "ui/imaging/ImportOptionsForm.h"
#include "ui/imaging/TextureForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The real image library with a record of what the module asks of it, and a
// moment of the test's own at each load.
class TRecordingImageLibrary : public TImageLibrary {
public:
    TRecordingImageLibrary() : FInner(DefaultImageLibrary()) { SetImageLibrary(this); }
    ~TRecordingImageLibrary() override { SetImageLibrary(nullptr); }

    vimgHANDLE LoadImg(const char* path, int32_t& error) override
    {
        Loads.push_back(path);
        if (OnLoad)
            OnLoad(path);
        return FInner.LoadImg(path, error);
    }
    void BitmapInfo(vimgHANDLE image, uint16_t& width, uint16_t& height) override
    {
        FInner.BitmapInfo(image, width, height);
    }
    void Display(vimgHANDLE image, void* window, void* dc, int32_t x, int32_t y, int32_t width,
                 int32_t height) override
    {
        ++Displays;
        FInner.Display(image, window, dc, x, y, width, height);
    }
    void FreeImage(vimgHANDLE image) override
    {
        ++Frees;
        FInner.FreeImage(image);
    }

    std::vector<std::string> Loads;
    int Displays = 0;
    int Frees = 0;
    std::function<void(const std::string& path)> OnLoad;

private:
    TImageLibrary& FInner;
};

class ImportTest : public MenuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A picture of one colour (0xRRGGBB) written into the images folder.
    std::string WriteImage(const std::string& name, int width, int height, uint32_t rgb,
                           TImageFormat format = TImageFormat::Bmp);
    // The main window, and the import window opened from its top toolbar.
    TTextureForm* OpenImport();
    TTextureForm* Import() const { return TextureForm; }
    // The import window's folder list moved to the images folder.
    void ShowImages();
    int ItemIndex(const std::string& name) const;
    // A click on an item's text, or on its check box.
    void ClickItem(const std::string& name);
    void ClickCheck(const std::string& name);
    // A click in the middle of a windowed control.
    void ClickControl(TWinControl* control);
    // An item of a drop-down list chosen as a user does: the list dropped down
    // with a click, a key that moves to the item (VK_HOME, VK_END...), Enter.
    static void ChooseListItem(TComboBox* list, WORD key);
    // "&Copy Checked to Clipboard" pressed, and the options dialog answered.
    void CopyChecked(const std::function<void(TImportOptionsForm&)>& script = nullptr, bool apply = true);
    // The options dialog opened as the import opens it, answered the same way;
    // what GetImportOptions returned.
    bool AskOptions(TTfMaterialData& templ, const std::function<void(TImportOptionsForm&)>& script = nullptr,
                    bool apply = true);
    // The options dialog, when it next opens, runs the script in its modal
    // loop and is then answered with a click on "&Apply" (or Cancel).
    void AnswerOptions(const std::function<void(TImportOptionsForm&)>& script, bool apply);
    // The colour of a client pixel of a window as it paints itself.
    static TColor PixelOf(TWinControl* control, int x, int y);
    // The paint box made w by h by sizing the window.
    void SizePreview(int w, int h);

    std::string Images;  // the images folder, without trailing backslash
    std::unique_ptr<TRecordingImageLibrary> Library;
    bool DialogShown = false;
};
