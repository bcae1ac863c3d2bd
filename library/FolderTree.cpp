#include "library/FolderTree.h"

#include <algorithm>

namespace {
std::string WithBackslash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '\\' ? folder : folder + '\\';
}
}  // namespace

bool WalkFolderTree(const std::string& folder, const TFolderVisit& visit)
{
    // Depth first without recursion: a folder's subfolders go onto the stack
    // last one first, so the first is walked next, to its full depth.
    std::vector<std::string> pending{WithBackslash(folder)};
    while (!pending.empty()) {
        std::string current = std::move(pending.back());
        pending.pop_back();
        std::vector<Platform::TFolderEntry> entries = Platform::ListFolderEntries(current);
        if (visit(current, entries))
            return true;
        size_t first = pending.size();
        for (const Platform::TFolderEntry& entry : entries)
            if (entry.Folder && !entry.Hidden && !entry.System && !entry.Link)
                pending.push_back(current + entry.Name + '\\');
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }
    return false;
}

void SearchFolderTree(const std::string& fileName, const std::string& folder, std::string& found)
{
    found.clear();
    const std::string key = Platform::FileNameKey(fileName);
    // A short alias (LONGNA~1.BMP) is in no listing, and a folder that cannot
    // be listed may still hold the file: only then is the file system asked.
    const bool mayBeAlias = fileName.find('~') != std::string::npos;
    WalkFolderTree(folder, [&](const std::string& current, const std::vector<Platform::TFolderEntry>& entries) {
        bool listed = std::any_of(entries.begin(), entries.end(), [&](const Platform::TFolderEntry& entry) {
            return entry.File && Platform::FileNameKey(entry.Name) == key;
        });
        if (!listed && !((mayBeAlias || entries.empty()) && Platform::FileExists(current + fileName)))
            return false;
        found = current + fileName;
        return true;
    });
}

TFolderTreeIndex::TFolderTreeIndex(const std::string& folder)
{
    WalkFolderTree(folder, [&](const std::string& current, const std::vector<Platform::TFolderEntry>& entries) {
        FFolders.push_back(current);
        for (const Platform::TFolderEntry& entry : entries)
            if (entry.File)
                FFirstFolder.emplace(Platform::FileNameKey(entry.Name), FFolders.size() - 1);
        return false;
    });
}

bool TFolderTreeIndex::Find(const std::string& fileName, std::string& found) const
{
    auto it = FFirstFolder.find(Platform::FileNameKey(fileName));
    if (it == FFirstFolder.end()) {
        found.clear();
        return false;
    }
    found = FFolders[it->second] + fileName;
    return true;
}
