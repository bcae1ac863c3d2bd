#include "ui/audition/MaskedFileList.h"

#include "library/FolderTools.h"
#include "library/Platform.h"

#include <algorithm>

namespace {

std::vector<std::string> SplitPatterns(const std::string& mask)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= mask.size()) {
        size_t end = mask.find(';', start);
        if (end == std::string::npos)
            end = mask.size();
        if (end > start)
            patterns.push_back(mask.substr(start, end - start));
        start = end + 1;
    }
    return patterns;
}

}  // namespace

std::vector<std::string> ListMaskedFiles(const std::string& folder, const std::string& mask)
{
    std::vector<std::string> names;
    for (const std::string& pattern : SplitPatterns(mask))
        ListFiles(names, folder, pattern, false);
    std::erase_if(names, [&](const std::string& name) { return !Platform::FileExists(JoinPath(folder, name)); });
    // Two patterns may match one file; equal names end up next to each other.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = Platform::CompareText(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
