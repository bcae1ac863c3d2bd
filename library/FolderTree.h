// Folder trees walked the way the missing image search looks through them: a
// folder's own files first, then each subfolder to its full depth, one after
// the other in the order the file system gives them. Hidden and system
// folders are skipped and links (junctions, symbolic links) are not followed,
// so a link back into the tree cannot make a walk endless.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtl/Platform.h"

// Called for each folder of the walk (ending in one backslash) with its
// entries, also when it cannot be listed (then with none); true ends the walk.
using TFolderVisit =
    std::function<bool(const std::string& folder, const std::vector<Platform::TFolderEntry>& entries)>;
// Walks the tree below folder; true when a visit ended the walk.
bool WalkFolderTree(const std::string& folder, const TFolderVisit& visit);

// Found := the path of the first file named fileName in the walk from folder,
// the folder as given followed by the name as asked; empty when there is none.
void SearchFolderTree(const std::string& fileName, const std::string& folder, std::string& found);

// The files of one folder tree, walked once, each name with the folder where
// SearchFolderTree finds it: many names looked up for the price of one walk.
class TFolderTreeIndex {
public:
    explicit TFolderTreeIndex(const std::string& folder);

    // What SearchFolderTree(fileName, folder, found) gave at the time of the walk.
    bool Find(const std::string& fileName, std::string& found) const;

private:
    std::vector<std::string> FFolders;                   // in walk order
    std::unordered_map<std::string, size_t> FFirstFolder;  // FileNameKey -> first folder holding it
};
