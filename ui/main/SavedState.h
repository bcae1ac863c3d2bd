// The main window's state file "Quillmere.bin": all pages, the folders of the
// missing image search and the recent library folders.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "library/LibPage.h"

class TStream;

// Search roots longer than this are stored cut to their first 255 characters.
constexpr size_t MaxSearchRootLength = 255;

struct TSavedState {
    std::vector<std::unique_ptr<TLibPage>> Pages;  // in tab order
    std::vector<std::string> SearchRoots;          // each ending with a backslash
    std::vector<std::string> RecentFolders;
};

// "Quillmere.bin" in the host program's folder.
std::string StateFilePath();

// Reads the state file; a missing file gives an empty state.
TSavedState LoadStateFile(const std::string& path);

// The contents of a state file. Damage ends the reading silently and keeps
// what came before it (a page whose record is damaged is dropped).
TSavedState ReadState(TStream& stream);

// The contents of a state file, as SaveStateFile writes them.
void WriteState(TStream& stream, const std::vector<std::unique_ptr<TLibPage>>& pages,
                const std::vector<std::string>& searchRoots, const std::vector<std::string>& recentFolders);
void WriteState(TStream& stream, const TSavedState& state);

// Replaces the state file in one step through a temporary file beside it. When
// the file cannot be created or replaced (a missing folder, a file held open
// by another program) nothing is saved and nothing is raised; a failure while
// writing is raised. Either way the old file stays as it was.
void SaveStateFile(const std::string& path, const std::vector<std::unique_ptr<TLibPage>>& pages,
                   const std::vector<std::string>& searchRoots, const std::vector<std::string>& recentFolders);
void SaveStateFile(const std::string& path, const TSavedState& state);
