// The loaded libraries against their files: a file taken by one library from
// another, files that other programs change, and libraries that memory does
// not suffice for.
#include "rtl/FolderTools.h"
#include "library/LibPage.h"
#include "library/LibraryFile.h"
#include "rtl/Platform.h"
#include "library/Repository.h"
#include "plugin/TsxPlug.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace {
bool HoldsMaterial(const TLibrary* library, const TTfLibMaterial* material)
{
    for (int i = 0; material && i < library->Count(); ++i)
        if (library->Items(i) == material)
            return true;
    return false;
}
}  // namespace

std::string TMainForm::ChooseLibraryFile(const std::string& takerFile)
{
    FDialogTaker = takerFile;
    bool chosen = SaveLibAsDialog->Execute();
    return chosen ? SaveLibAsDialog->FileName : "";
}

std::string TMainForm::OverwriteQuestion(const std::string& fileName) const
{
    std::string question;
    if (Platform::FileExists(fileName))
        question = fileName + " already exists.\n";
    TLibrary* holder = Repository->Find(fileName);
    bool other = holder && (FDialogTaker.empty() || !SameLibraryFile(fileName, FDialogTaker));
    if (other && holder->FModified)
        question += "Library \"" + holder->FName + "\" has unsaved changes, which will be lost.\n";
    return question.empty() ? "" : question + "Do you want to replace it?";
}

void TMainForm::ReleaseLibrary(TLibrary* library)
{
    for (size_t i = Grids.size(); i-- > 0;)
        if (Grids[i]->FLibrary == library)
            FreeGrid(i);
    if (HoldsMaterial(library, ActiveMaterial))
        ActiveMaterial = nullptr;
    Repository->Remove(library);
}

void TMainForm::RemoveFromPages(const std::string& fileName)
{
    for (auto& page : Pages)
        page->DeleteAll(fileName);
}

bool TMainForm::MayReplaceFile(TLibrary* library)
{
    return library->FileState() != TFileState::Changed ||
           AskYesNo("The library file \"" + library->FFileName +
                    "\" was changed by another program since it was loaded. Replace it with the materials shown "
                    "here?") == mrYes;
}

void TMainForm::ReloadLibrary(TLibrary* library)
{
    bool active = HoldsMaterial(library, ActiveMaterial);
    library->Reload();
    if (active)
        ActiveMaterial = nullptr;
}

int TMainForm::ReloadChangedLibraries(std::vector<std::string>& notLoaded)
{
    if (!CurrentPage)
        return 0;
    // The others are looked at when their page is shown.
    std::unordered_set<std::string> shown;
    for (int i = 0; i < CurrentPage->Count(); ++i)
        shown.insert(CurrentPage->Key(i));
    int reloaded = 0;
    for (int i = Repository->Count() - 1; i >= 0; --i) {
        TLibrary* library = Repository->Items(i);
        if (library->FModified || !shown.count(library->FileKey()) || library->FileState() != TFileState::Changed)
            continue;
        try {
            ReloadLibrary(library);
            ++reloaded;
        } catch (const std::bad_alloc&) {
            // Not loaded rather than shown out of date; its page items stay,
            // and the next rebuild tries again.
            notLoaded.push_back(library->FName);
            ReleaseLibrary(library);
        } catch (const std::exception&) {
            // Held open by the other program, say: read at the next chance.
        }
    }
    return reloaded;
}

void TMainForm::ReportNotLoaded(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (names.empty())
        return;
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + "\"" + names[i] + "\"";
    ShowException(std::runtime_error("Not enough memory to load " +
                                     std::string(names.size() == 1 ? "library " : "libraries ") + list + "."));
}

bool TMainForm::PrepareToChange(TLibrary* library)
{
    try {
        if (library->HoldThumbnails())
            return true;
    } catch (const std::bad_alloc&) {
        ShowException(std::runtime_error("Not enough memory to read the thumbnails of library \"" + library->FName +
                                         "\"."));
        return false;
    }
    FileChangedUnderCommand(library);
    return false;
}

void TMainForm::FileChangedUnderCommand(TLibrary* library)
{
    const std::string path = library->FFileName;
    std::vector<std::string> notLoaded;
    bool reloaded = false;
    if (!library->FModified) {
        try {
            ReloadLibrary(library);
            reloaded = true;
        } catch (const std::bad_alloc&) {
            notLoaded.push_back(library->FName);
            ReleaseLibrary(library);
        } catch (const std::exception&) {
            // Gone or held open: read again once it can be.
        }
    }
    FormResize();
    ShowMessage("The library file \"" + path + "\" was changed by another program since it was loaded." +
                (reloaded ? " It has been read again; the command was not carried out."
                          : " The command was not carried out."));
    ReportNotLoaded(notLoaded);
}

void TMainForm::PostFileCheck()
{
    // Activation also comes in the middle of a command, when a message box
    // that it showed goes away; the check waits for the command to end.
    if (FFileCheckPosted)
        return;
    FFileCheckPosted = PostMessageA(Handle(), CM_CHECKFILES, 0, 0) != 0;
}

void TMainForm::CheckChangedFiles()
{
    FFileCheckPosted = false;
    // A modal wait disables the window; its end activates the window again.
    if ((TsxPlug && TsxPlug->FUnloading) || MainForm != this || !IsWindowEnabled(Handle()))
        return;
    std::vector<std::string> notLoaded;
    if (ReloadChangedLibraries(notLoaded) > 0 || !notLoaded.empty())
        FormResize();
    ReportNotLoaded(notLoaded);
}
