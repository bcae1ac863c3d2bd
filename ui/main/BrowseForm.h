// The folder dialog: a drive box, a folder list and, for information, the
// files of the folder that match a mask; Select hands back the folder shown.
// One instance serves every caller, each setting caption and mask first.
#pragma once
#include "ui/toolkit/FileCtrl.h"
#include "ui/toolkit/Forms.h"

#include <string>

class TBrowseForm : public TForm {
public:
    explicit TBrowseForm(TComponent* owner);
    ~TBrowseForm() override;

    TDriveComboBox* DriveComboBox;
    TDirectoryListBox* DirectoryListBox;
    TFileListBox* FileListBox;
    TBitBtn* SelectButton;
    TBitBtn* CancelButton;

    // The folder chosen with Select (a root keeps its trailing backslash).
    std::string SelectedFolder;
    // Given to the window and the file list each time it is shown.
    std::string DialogCaption;
    std::string FileMask;

    void DirectoryListBoxChange(TObject* sender = nullptr);
    void SelectButtonClick(TObject* sender);

private:
    void FormCreate();
    void FormShow();
};

// Created on first use with the application as owner; nullptr until then.
extern TBrowseForm* BrowseForm;
