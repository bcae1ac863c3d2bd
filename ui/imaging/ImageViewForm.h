// The image viewer: one texture, bump or environment image of a library
// material, fitted to the window with its proportions kept on a black ground.
// Not modal; closing only hides it and lets the image go.
#pragma once
#include "plugin/TsxForm.h"
#include "ui/imaging/LoadedImage.h"

#include <string>

class TImageViewForm : public TTsxForm {
public:
    explicit TImageViewForm(TComponent* owner);
    ~TImageViewForm() override;

    // Resolves a material's image name (bare or a full path, as stored) and
    // shows that image. A name that resolves to no file changes nothing more
    // than letting the old image go; an image that cannot be loaded leaves
    // the window as it was, without an image.
    void ShowImage(const std::string& fileName);
    void FreeImage();

    // The displayed image; empty when none.
    TLoadedImage FImageHandle;

protected:
    void Paint(TCanvas& canvas) override;

private:
    void FormClick(TObject* sender);
    // Escape closes the window as a click does.
    void FormKeyDown(TObject* sender, WORD& key, int shift);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormResize(TObject* sender);
};

// Created on first use with the application as owner; nullptr until then.
extern TImageViewForm* ImageViewForm;
