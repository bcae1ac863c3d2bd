#include "ui/toolkit/FileCtrl.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "ui/toolkit/FileListing.h"

#include <algorithm>
#include <stdexcept>

namespace {
// The full path of a folder as given, relative to the current folder when it
// is not absolute; no trailing backslash except at a drive's root.
std::string NormalFolder(std::string folder)
{
    if (!folder.empty()) {
        char full[MAX_PATH];
        DWORD n = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
        if (n == 0 || n >= sizeof full)
            return std::string();
        folder.assign(full, n);
    }
    std::replace(folder.begin(), folder.end(), '/', '\\');
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    if (folder.size() == 2 && folder[1] == ':')
        folder += '\\';
    return folder;
}

std::vector<std::string> Subfolders(const std::string& folder)
{
    std::vector<std::string> names;
    ListFiles(names, folder, "*", false);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) {
                                   return name == "." || name == ".." ||
                                          !Platform::DirectoryExists(JoinPath(folder, name));
                               }),
                names.end());
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Platform::CompareText(a, b) < 0; });
    return names;
}
}  // namespace

// TDriveComboBox

TDriveComboBox::TDriveComboBox(TComponent* owner) : TComboBox(owner)
{
    Style = csDropDownList;
    char buffer[256] = {};
    GetLogicalDriveStringsA(sizeof buffer, buffer);
    for (const char* p = buffer; *p; p += lstrlenA(p) + 1)
        Add(std::string(1, static_cast<char>(toupper(*p))) + ":");
    OnChange = [this](TObject*) {
        int index = ItemIndex();
        if (index < 0)
            return;
        FDrive = Strings(index)[0];
        if (DirList && (DirList->Directory().empty() || toupper(DirList->Directory()[0]) != FDrive))
            DirList->SetDirectory(std::string(1, FDrive) + ":\\");
    };
}

void TDriveComboBox::SetDrive(char drive)
{
    FDrive = static_cast<char>(toupper(drive));
    for (int i = 0; i < Count(); ++i)
        if (Strings(i)[0] == FDrive)
            SetItemIndex(i);
}

// TDirectoryListBox

void TDirectoryListBox::HandleCreated()
{
    TCustomListBox::HandleCreated();
    Fill();
}

void TDirectoryListBox::SetDirectory(const std::string& folder)
{
    std::string normal = NormalFolder(folder);
    if (normal.empty() || !Platform::DirectoryExists(normal))
        throw std::runtime_error("Folder not found: " + folder);
    bool changed = Platform::CompareText(normal, FDirectory) != 0;
    FDirectory = normal;
    Fill();
    if (DriveCombo)
        DriveCombo->SetDrive(FDirectory[0]);
    if (FFileList)
        FFileList->SetDirectory(FDirectory);
    if (changed && OnChange)
        OnChange(this);
}

void TDirectoryListBox::SetFileList(TFileListBox* fileList)
{
    FFileList = fileList;
    if (FFileList && !FDirectory.empty())
        FFileList->SetDirectory(FDirectory);
}

void TDirectoryListBox::OpenItem(int index)
{
    if (index >= 0 && index < Count())
        SetDirectory(FPaths[index]);
}

void TDirectoryListBox::Fill()
{
    FPaths.clear();
    FLabels.clear();
    if (FDirectory.empty())
        return;
    // The chain of folders from the root, then the subfolders one level deeper.
    std::string path = FDirectory.substr(0, 3);
    FPaths.push_back(path);
    FLabels.push_back(path);
    size_t start = 3;
    int depth = 1;
    while (start < FDirectory.size()) {
        size_t end = FDirectory.find('\\', start);
        std::string name = FDirectory.substr(start, end == std::string::npos ? std::string::npos : end - start);
        path = FDirectory.substr(0, end == std::string::npos ? FDirectory.size() : end);
        FPaths.push_back(path);
        FLabels.push_back(std::string(depth * 2, ' ') + name);
        ++depth;
        start = end == std::string::npos ? FDirectory.size() : end + 1;
    }
    int current = Count() - 1;
    for (const std::string& name : Subfolders(FDirectory)) {
        FPaths.push_back(FDirectory + (FDirectory.back() == '\\' ? "" : "\\") + name);
        FLabels.push_back(std::string(depth * 2, ' ') + name);
    }
    ShowLines(FLabels, current);
}

void TDirectoryListBox::OpenSelectedItem()
{
    OpenItem(static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0)));
}

bool TDirectoryListBox::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_DBLCLK)
        return TCustomListBox::Notification(message, wParam, lParam, result);
    OpenSelectedItem();
    return true;
}

LRESULT TDirectoryListBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = TCustomListBox::WndProc(message, wParam, lParam);
    if (message != WM_GETDLGCODE)
        return result;
    const MSG* key = reinterpret_cast<const MSG*>(lParam);
    if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
        result |= DLGC_WANTMESSAGE;
    return result;
}

void TDirectoryListBox::KeyDown(WORD& key, int shift)
{
    TCustomListBox::KeyDown(key, shift);
    if (key != VK_RETURN)
        return;
    key = 0;
    OpenSelectedItem();
}

void TDirectoryListBox::KeyPress(char& key)
{
    TCustomListBox::KeyPress(key);
    if (key == '\r')
        key = 0;  // the Enter that opened the folder
}

// TFileListBox

void TFileListBox::HandleCreated()
{
    TCustomListBox::HandleCreated();
    ShowLines(FItems, -1);
}

void TFileListBox::SetMask(const std::string& mask)
{
    FMask = mask;
    Update();
}

void TFileListBox::SetDirectory(const std::string& folder)
{
    FDirectory = NormalFolder(folder);
    if (!FDirectory.empty() && Platform::DirectoryExists(FDirectory))
        SetCurrentDirectoryA(FDirectory.c_str());
    Update();
}

void TFileListBox::Update()
{
    FItems = FDirectory.empty() ? std::vector<std::string>() : ListMatchingFiles(FDirectory, FMask);
    ShowLines(FItems, -1);
}
