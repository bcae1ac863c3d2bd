#include "ui/imaging/ImageViewForm.h"

#include "host/ImageFiles.h"
#include "ui/imaging/ImageFit.h"

TImageViewForm* ImageViewForm = nullptr;

TImageViewForm::TImageViewForm(TComponent* owner) : TTsxForm(owner)
{
    SetCaption("Image View");
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetBounds(0, 0, 340, 340);
    Position = poScreenCenter;
    SetColor(clBlack);
    OnClick = [this](TObject* s) { FormClick(s); };
    OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnKeyDown = [this](TObject* s, WORD& key, int shift) { FormKeyDown(s, key, shift); };
    DoCreate();
}

TImageViewForm::~TImageViewForm()
{
    if (ImageViewForm == this)
        ImageViewForm = nullptr;
}

void TImageViewForm::FreeImage()
{
    FImageHandle.Release();
}

void TImageViewForm::ShowImage(const std::string& fileName)
{
    FreeImage();
    std::string path = fileName;
    if (path.empty() || !ResolveImageFile(path))
        return;
    int32_t error = 0;
    FImageHandle = TLoadedImage::Load(path, error);
    if (error != 0) {
        FreeImage();
        return;
    }
    SetCaption("Image View: " + path);
    Invalidate();
    ShowForm();
}

void TImageViewForm::Paint(TCanvas& canvas)
{
    if (FImageHandle.IsEmpty())
        return;
    try {
        TImageSize size = FImageHandle.Size();
        TImageRect fit = FitImage(ClientWidth(), ClientHeight(), size.Width, size.Height);
        FImageHandle.Display(Handle(), canvas.Handle(), fit.X, fit.Y, fit.Width, fit.Height);
    } catch (const EImageLibraryFault&) {
        // Reported once: the next paints show the black window.
        FreeImage();
        throw;
    }
}

void TImageViewForm::FormResize(TObject*)
{
    if (HandleAllocated())
        Invalidate();
}

void TImageViewForm::FormClick(TObject*)
{
    Close();
}

void TImageViewForm::FormKeyDown(TObject*, WORD& key, int)
{
    if (key != VK_ESCAPE)
        return;
    key = 0;
    Close();
}

void TImageViewForm::FormClose(TObject*, TCloseAction& action)
{
    FreeImage();
    action = caHide;
}
