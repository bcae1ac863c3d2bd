#include "ui/toolkit/SaveDialog.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Forms.h"

#include <commdlg.h>

#include <vector>

namespace {
TSaveDialogHook& DialogHook()
{
    static TSaveDialogHook hook;
    return hook;
}

bool IsAbsolute(const std::string& path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The common dialog's filter: the '|' separated pairs, each part ended by a
// zero and the whole by another.
std::vector<char> SystemFilter(const std::string& filter)
{
    std::vector<char> result(filter.begin(), filter.end());
    for (char& c : result)
        if (c == '|')
            c = '\0';
    result.push_back('\0');
    result.push_back('\0');
    return result;
}
}  // namespace

void TSaveDialog::SetDialogHook(TSaveDialogHook hook)
{
    DialogHook() = std::move(hook);
}

std::string TSaveDialog::OverwriteQuestion(const std::string& fileName)
{
    return fileName + " already exists.\nDo you want to replace it?";
}

std::string TSaveDialog::CaptionText() const
{
    return Title.empty() ? "Save As" : Title;
}

bool TSaveDialog::Execute()
{
    std::string proposal = ExtractFileName(FileName);
    for (;;) {
        std::string typed = proposal;
        if (!AskForName(typed) || typed.empty())
            return false;
        std::string chosen = CompleteName(typed);
        std::string question;
        if (OnOverwriteQuestion)
            question = OnOverwriteQuestion(chosen);
        else if ((Options & ofOverwritePrompt) && Platform::FileExists(chosen))
            question = OverwriteQuestion(chosen);
        if (!question.empty()) {
            int answer = MessageBoxText(GetActiveWindow(), question, CaptionText(), MB_YESNO | MB_ICONWARNING);
            if (answer != mrYes) {
                // As in the system's dialog, No returns to the choice of a name.
                proposal = ExtractFileName(chosen);
                continue;
            }
        }
        FileName = chosen;
        InitialDir = StripTrailingBackslash(ExtractFilePath(chosen));
        return true;
    }
}

bool TSaveDialog::AskForName(std::string& fileName) const
{
    // The dialog holds the whole thread, as every modal wait does.
    TTaskWindowsDisabled disabled;
    if (DialogHook())
        return DialogHook()(*this, fileName);
    return RunSystemDialog(fileName);
}

std::string TSaveDialog::CompleteName(const std::string& typed) const
{
    std::string path = IsAbsolute(typed) ? typed : JoinPath(InitialDir, typed);
    if (!DefaultExt.empty() && ExtractFileName(path).find('.') == std::string::npos)
        path += "." + DefaultExt;
    return path;
}

bool TSaveDialog::RunSystemDialog(std::string& fileName) const
{
    std::vector<char> file(MAX_PATH * 4, '\0');
    fileName.copy(file.data(), file.size() - 1);
    std::vector<char> filter = SystemFilter(Filter);
    std::string title = CaptionText();
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    ofn.lpstrTitle = title.c_str();
    // The overwrite question and the default extension are this dialog's own
    // steps (the same with a hook); the host's current folder stays as it is.
    ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | ((Options & ofHideReadOnly) ? OFN_HIDEREADONLY : 0);
    if (!GetSaveFileNameA(&ofn))
        return false;
    fileName = file.data();
    return true;
}
