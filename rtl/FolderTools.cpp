#include "rtl/FolderTools.h"

#include "rtl/Platform.h"

std::string ExeFolder;

namespace {
size_t FolderEnd(const std::string& path)
{
    size_t p = path.find_last_of("\\/:");
    return p == std::string::npos ? 0 : p + 1;
}
}  // namespace

std::string ExtractFilePath(const std::string& path)
{
    return path.substr(0, FolderEnd(path));
}

std::string ExtractFileName(const std::string& path)
{
    return path.substr(FolderEnd(path));
}

void InitExeFolder()
{
    ExeFolder = ExtractFilePath(Platform::ExecutablePath()).substr(0, 255);
}

std::string StripTrailingBackslash(const std::string& path)
{
    if (!path.empty() && path.back() == '\\')
        return path.substr(0, path.size() - 1);
    return path;
}

std::string StripExtension(const std::string& fileName)
{
    size_t n = fileName.size();
    for (size_t back = 0; back < 4 && back < n; ++back)
        if (fileName[n - 1 - back] == '.')
            return fileName.substr(0, n - 1 - back);
    return fileName;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    std::string result = StripTrailingBackslash(folder);
    if (name.empty())
        return result;
    if (name.front() != '\\')
        result += '\\';
    return result + name;
}

void ListFiles(std::vector<std::string>& strings, const std::string& folder, const std::string& mask,
               bool withFolder)
{
    for (const std::string& name : Platform::ListDirectory(JoinPath(folder, mask)))
        strings.push_back(withFolder ? JoinPath(folder, name) : name);
}
