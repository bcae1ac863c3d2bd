#include "ui/toolkit/FileCtrl.h"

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

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> Subfolders(const std::string& folder)
{
    std::vector<std::string> names;
    std::string pattern = folder + (folder.back() == '\\' ? "*" : "\\*");
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = data.cFileName;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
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

void TDirectoryListBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WinClassName = "LISTBOX";
    params.Style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDirectoryListBox::HandleCreated()
{
    SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, ItemHeight);
    Fill();
}

void TDirectoryListBox::SetDirectory(const std::string& folder)
{
    std::string normal = NormalFolder(folder);
    if (normal.empty() || !IsFolder(normal))
        throw std::runtime_error("Folder not found: " + folder);
    bool changed = lstrcmpiA(normal.c_str(), FDirectory.c_str()) != 0;
    FDirectory = normal;
    Fill();
    if (DriveCombo)
        DriveCombo->SetDrive(FDirectory[0]);
    if (changed && OnChange)
        OnChange(this);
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
    if (!HandleAllocated())
        return;
    SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    for (const std::string& label : FLabels)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    SendMessageA(Handle(), LB_SETCURSEL, current, 0);
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

bool TDirectoryListBox::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT&)
{
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_DBLCLK)
        return false;
    OpenItem(static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0)));
    return true;
}
