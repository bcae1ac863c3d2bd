// The drive chooser and the folder list linked to it.
#pragma once
#include "ui/toolkit/StdCtrls.h"

#include <string>
#include <vector>

class TDirectoryListBox;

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
// a double click opens a folder.
class TDirectoryListBox : public TWinControl {
public:
    explicit TDirectoryListBox(TComponent* owner) : TWinControl(owner) {}
    int ItemHeight = 16;
    TDriveComboBox* DriveCombo = nullptr;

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
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Fill();
    std::string FDirectory;
    std::vector<std::string> FPaths;
    std::vector<std::string> FLabels;
};
