// The library files: the libraries list's menu (new, rename, delete) and the
// library commands of the material menu (new, save, save as, revert, hide,
// select the containing folder).
#include "library/LibPage.h"
#include "library/Repository.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "ui/main/MainForm.h"

void TMainForm::BuildLibraryCommands()
{
    LibraryPopup = new TPopupMenu(this);
    LibraryPopup->Name = "LibraryPopup";
    LibraryPopup->OnPopup = [this](TObject* s) { LibraryPopupPopup(s); };
    NewLibrary1 = LibraryPopup->Add("NewLibrary1", "New Library...", [this](TObject* s) { NewLibrary1Click(s); });
    RenameLibraryItem = LibraryPopup->Add("RenameLibraryItem", "Rename Library",
                                          [this](TObject* s) { RenameLibraryItemClick(s); });
    DeleteLibraryItem = LibraryPopup->Add("DeleteLibraryItem", "Delete Library",
                                          [this](TObject* s) { DeleteLibraryItemClick(s); });
    CheckListBox->OnMouseUp = [this](TObject* s, TMouseButton b, int shift, int x, int y) {
        CheckListBoxMouseUp(s, b, shift, x, y);
    };

    SaveLibAsDialog = new TSaveDialog(this);
    SaveLibAsDialog->FileName = "untitled.mlb";
    SaveLibAsDialog->DefaultExt = "mlb";
    SaveLibAsDialog->Filter = "Material Library Files (*.mlb)|*.mlb";
    SaveLibAsDialog->Options = ofOverwritePrompt | ofHideReadOnly;
}

void TMainForm::CheckListBoxMouseUp(TObject*, TMouseButton button, int, int x, int y)
{
    if (button != mbRight)
        return;
    CheckListBox->SetItemIndex(CheckListBox->ItemAtPos(x, y));
    POINT at = CheckListBox->ClientToScreen(POINT{x, y});
    LibraryPopup->Popup(at.x, at.y);
}

void TMainForm::LibraryPopupPopup(TObject*)
{
    RenameLibraryItem->Caption = "Rename Library";
    DeleteLibraryItem->Caption = "Delete Library";
    RenameLibraryItem->Enabled = DeleteLibraryItem->Enabled = false;
    int item = CheckListBox->ItemIndex();
    if (item < 0 || item >= CheckListBox->Count())
        return;
    const std::string& name = CheckListBox->Strings(item);
    RenameLibraryItem->Enabled = DeleteLibraryItem->Enabled = true;
    RenameLibraryItem->Caption = "Rename \"" + name + "\"...";
    DeleteLibraryItem->Caption = "Delete \"" + name + "\"";
}

std::string TMainForm::CreateEmptyLibrary()
{
    SaveLibAsDialog->InitialDir = LibraryFolder;
    if (!SaveLibAsDialog->Execute())
        return "";
    std::string path = SaveLibAsDialog->FileName;
    // The file first: when it cannot be written, the loaded copy keeps its materials.
    TLibrary empty;
    empty.SaveToFile(path);
    // A loaded library of that file (or the file the user agreed to overwrite)
    // now matches the file: empty.
    if (TLibrary* library = Repository->FindOrLoad(path))
        FreeLibraryMaterials(library);
    return path;
}

void TMainForm::NewLibrary1Click(TObject*)
{
    if (CreateEmptyLibrary().empty())
        return;
    ListLibraries();
    UpdateLibraryChecks();
    FormResize();
}

void TMainForm::NewLibraryItemClick(TObject*)
{
    std::string path = CreateEmptyLibrary();
    if (path.empty())
        return;
    if (CurrentPage && CurrentPage->IndexOf(path) < 0)
        CurrentPage->Add(path);
    RebuildGrids();
    ListLibraries();
    UpdateLibraryChecks();
    FormResize();
}

void TMainForm::RenameLibraryItemClick(TObject*)
{
    int item = CheckListBox->ItemIndex();
    if (item < 0 || item >= CheckListBox->Count())
        return;
    std::string oldPath = LibraryPath(item);
    if (!Platform::FileExists(oldPath))
        return;
    SaveLibAsDialog->InitialDir = StripTrailingBackslash(ExtractFilePath(oldPath));
    SaveLibAsDialog->FileName = oldPath;
    if (!SaveLibAsDialog->Execute())
        return;
    std::string newPath = SaveLibAsDialog->FileName;
    // The user has agreed to replace another library; one that differs only in
    // letter case is the same file.
    if (Platform::FileExists(newPath) && Platform::CompareText(newPath, oldPath) != 0) {
        DeleteLibraryFile(newPath);
        // Its loaded copy goes with its file, so that the path names one library.
        RebuildGrids();
        Repository->Remove(newPath);
    }
    MoveLibraryFile(oldPath, newPath);
    for (auto& page : Pages)
        for (int i = 0; i < page->Count(); ++i)
            if (page->Strings(i) == oldPath)
                page->SetStrings(i, newPath);
    Repository->RenameLibrary(oldPath, newPath);
    RebuildGrids();
    ListLibraries();
    UpdateLibraryChecks();
    FormResize();
}

void TMainForm::MoveLibraryFile(const std::string& from, const std::string& to)
{
    if (from == to || Platform::CompareText(from, to) != 0) {
        Platform::MoveFile(from, to);
        return;
    }
    // Some file systems take a move to the same name in other letters for no
    // move at all: the file goes by way of another name.
    std::string step = from + ".renaming";
    if (Platform::FileExists(step) || !Platform::MoveFile(from, step))
        return;
    if (!Platform::MoveFile(step, to))
        Platform::MoveFile(step, from);
}

void TMainForm::DeleteLibraryItemClick(TObject*)
{
    int item = CheckListBox->ItemIndex();
    if (item < 0 || item >= CheckListBox->Count())
        return;
    std::string path = LibraryPath(item);
    if (!Platform::FileExists(path))
        return;
    if (AskYesNo("Delete material library \"" + CheckListBox->Strings(item) + "\"?") != mrYes)
        return;
    DeleteLibraryFile(path);
    RebuildGrids();
    ListLibraries();
    UpdateLibraryChecks();
    FormResize();
}

void TMainForm::DeleteLibraryFile(const std::string& fileName)
{
    if (!Platform::FileExists(fileName))
        return;
    Platform::DeleteFile(fileName);
    for (auto& page : Pages)
        for (int i = 0; i < page->Count(); ++i)
            if (page->Strings(i) == fileName) {
                page->Delete(i);
                break;
            }
}

void TMainForm::SaveLibraryItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library)
        return;
    library->SaveToFile(library->FFileName);
    FormResize();
}

void TMainForm::SaveLibraryAsItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library || !SaveLibAsDialog->Execute())
        return;
    library->SaveToFile(SaveLibAsDialog->FileName);
    ListLibraries();
    UpdateLibraryChecks();
    FormResize();
}

void TMainForm::RevertLibraryItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library)
        return;
    if (AskYesNo("Discard changes to library \"" + library->FName + "\"?") != mrYes)
        return;
    // Read into a library of its own first: a file that cannot be opened now
    // leaves the materials and their changes as they are.
    TLibrary fresh;
    fresh.LoadFromFile(library->FFileName);
    FreeLibraryMaterials(library);
    for (int i = 0; i < fresh.Count(); ++i)
        library->Add(fresh.SetMaterial(i, nullptr));
    library->FModified = false;
    FormResize();
}

void TMainForm::HideLibraryItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library)
        return;
    if (CurrentPage) {
        int index = CurrentPage->IndexOf(library->FFileName);
        if (index >= 0)
            CurrentPage->Delete(index);
    }
    RebuildGrids();
    UpdateLibraryChecks();
}

void TMainForm::SelectFolderItemClick(TObject*)
{
    if (TLibrary* library = ActiveLibrary())
        DirectoryListBox->SetDirectory(ExtractFilePath(library->FFileName));
}
