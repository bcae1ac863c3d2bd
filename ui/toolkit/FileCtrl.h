// The drive chooser, the folder list linked to it and the file list the
// folder list drives.
#pragma once
#include "ui/toolkit/StdCtrls.h"

#include <string>
#include <vector>

class TDirectoryListBox;
class TFileListBox;

class TDriveComboBox : public TComboBox {
public:
    explicit TDriveComboBox(TComponent* owner);
    TDirectoryListBox* DirList = nullptr;
    char Drive() const { return FDrive; }
    // Shows a drive without moving the folder list.
    void SetDrive(char drive);

private:
    char FDrive = 0;
};

// The folders from the root down to the current one, then its subfolders;
// a double click or Enter opens a folder (Enter does not reach the default
// button of a dialog from here).
class TDirectoryListBox : public TCustomListBox {
public:
    explicit TDirectoryListBox(TComponent* owner) : TCustomListBox(owner) {}
    TDriveComboBox* DriveCombo = nullptr;
    // The file list that follows this list's folder; it moves there at once.
    void SetFileList(TFileListBox* fileList);

    // No trailing backslash except at a drive's root ("C:\").
    const std::string& Directory() const { return FDirectory; }
    // Moves to a folder, taking its full path (a relative one counts from the
    // current folder); throws when it does not exist. Raises OnChange when the
    // folder is another one.
    void SetDirectory(const std::string& folder);
    int Count() const { return static_cast<int>(FPaths.size()); }
    const std::string& ItemPath(int index) const { return FPaths.at(index); }
    // Opens the folder of an item, as a double click does.
    void OpenItem(int index);
    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void KeyDown(WORD& key, int shift) override;
    void KeyPress(char& key) override;

private:
    void OpenSelectedItem();
    void Fill();
    TFileListBox* FFileList = nullptr;
    std::string FDirectory;
    std::vector<std::string> FPaths;
    std::vector<std::string> FLabels;
};

// The files of one folder that match a mask of patterns separated by ";",
// sorted without regard to letter case; folders are not listed. It lists
// without a window too (a hidden list serves as a file picker).
class TFileListBox : public TCustomListBox {
public:
    explicit TFileListBox(TComponent* owner) : TCustomListBox(owner) { ItemHeight = 13; }

    const std::string& Mask() const { return FMask; }
    void SetMask(const std::string& mask);
    const std::string& Directory() const { return FDirectory; }
    // Lists the folder and makes it the process's current folder, as the
    // class library's list does. A folder that does not exist lists nothing
    // and leaves the current folder as it was.
    void SetDirectory(const std::string& folder);
    // Lists the folder again (files come and go).
    void Update();
    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const { return FItems.at(index); }

protected:
    void HandleCreated() override;

private:
    std::string FMask = "*.*";
    std::string FDirectory;
    std::vector<std::string> FItems;
};
