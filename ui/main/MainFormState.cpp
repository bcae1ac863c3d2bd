// Mapping between the window and its state file.
#include "library/LibPage.h"
#include "ui/main/MainForm.h"
#include "ui/main/SavedState.h"

void TMainForm::LoadState()
{
    TSavedState state = LoadStateFile(StateFilePath());
    for (auto& page : state.Pages) {
        // Written by a version that told spellings of one file apart.
        page->DeleteDuplicates();
        CurrentPage = page.get();
        AddPage(std::move(page));
    }
    SearchRoots = std::move(state.SearchRoots);
    RecentFolders = std::move(state.RecentFolders);
    for (const std::string& folder : RecentFolders)
        FolderCombo->Add(folder);
}

void TMainForm::SaveState()
{
    SaveStateFile(StateFilePath(), Pages, SearchRoots, RecentFolders);
}
