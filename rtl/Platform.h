// The few file-system and locale calls the portable code needs, with a Win32
// implementation for the product and a POSIX one for native builds. Paths are
// Windows paths; the POSIX side turns '\' into '/' where it touches the disk,
// and drive Z: into the root, as Wine does.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// <windows.h> makes these names macros for its A and W functions; the
// platform calls keep the plain names, so Win32 code calls the A functions.
#undef DeleteFile
#undef MoveFile
#undef ReplaceFile

namespace Platform {

bool FileExists(const std::string& path);       // an existing file, not a folder
bool DirectoryExists(const std::string& path);
// Names (without folder) of the entries matching a "folder\mask" pattern, every
// attribute accepted (folders too), in the order the file system gives them.
std::vector<std::string> ListDirectory(const std::string& pattern);

// One entry of a folder, with what a walk through a folder tree must know.
struct TFolderEntry {
    std::string Name;
    bool File = false;    // a file (for a link: one that leads to a file)
    bool Folder = false;  // a folder (for a link: one that leads to a folder)
    bool Hidden = false;  // Windows: the hidden attribute; POSIX: a name that starts with '.'
    bool System = false;  // Windows: the system attribute
    bool Link = false;    // a reparse point (junction, symbolic link) or a POSIX symbolic link
};
// Every entry of folder but "." and "..", in the order the file system gives
// them; nothing when it cannot be listed.
std::vector<TFolderEntry> ListFolderEntries(const std::string& folder);
// A file name in the form in which the file system tells names apart, so that
// two names have one key exactly when they name the same file of a folder.
std::string FileNameKey(const std::string& name);
// The full path of a path relative to the current folder, "." and ".."
// resolved, in the Windows form ('\' between folders): the form in which the
// module, on this machine, finds the file. On POSIX the module runs under
// Wine, which shows the file system's root as drive Z:, so /home/x.bmp is
// Z:\home\x.bmp; the POSIX calls here take that form too.
std::string FullPath(const std::string& path);
// A path in the form in which this system's own programs write it: on POSIX
// with '/' between folders (a Z: path as the POSIX path it stands for), on
// Windows as given.
std::string NativePath(const std::string& path);
// True when both paths name one existing file (links, letter case and
// relative forms seen through).
bool SameFile(const std::string& a, const std::string& b);
// A path in the form in which the file system tells files apart, whether or
// not the file exists: the full path, and on Windows without regard to letter
// case and with short (8.3) names expanded where they name something.
std::string FilePathKey(const std::string& path);

// What tells one version of a file from another.
struct TFileStamp {
    bool Exists = false;
    int64_t Size = 0;
    int64_t WriteTime = 0;  // the last write, in the platform's own units
    bool operator==(const TFileStamp&) const = default;
};
TFileStamp FileStampOf(const std::string& path);
bool DeleteFile(const std::string& path);
bool MoveFile(const std::string& from, const std::string& to);
// Replaces `target` by `source` in one step (the target never goes missing).
bool ReplaceFile(const std::string& source, const std::string& target);
// stdio files by Windows path; mode as for fopen ("rb", "wb").
std::FILE* OpenFile(const std::string& path, const char* mode);
// fwrite and fclose of a file being written: what reaches the disk goes
// through here (a stream's buffer, about one call per 64 KiB).
size_t WriteToFile(std::FILE* file, const void* bytes, size_t count);
// Closes the file also when it fails; false when the last bytes may be lost.
bool CloseFile(std::FILE* file);
// A file that must not be written (read-only on Windows, no write permission elsewhere).
bool IsReadOnlyFile(const std::string& path);
// The hidden and system attributes of a file (Windows; 0 elsewhere), and giving them back.
uint32_t HiddenAndSystemAttributes(const std::string& path);
void AddAttributes(const std::string& path, uint32_t attributes);
// Flushes the C library's buffer and then the system's cache to the disk.
bool FlushFile(std::FILE* file);
// Size of an open file in bytes, -1 when it cannot be told.
int64_t FileSize(std::FILE* file);
// fseek with 64-bit offsets; origin as for fseek.
bool SeekFile(std::FILE* file, int64_t offset, int origin);
// Full path of the running program's executable (not of this module).
std::string ExecutablePath();
// The user locale's case-insensitive comparison: <0, 0 or >0.
int CompareText(const std::string& a, const std::string& b);
// The text with every letter in lower case, character by character in the
// 8-bit character set of the module's texts (Windows: the ANSI code page;
// elsewhere Windows-1252, the set of trueSpace's western users).
std::string LowerCase(std::string text);

// The calls by which a file being saved reaches the disk. A fault installed
// with SetFileFault is asked before each of them and makes it fail when it
// answers true (creating gives no file, writing writes nothing, flushing does
// not flush, closing closes but reports a failure, replacing moves nothing),
// so that tests can fail any one step of a save. Nothing in the module
// installs one: then every call goes straight to the system.
enum class TFileCall { Create, Write, Flush, Close, Replace };
using TFileFault = std::function<bool(TFileCall call)>;
void SetFileFault(TFileFault fault);
// For the implementations above: whether the installed fault fails this call.
bool FileCallFails(TFileCall call);

#ifdef _WIN32
// For code that includes <windows.h> after this header: there the calls above
// read Platform::DeleteFileA and so on, which lead back to the plain names.
inline bool DeleteFileA(const std::string& path) { return DeleteFile(path); }
inline bool MoveFileA(const std::string& from, const std::string& to) { return MoveFile(from, to); }
inline bool ReplaceFileA(const std::string& source, const std::string& target) { return ReplaceFile(source, target); }
#endif

}  // namespace Platform
