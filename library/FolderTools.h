// The host program's folder and the path functions every unit builds names with.
#pragma once
#include <string>

// Folder of the running program's executable, with a trailing backslash, at
// most 255 characters. Set once at start-up; tests may point it elsewhere.
extern std::string ExeFolder;
void InitExeFolder();

// Everything up to and including the last '\', '/' or ':' ('/' too: Windows
// accepts both separators).
std::string ExtractFilePath(const std::string& path);
// What follows the last '\', '/' or ':'.
std::string ExtractFileName(const std::string& path);
