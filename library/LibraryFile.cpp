#include "library/LibraryFile.h"

#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

namespace {
// The path without the extension of its file name (".mlb"), and that extension.
void SplitExtension(const std::string& path, std::string& stem, std::string& extension)
{
    size_t nameStart = path.size() - ExtractFileName(path).size();
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = path.size();
    stem = path.substr(0, dot);
    extension = path.substr(dot);
}

bool Taken(const std::string& path)
{
    return Platform::FileExists(path) || Platform::DirectoryExists(path);
}
}  // namespace

std::string LibraryFileKey(const std::string& path)
{
    return Platform::FilePathKey(path);
}

bool SameLibraryFile(const std::string& a, const std::string& b)
{
    return LibraryFileKey(a) == LibraryFileKey(b);
}

std::string FreeFileName(const std::string& path)
{
    if (!Taken(path))
        return path;
    std::string stem, extension;
    SplitExtension(path, stem, extension);
    for (int serial = 2;; ++serial) {
        std::string candidate = stem + " (" + std::to_string(serial) + ")" + extension;
        if (!Taken(candidate))
            return candidate;
    }
}

std::string DamagedCopyName(const std::string& path)
{
    std::string stem, extension;
    SplitExtension(path, stem, extension);
    return FreeFileName(stem + " (damaged)" + extension);
}
