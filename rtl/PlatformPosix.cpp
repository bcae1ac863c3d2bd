#include "rtl/Platform.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace Platform {

namespace {
// Wine's drive Z: is the root of the file system.
bool OnDriveZ(const std::string& path)
{
    return path.size() >= 3 && (path[0] == 'Z' || path[0] == 'z') && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

std::string Native(std::string path)
{
    if (OnDriveZ(path))
        path.erase(0, 2);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}
}  // namespace

bool FileExists(const std::string& path)
{
    struct stat s;
    return stat(Native(path).c_str(), &s) == 0 && !S_ISDIR(s.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat s;
    return stat(Native(path).c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

std::vector<std::string> ListDirectory(const std::string& pattern)
{
    std::string native = Native(pattern);
    size_t slash = native.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : native.substr(0, slash);
    std::string mask = slash == std::string::npos ? native : native.substr(slash + 1);
    if (mask == "*.*")
        mask = "*";  // on Windows it matches names without a dot as well
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return names;
    // Windows matches masks without regard to letter case.
    while (dirent* entry = readdir(dir))
        if (fnmatch(mask.c_str(), entry->d_name, FNM_CASEFOLD) == 0)
            names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

namespace {
// What an entry is, from the listing's own type where it tells, otherwise from
// the entry itself; a link is classed by what it leads to.
void Classify(const std::string& folder, unsigned char type, TFolderEntry& entry)
{
    if (type == DT_REG || type == DT_DIR) {
        entry.Folder = type == DT_DIR;
        entry.File = !entry.Folder;
        return;
    }
    const std::string path = folder + entry.Name;
    struct stat s;
    if (type == DT_UNKNOWN) {
        if (lstat(path.c_str(), &s) != 0)
            return;
        type = S_ISLNK(s.st_mode) ? DT_LNK : S_ISDIR(s.st_mode) ? DT_DIR : DT_REG;
    }
    if (type == DT_LNK) {
        entry.Link = true;
        if (stat(path.c_str(), &s) != 0)
            return;  // a link that leads nowhere is neither
        type = S_ISDIR(s.st_mode) ? DT_DIR : DT_REG;
    }
    entry.Folder = type == DT_DIR;
    entry.File = !entry.Folder;
}
}  // namespace

std::vector<TFolderEntry> ListFolderEntries(const std::string& folder)
{
    std::vector<TFolderEntry> entries;
    std::string native = Native(folder);
    if (native.empty())
        native = ".";
    if (native.back() != '/')
        native += '/';
    DIR* dir = opendir(native.c_str());
    if (!dir)
        return entries;
    while (dirent* d = readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        TFolderEntry entry;
        entry.Name = std::move(name);
        entry.Hidden = entry.Name[0] == '.';
        Classify(native, d->d_type, entry);
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    return entries;
}

std::string FileNameKey(const std::string& name)
{
    return name;  // POSIX file systems tell letter cases apart
}

std::string FullPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(Native(path), error).lexically_normal();
    if (error)
        return path;
    std::string result = "Z:" + full.string();
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

std::string NativePath(const std::string& path)
{
    return Native(path);
}

std::string FilePathKey(const std::string& path)
{
    return FullPath(path);  // letter case tells files apart here
}

TFileStamp FileStampOf(const std::string& path)
{
    struct stat s;
    TFileStamp stamp;
    if (stat(Native(path).c_str(), &s) != 0 || S_ISDIR(s.st_mode))
        return stamp;
    stamp.Exists = true;
    stamp.Size = static_cast<int64_t>(s.st_size);
    stamp.WriteTime = static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
    return stamp;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(Native(a).c_str(), &sa) == 0 && stat(Native(b).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool DeleteFile(const std::string& path)
{
    return unlink(Native(path).c_str()) == 0;
}

bool MoveFile(const std::string& from, const std::string& to)
{
    // MoveFile does not replace an existing target.
    if (access(Native(to).c_str(), F_OK) == 0 && Native(from) != Native(to))
        return false;
    return std::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

bool ReplaceFile(const std::string& source, const std::string& target)
{
    if (FileCallFails(TFileCall::Replace))
        return false;
    return std::rename(Native(source).c_str(), Native(target).c_str()) == 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode)
{
    if (mode[0] != 'r' && FileCallFails(TFileCall::Create))
        return nullptr;
    std::FILE* file = std::fopen(Native(path).c_str(), mode);
    if (!file)
        return nullptr;
    // fopen opens folders too; reading one fails only later.
    struct stat s;
    if (fstat(fileno(file), &s) != 0 || S_ISDIR(s.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat s;
    return stat(Native(path).c_str(), &s) == 0 && !S_ISDIR(s.st_mode) && !(s.st_mode & S_IWUSR);
}

uint32_t HiddenAndSystemAttributes(const std::string&)
{
    return 0;
}

void AddAttributes(const std::string&, uint32_t) {}

bool FlushFile(std::FILE* file)
{
    if (FileCallFails(TFileCall::Flush))
        return false;
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

int64_t FileSize(std::FILE* file)
{
    struct stat s;
    return fstat(fileno(file), &s) == 0 ? static_cast<int64_t>(s.st_size) : -1;
}

bool SeekFile(std::FILE* file, int64_t offset, int origin)
{
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
}

std::string ExecutablePath()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

int CompareText(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str());
}

std::string LowerCase(std::string text)
{
    for (char& c : text) {
        auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            u += 0x20;  // ASCII and Latin-1 letters; 0xD7 is the multiplication sign
        else if (u == 0x8A || u == 0x8C || u == 0x8E)
            u += 0x10;  // Windows-1252's S and Z with caron and OE
        else if (u == 0x9F)
            u = 0xFF;  // Y with diaeresis
        c = static_cast<char>(u);
    }
    return text;
}

}  // namespace Platform
