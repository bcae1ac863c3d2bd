// Libraries read the way the librarian reads them (the materials before any
// damage), with where reading stopped, so that no command passes a damaged
// file off as whole.
#pragma once
#include <cstdint>
#include <string>

#include "library/Repository.h"

struct TLibraryRead {
    int Count = 0;        // materials read
    int64_t Stop = 0;     // the byte after the last material read, never beyond the file
    int64_t Size = 0;     // the file's length
    bool Whole = false;   // a proper end chunk closes the file right after the last material

    // "3 materials read; reading stopped at byte 12831 of 20000"
    std::string Describe() const;
};

// Loads path into library (appending) and reports how far reading got;
// raises EFOpenError when the file cannot be opened.
TLibraryRead ReadLibrary(TLibrary& library, const std::string& path);

// "1 material", "2 materials".
std::string Plural(int count, const char* thing);

class TTool;
// ReadLibrary for the commands that only look at a library: a damaged file is
// noted on the error stream and its materials before the damage are used;
// false (with a note) when it cannot be opened.
bool LoadLibrary(const TTool& tool, TLibrary& library, const std::string& path);
// The note for a damaged file: "FILE is damaged: 1 material read; ...".
std::string DamageNote(const std::string& path, const TLibraryRead& read);
