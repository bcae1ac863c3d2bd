#include <windows.h>

#include <io.h>

#include <array>

#include "rtl/Platform.h"

namespace Platform {

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListDirectory(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(data.cFileName);
    while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

std::vector<TFolderEntry> ListFolderEntries(const std::string& folder)
{
    std::vector<TFolderEntry> entries;
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/' && pattern.back() != ':')
        pattern += '\\';
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((pattern + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        DWORD a = data.dwFileAttributes;
        TFolderEntry entry;
        entry.Name = name;
        entry.Folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.File = !entry.Folder;
        entry.Hidden = (a & FILE_ATTRIBUTE_HIDDEN) != 0;
        entry.System = (a & FILE_ATTRIBUTE_SYSTEM) != 0;
        entry.Link = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return entries;
}

std::string FileNameKey(const std::string& name)
{
    // Windows ignores letter case and drops trailing dots and spaces of a
    // path's last part.
    std::string key = name;
    while (!key.empty() && (key.back() == '.' || key.back() == ' '))
        key.pop_back();
    if (!key.empty())
        CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH + 1];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return n > 0 && n < sizeof full ? std::string(full, n) : path;
}

std::string NativePath(const std::string& path)
{
    return path;
}

namespace {
// The path with its short names expanded, as far as its folders exist: a
// file not made yet keeps its own name after its expanded folder.
std::string LongPath(const std::string& full)
{
    std::string head = full, tail;
    for (;;) {
        char expanded[MAX_PATH * 2];
        DWORD n = GetLongPathNameA(head.c_str(), expanded, sizeof expanded);
        if (n > 0 && n < sizeof expanded)
            return std::string(expanded, n) + tail;
        size_t cut = head.find_last_of('\\');
        if (cut == std::string::npos || cut + 1 == head.size() || cut < 3)
            return full;
        tail = head.substr(cut) + tail;
        head.resize(cut);
    }
}
}  // namespace

std::string FilePathKey(const std::string& path)
{
    std::string full = FullPath(path);
    // Only a short name that the system made holds a '~': other paths need
    // not ask the file system.
    if (full.find('~') != std::string::npos)
        full = LongPath(full);
    return FileNameKey(full);
}

TFileStamp FileStampOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    TFileStamp stamp;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return stamp;
    stamp.Exists = true;
    stamp.Size = static_cast<int64_t>((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    stamp.WriteTime = static_cast<int64_t>((uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                           data.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

namespace {
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
{
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return ok;
}
}  // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return FileIdentity(a, ia) && FileIdentity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

bool DeleteFile(const std::string& path)
{
    return ::DeleteFileA(path.c_str()) != 0;
}

bool MoveFile(const std::string& from, const std::string& to)
{
    return ::MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool ReplaceFile(const std::string& source, const std::string& target)
{
    if (FileCallFails(TFileCall::Replace))
        return false;
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode)
{
    if (mode[0] != 'r' && FileCallFails(TFileCall::Create))
        return nullptr;
    return std::fopen(path.c_str(), mode);
}

bool IsReadOnlyFile(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
}

uint32_t HiddenAndSystemAttributes(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
}

void AddAttributes(const std::string& path, uint32_t attributes)
{
    DWORD current = GetFileAttributesA(path.c_str());
    if (current != INVALID_FILE_ATTRIBUTES && attributes)
        SetFileAttributesA(path.c_str(), current | attributes);
}

bool FlushFile(std::FILE* file)
{
    if (FileCallFails(TFileCall::Flush))
        return false;
    // _commit is FlushFileBuffers on the file's handle.
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

int64_t FileSize(std::FILE* file)
{
    return _filelengthi64(_fileno(file));
}

bool SeekFile(std::FILE* file, int64_t offset, int origin)
{
    return _fseeki64(file, offset, origin) == 0;
}

std::string ExecutablePath()
{
    char path[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n);
}

int CompareText(const std::string& a, const std::string& b)
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) - CSTR_EQUAL;
}

std::string LowerCase(std::string text)
{
    // The code page's own mapping, one byte at a time: a table made once
    // serves every later text (a search folds thousands of names).
    static const auto lower = [] {
        std::array<char, 256> table;
        for (int c = 0; c < 256; ++c)
            table[c] = static_cast<char>(c);
        CharLowerBuffA(table.data() + 1, 255);
        return table;
    }();
    for (char& c : text)
        c = lower[static_cast<unsigned char>(c)];
    return text;
}

}  // namespace Platform
