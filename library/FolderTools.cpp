#include "library/FolderTools.h"

#include "library/Platform.h"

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
