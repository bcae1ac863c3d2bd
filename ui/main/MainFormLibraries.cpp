// The libraries list of the side panel, the folder it shows and the save
// question on closing.
#include "host/TfMaterial.h"
#include "library/LibPage.h"
#include "library/LibraryFile.h"
#include "library/Repository.h"
#include "matlib/LibMaterial.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "ui/main/FindForm.h"
#include "ui/main/MainForm.h"

#include <algorithm>
#include <unordered_set>

std::string TMainForm::LibraryPath(int item) const
{
    return JoinPath(LibraryFolder, CheckListBox->Strings(item)) + ".mlb";
}

void TMainForm::ListLibraries()
{
    CheckListBox->Clear();
    std::vector<std::string> names;
    ListFiles(names, LibraryFolder, "*.MLB", false);
    for (const std::string& name : names)
        CheckListBox->Add(StripExtension(name));
}

void TMainForm::UpdateLibraryChecks()
{
    if (!CurrentPage)
        return;
    const std::unordered_set<std::string> shown = CurrentPage->Keys();
    for (int i = CheckListBox->Count() - 1; i >= 0; --i)
        CheckListBox->SetChecked(i, shown.count(LibraryFileKey(LibraryPath(i))) > 0);
}

void TMainForm::ApplyLibraryChecks()
{
    if (CurrentPage) {
        std::unordered_set<std::string> shown = CurrentPage->Keys(), unchecked;
        for (int i = 0; i < CheckListBox->Count(); ++i) {
            std::string path = LibraryPath(i), key = LibraryFileKey(path);
            bool onPage = shown.count(key) > 0;
            if (CheckListBox->Checked(i) && !onPage) {
                CurrentPage->Add(path);
                shown.insert(key);
            } else if (!CheckListBox->Checked(i) && onPage) {
                unchecked.insert(key);
            }
        }
        CurrentPage->DeleteKeys(unchecked);
    }
    RebuildGrids();
}

void TMainForm::CheckListBoxClickCheck(TObject*)
{
    ApplyLibraryChecks();
}

void TMainForm::CheckAllButtonClick(TObject*)
{
    for (int i = 0; i < CheckListBox->Count(); ++i)
        CheckListBox->SetChecked(i, true);
    ApplyLibraryChecks();
}

void TMainForm::CheckNoneButtonClick(TObject*)
{
    for (int i = 0; i < CheckListBox->Count(); ++i)
        CheckListBox->SetChecked(i, false);
    ApplyLibraryChecks();
}

void TMainForm::InvertButtonClick(TObject*)
{
    for (int i = 0; i < CheckListBox->Count(); ++i)
        CheckListBox->SetChecked(i, !CheckListBox->Checked(i));
    ApplyLibraryChecks();
}

void TMainForm::DirectoryListBoxChange(TObject*)
{
    LibraryFolder = DirectoryListBox->Directory();
    ListLibraries();
    UpdateLibraryChecks();
    if (FindForm)
        FindForm->LibrariesChanged();
    if (CheckListBox->Count() == 0)
        return;
    bool known = std::any_of(RecentFolders.begin(), RecentFolders.end(), [](const std::string& folder) {
        return Platform::CompareText(folder, LibraryFolder) == 0;
    });
    if (!known) {
        RecentFolders.push_back(LibraryFolder);
        FolderCombo->Add(LibraryFolder);
    }
    // Text that already reads so is left alone: the user may be typing in it.
    if (FolderCombo->Text() != LibraryFolder)
        FolderCombo->SetText(LibraryFolder);
}

void TMainForm::FolderComboChange(TObject*)
{
    try {
        DirectoryListBox->SetDirectory(FolderCombo->Text());
    } catch (const std::exception&) {
        // A text that names no folder (yet) is ignored.
    }
}

int TMainForm::QuerySaveLibrary(TLibrary* library)
{
    if (!library || !library->FModified)
        return mrNo;
    int answer = AskYesNo("Save changes to library \"" + library->FName + "\"?");
    if (answer != mrYes)
        return answer;
    // Not replacing another program's version keeps the window open: the
    // changes are neither saved nor lost.
    if (!MayReplaceFile(library))
        return mrCancel;
    library->SaveToFile(library->FFileName);
    return answer;
}
