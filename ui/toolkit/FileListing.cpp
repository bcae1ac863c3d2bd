#include "ui/toolkit/FileListing.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

#include <algorithm>

std::vector<std::string> SplitMask(const std::string& mask)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    while (start <= mask.size()) {
        size_t end = std::min(mask.find(';', start), mask.size());
        std::string pattern = mask.substr(start, end - start);
        size_t first = pattern.find_first_not_of(' ');
        if (first != std::string::npos)
            patterns.push_back(pattern.substr(first, pattern.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return patterns;
}

std::vector<std::string> ListMatchingFiles(const std::string& folder, const std::string& mask)
{
    std::vector<std::string> names;
    for (const std::string& pattern : SplitMask(mask))
        ListFiles(names, folder, pattern, false);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) { return !Platform::FileExists(JoinPath(folder, name)); }),
                names.end());
    // Names equal but for letter case stay apart (a POSIX folder can hold
    // both); only the same name found by two patterns is dropped.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int order = Platform::CompareText(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
