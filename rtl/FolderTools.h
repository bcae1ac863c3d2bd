// The host program's folder and the path functions every unit builds names with.
#pragma once
#include <string>
#include <vector>

// Folder of the running program's executable, with a trailing backslash, at
// most 255 characters. Set once at start-up; tests may point it elsewhere.
extern std::string ExeFolder;
void InitExeFolder();

// Everything up to and including the last '\', '/' or ':' ('/' too: Windows
// accepts both separators).
std::string ExtractFilePath(const std::string& path);
// What follows the last '\', '/' or ':'.
std::string ExtractFileName(const std::string& path);

// Path without one final backslash, if it has one.
std::string StripTrailingBackslash(const std::string& path);
// File name without an extension of at most three characters (and its dot).
std::string StripExtension(const std::string& fileName);
// Folder and name with exactly one backslash at the seam; an empty name adds
// nothing, so the result is the folder without its trailing backslash.
std::string JoinPath(const std::string& folder, const std::string& name);

// Appends the entries of folder matching mask (folders too), bare or joined
// with folder, in the order the file system gives them. A missing folder adds
// nothing.
void ListFiles(std::vector<std::string>& strings, const std::string& folder, const std::string& mask,
               bool withFolder);
// The same for any string list with Add(const std::string&).
template <class TStrings>
void ListFiles(TStrings& strings, const std::string& folder, const std::string& mask, bool withFolder)
{
    std::vector<std::string> names;
    ListFiles(names, folder, mask, withFolder);
    for (const std::string& name : names)
        strings.Add(name);
}
