// The library files: the libraries list's menu (new, rename, delete) and the
// library commands of the material menu (new, save, save as, revert, hide,
// select the containing folder).
#include "library/LibPage.h"
#include "library/LibraryFile.h"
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
    SaveLibAsDialog->OnOverwriteQuestion = [this](const std::string& fileName) { return OverwriteQuestion(fileName); };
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
    std::string path = ChooseLibraryFile("");
    if (path.empty())
        return "";
    // The file first: when it cannot be written, a loaded library of it keeps
    // its materials and its place.
    TLibrary empty;
    empty.SaveToFile(path);
    if (TLibrary* replaced = Repository->Find(path)) {
        RemoveFromPages(path);
        ReleaseLibrary(replaced);
    }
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
    // The loaded library holds its pixels before its file moves, whatever the move does.
    if (TLibrary* loaded = Repository->Find(oldPath); loaded && !PrepareToChange(loaded))
        return;
    SaveLibAsDialog->InitialDir = StripTrailingBackslash(ExtractFilePath(oldPath));
    SaveLibAsDialog->FileName = oldPath;
    std::string newPath = ChooseLibraryFile(oldPath);
    if (newPath.empty())
        return;
    if (!SameLibraryFile(newPath, oldPath)) {
        // The user has agreed to replace that library: its file, its page
        // items and its loaded copy go before this one takes its name.
        DeleteLibraryFile(newPath);
    } else if (Platform::CompareText(newPath, oldPath) != 0) {
        return;  // the file's short name: it keeps the name it has
    }
    const std::string oldKey = LibraryFileKey(oldPath);
    for (auto& page : Pages)
        for (int i = 0; i < page->Count(); ++i)
            if (page->Key(i) == oldKey)
                page->SetStrings(i, newPath);
    Repository->RenameLibrary(oldPath, newPath);
    MoveLibraryFile(oldPath, newPath);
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
    TLibrary* library = Repository->Find(fileName);
    if (!Platform::FileExists(fileName) && !library)
        return;
    Platform::DeleteFile(fileName);
    // Neither closing nor unloading may bring the file back.
    RemoveFromPages(fileName);
    if (library)
        ReleaseLibrary(library);
}

void TMainForm::SaveLibraryItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library || !MayReplaceFile(library))
        return;
    bool damaged = library->FDamaged;
    library->SaveToFile(library->FFileName);
    if (damaged) {
        ListLibraries();  // the copy of the damaged file beside it
        UpdateLibraryChecks();
    }
    FormResize();
}

void TMainForm::SaveLibraryAsItemClick(TObject*)
{
    TLibrary* library = ActiveLibrary();
    if (!library || !PrepareToChange(library))
        return;
    std::string path = ChooseLibraryFile(library->FFileName);
    if (path.empty())
        return;
    TLibrary* replaced = nullptr;
    if (SameLibraryFile(path, library->FFileName)) {
        if (!MayReplaceFile(library))
            return;
    } else {
        replaced = Repository->Find(path);
    }
    library->SaveToFile(path);
    if (replaced) {
        RemoveFromPages(path);
        ReleaseLibrary(replaced);
    }
    // The page still names the old file, which it shows again as it was
    // saved last; the new file is shown once it is checked.
    RebuildGrids();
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
    // A file that cannot be read now leaves the materials and their changes as they are.
    try {
        ReloadLibrary(library);
    } catch (const std::bad_alloc&) {
        ReportNotLoaded({library->FName});
        return;
    }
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
