// A library file on disk: which file a path names, so that one file is held
// by at most one loaded library, and the free names beside a file under which
// a second version is kept rather than written over the first.
#pragma once
#include <string>

// Two paths name the same library file exactly when their keys are equal: the
// full paths as the file system compares them (on Windows without regard to
// letter case, short names expanded). A key fits a hash or a sorted map.
std::string LibraryFileKey(const std::string& path);
bool SameLibraryFile(const std::string& a, const std::string& b);

// The path itself when nothing has that name yet, else the first free one of
// "name (2).ext", "name (3).ext", ... in the same folder.
std::string FreeFileName(const std::string& path);
// Where the bytes of a file read only in part are kept before it is saved
// over: the first free one of "name (damaged).ext", "name (damaged) (2).ext", ...
std::string DamagedCopyName(const std::string& path);
