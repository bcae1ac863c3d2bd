// Libraries read the way the librarian reads them (the materials before any
// damage), with where reading stopped, so that no command passes a damaged
// file off as whole.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"

struct TLibraryRead {
    int Count = 0;        // materials read
    int64_t Stop = 0;     // the byte after the last material read, never beyond the file
    int64_t Size = 0;     // the file's length
    bool Whole = false;   // a proper end chunk closes the file right after the last material

    // "3 materials read; reading stopped at byte 12831 of 20000"
    std::string Describe() const;
};

// Called with each material read, in file order, from index 0.
using TMaterialVisit = std::function<void(int index, std::unique_ptr<TTfLibMaterial> material)>;
// Reads the materials of path one after the other, for the commands that look
// at each once and need not hold a whole library; raises EFOpenError when the
// file cannot be opened.
TLibraryRead ScanLibrary(const std::string& path, TThumbnailRead thumbnails, const TMaterialVisit& visit);

// Loads path into library (appending) and reports how far reading got;
// raises EFOpenError when the file cannot be opened. A library read with its
// thumbnails skipped has black ones and must not be saved.
TLibraryRead ReadLibrary(TLibrary& library, const std::string& path,
                         TThumbnailRead thumbnails = TThumbnailRead::Convert);

// "1 material", "2 materials".
std::string Plural(int count, const char* thing);

class TTool;
// ScanLibrary and ReadLibrary for the commands that only look at libraries: a
// damaged file is noted on the error stream and its materials before the
// damage are used; false (with a note) when it cannot be opened.
bool ScanLibrary(const TTool& tool, const std::string& path, TThumbnailRead thumbnails, const TMaterialVisit& visit);
bool LoadLibrary(const TTool& tool, TLibrary& library, const std::string& path,
                 TThumbnailRead thumbnails = TThumbnailRead::Convert);
// The note for a damaged file: "FILE is damaged: 1 material read; ...".
std::string DamageNote(const std::string& path, const TLibraryRead& read);
