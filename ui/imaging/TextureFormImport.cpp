// The import of the checked images: the options dialog, then one material
// per image that can be loaded, put into the material clipboard.
#include "host/TfMaterial.h"
#include "ui/controls/UserLocale.h"
#include "ui/imaging/ImageImport.h"
#include "ui/imaging/ImportOptionsForm.h"
#include "ui/imaging/TextureForm.h"
#include "ui/main/MaterialClipboard.h"
#include "ui/toolkit/Dialogs.h"

#include "rtl/FolderTools.h"

namespace {
constexpr int ThumbFrame = 3;  // the stripes picture shows this far around each image

BOOL CALLBACK PaintThreadWindow(HWND window, LPARAM)
{
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}
}  // namespace

bool TTextureForm::GetImportOptions(TTfMaterialData& templ)
{
    if (!ImportOptionsForm)
        ImportOptionsForm = new TImportOptionsForm(Application);
    TImportOptions options = ImportOptionsForm->Options();
    SetControlsFromActiveMaterial(options, FHostMaterial);
    ImportOptionsForm->SetOptions(options);
    if (ImportOptionsForm->ShowModal() != mrYes)
        return false;
    // What the dialog covered is painted before the import holds the thread.
    EnumThreadWindows(GetCurrentThreadId(), PaintThreadWindow, 0);
    options = ImportOptionsForm->Options();
    FStoreFullPath = options.FullPathsBox;
    templ = MakeImportTemplate(FHostMaterial, options, UserDecimalSeparator());
    return true;
}

void TTextureForm::CopyButtonClick(TObject*)
{
    TTfMaterialData templ;
    if (!GetImportOptions(templ))
        return;
    {
        THourglass wait;
        try {
            ImportCheckedImages(templ);
        } catch (const std::exception&) {
            // The import ends here; what reached the clipboard stays there.
        }
        FreeImage();
        if (!MaterialClipboard.empty())
            MaterialClipboardState = 1;
        FPreviewFile.clear();
        SetTitle("No Image");
        PaintBox1Paint(this);
    }
    Close();
}

void TTextureForm::ImportCheckedImages(const TTfMaterialData& templ)
{
    ClearMaterialClipboard();
    FreeImage();
    TBitmap thumbnail(ThumbSize, ThumbSize, pf16bit);
    {
        TBitmapCanvas canvas(thumbnail);
        canvas.Draw(0, 0, FBarsBitmap);
    }
    int total = 0;
    for (int i = 0; i < CheckListBox->Count(); ++i)
        total += CheckListBox->Checked(i) ? 1 : 0;
    int number = 0;
    for (int i = 0; i < CheckListBox->Count(); ++i) {
        if (!CheckListBox->Checked(i))
            continue;
        if (number > 0 && EscapePressed())
            return;
        const std::string name = CheckListBox->Strings(i);
        const std::string path = JoinPath(FFolder, name);
        SetTitle(ImportProgressTitle(name, ++number, total));
        FImageHandle = TLoadedImage::Load(path);
        if (FImageHandle.IsEmpty())
            continue;
        PaintBox1Paint(this);
        {
            TBitmapCanvas canvas(thumbnail);
            const int inner = ThumbSize - 2 * ThumbFrame;
            FImageHandle.Display(Handle(), canvas.Handle(), ThumbFrame, ThumbFrame, inner, inner);
        }
        FreeImage();
        auto material = MakeImportedMaterial(name, templ, ImportFileReference(path, FStoreFullPath));
        material->ImageFromBitmap(thumbnail);
        MaterialClipboard.push_back(std::move(material));
    }
}

bool TTextureForm::EscapePressed()
{
    bool escape = false;
    MSG message;
    while (PeekMessageA(&message, Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD))
        escape = escape || message.wParam == VK_ESCAPE;
    return escape;
}
