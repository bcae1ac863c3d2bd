// The search for image files that no fixed place holds: first the folders
// where earlier searches found files, then, if the user wants, a folder tree
// the user chooses; the folder where the file turns up is remembered.
#include "library/FolderTree.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "ui/main/BrowseForm.h"
#include "ui/main/MainForm.h"
#include "ui/toolkit/Dialogs.h"

namespace {
std::string WithOneBackslash(const std::string& folder)
{
    return StripTrailingBackslash(folder) + "\\";
}
}  // namespace

bool TMainForm::LocateMissingFile(std::string& fileName)
{
    const std::string given = fileName;
    const std::string name = ExtractFileName(fileName);
    for (const std::string& root : SearchRoots) {
        fileName = root + name;
        if (Platform::FileExists(fileName))
            return true;
    }
    if (AskYesNo("Cannot locate the file: \"" + given + "\".\r\rDo you want Quillmere to search for this file?") !=
        mrYes)
        return false;
    std::string found;
    for (;;) {
        if (!BrowseForm)
            BrowseForm = new TBrowseForm(Application);
        BrowseForm->FileMask = name;
        BrowseForm->DialogCaption = "Select start folder for search (" + name + ")";
        if (BrowseForm->ShowModal() != mrOk)
            return false;
        const std::string start = WithOneBackslash(BrowseForm->SelectedFolder);
        {
            THourglass wait;
            SearchFolderTree(name, start, found);
        }
        fileName = found;
        if (!found.empty())
            break;
        if (AskYesNo("Could not find the file: \"" + name + "\".\r\rTry a new search?") != mrYes)
            return false;
    }
    SearchRoots.push_back(WithOneBackslash(ExtractFilePath(found)));
    return true;
}
