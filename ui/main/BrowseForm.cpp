#include "ui/main/BrowseForm.h"

#include "rtl/FolderTools.h"

TBrowseForm* BrowseForm = nullptr;

namespace {
// The folder the process is in: where the list starts.
std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string("C:\\");
}
}  // namespace

TBrowseForm::TBrowseForm(TComponent* owner) : TForm(owner)
{
    SetCaption("Choose Import Directory");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetClientSize(406, 231);
    Position = poScreenCenter;
    SetFont(TFont{"Arial", 13, 0, clBlack});

    DriveComboBox = PlaceControl<TDriveComboBox>(this, this, 8, 8, 190, 21);
    DirectoryListBox = PlaceControl<TDirectoryListBox>(this, this, 8, 36, 190, 187);
    FileListBox = PlaceControl<TFileListBox>(this, this, 206, 8, 192, 183);
    FileListBox->TabStop = false;
    FileListBox->SetFont(TFont{"Arial", 11, 0, clGray});
    FileListBox->SetMask("*.bmp;*.jpg");
    SelectButton = PlaceControl<TBitBtn>(this, this, 206, 198, 122, 25);
    SelectButton->SetCaption("Select");
    SelectButton->Default = true;
    SelectButton->ModalResult = mrOk;
    CancelButton = PlaceControl<TBitBtn>(this, this, 333, 198, 65, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->Cancel = true;
    CancelButton->ModalResult = mrCancel;

    DriveComboBox->DirList = DirectoryListBox;
    DirectoryListBox->DriveCombo = DriveComboBox;
    DirectoryListBox->SetFileList(FileListBox);
    DirectoryListBox->OnChange = [this](TObject* s) { DirectoryListBoxChange(s); };
    SelectButton->OnClick = [this](TObject* s) { SelectButtonClick(s); };
    OnShow = [this](TObject*) { FormShow(); };
    SetActiveControl(SelectButton);
    FormCreate();
    DoCreate();
}

TBrowseForm::~TBrowseForm()
{
    if (BrowseForm == this)
        BrowseForm = nullptr;
}

void TBrowseForm::FormCreate()
{
    try {
        DirectoryListBox->SetDirectory(CurrentFolder());
    } catch (const std::exception&) {
        // A current folder that cannot be listed leaves the list empty.
    }
    DialogCaption = Caption();
    FileMask = FileListBox->Mask();
    DirectoryListBoxChange();
}

void TBrowseForm::FormShow()
{
    SetCaption(DialogCaption);
    FileListBox->SetMask(FileMask);
}

void TBrowseForm::DirectoryListBoxChange(TObject*)
{
    SelectButton->SetCaption("Select \"" + ExtractFileName(DirectoryListBox->Directory()) + "\"");
}

void TBrowseForm::SelectButtonClick(TObject*)
{
    SelectedFolder = DirectoryListBox->Directory();
}
