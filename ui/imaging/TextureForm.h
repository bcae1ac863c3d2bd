// The image import window: the .bmp, .tga and .jpg files of a folder in a
// check list, a preview of the one clicked, and the checked ones made into
// new materials in the material clipboard, with the options of the import
// options dialog. Not modal; it frees itself when closed.
#pragma once
#include "host/MaterialData.h"
#include "plugin/TsxForm.h"
#include "ui/imaging/LoadedImage.h"
#include "ui/toolkit/ExtCtrls.h"
#include "ui/toolkit/FileCtrl.h"
#include "ui/toolkit/StdCtrls.h"

#include <string>

class TTfMaterial;

class TTextureForm : public TTsxForm {
public:
    // The host material wrapper the import options start from and the stripes
    // picture every thumbnail is framed with belong to the librarian window
    // that opens this one; that window closes this one before they go.
    TTextureForm(TComponent* owner, TTfMaterial& hostMaterial, const TBitmap& barsBitmap);
    ~TTextureForm() override;

    // Releases the preview image.
    void FreeImage();
    // Asks the options of the import and builds the template of its materials
    // from them; false when the user cancels the dialog.
    bool GetImportOptions(TTfMaterialData& templ);

    std::string FFolder;       // the folder whose images the list shows
    std::string FPreviewFile;  // full path of the image loaded for the preview; empty when none
    TLoadedImage FImageHandle;  // the preview image; empty when none
    bool FStoreFullPath = true;

    TPanel* PanelHelp;
    TImage* HelpImage;
    TPanel* PanelButtons;
    TBitBtn* CopyButton;
    TBitBtn* CancelButton;
    TPanel* PanelLeft;
    TGroupBox* DrivesGroup;
    TDriveComboBox* DriveCombo;
    TGroupBox* FoldersGroup;
    TDirectoryListBox* DirectoryListBox;
    TSplitter* Splitter;
    TPanel* PanelCheckButtons;
    TBitBtn* CheckAllButton;
    TBitBtn* CheckNoneButton;
    TBitBtn* InvertButton;
    TGroupBox* ImagesGroup;
    TCheckListBox* CheckListBox;
    TPanel* PanelRight;
    TPanel* PanelTitle;
    TCheckBox* AspectBox;
    TPaintBox* PaintBox1;

    void DirectoryListBoxChange(TObject* sender);
    void CheckListBoxClickCheck(TObject* sender);
    void CheckListBoxClick(TObject* sender);
    // Paints the preview now.
    void PaintBox1Paint(TObject* sender);
    void CopyButtonClick(TObject* sender);
    void CancelButtonClick(TObject* sender);
    void CheckAllButtonClick(TObject* sender);
    void CheckNoneButtonClick(TObject* sender);
    void InvertButtonClick(TObject* sender);
    void HelpImageClick(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

private:
    void BuildLayout();
    void BuildLeftPanel();
    void FormCreate();
    void DrawPreview(TCanvas& canvas);
    void SetTitle(const std::string& caption);
    // The checked images into the clipboard, each framed by the stripes.
    void ImportCheckedImages(const TTfMaterialData& templ);
    // An Escape pressed in this window since the last look; other keys
    // pressed meanwhile are dropped, and nothing else is dispatched.
    bool EscapePressed();

    TTfMaterial& FHostMaterial;
    const TBitmap& FBarsBitmap;
    TPen FPreviewPen;
};

// The one import window while it is open; nullptr otherwise.
extern TTextureForm* TextureForm;
// Set when a check mark is toggled: the list click reported right after the
// toggle loads no preview.
extern bool IgnoreNextListClick;
