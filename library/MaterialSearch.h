// Finding materials by the words of their names across libraries: the rule a
// name must meet, and an index of library files and loaded libraries that
// reads each file's names and records once, and again only when the file
// changed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/MaterialData.h"
#include "rtl/Platform.h"

class TLibrary;
class TTfLibMaterial;

// The words a material's name must hold, each somewhere in it, in any order
// and without regard to letter case: the text split at blanks.
class TSearchWords {
public:
    explicit TSearchWords(const std::string& text);
    bool Empty() const { return FWords.empty(); }
    // A name already in lower case (Platform::LowerCase).
    bool MatchesLowerCase(const std::string& lowerName) const;
    bool Matches(const std::string& name) const { return MatchesLowerCase(Platform::LowerCase(name)); }

private:
    std::vector<std::string> FWords;  // lower case
};

// A library to search: a file, or a loaded library whose materials (with
// their unsaved changes) are read from memory.
struct TSearchPlace {
    std::string Path;
    const TLibrary* Loaded = nullptr;
};

// A material found: which library of the index, and its index there.
struct TFoundMaterial {
    int Library = 0;
    int Index = 0;
    bool operator==(const TFoundMaterial&) const = default;
};

class TMaterialIndex {
public:
    // Makes the index hold these libraries in this order. A file is read
    // when it was not read before or its size or last-write time changed
    // since; one that cannot be opened is held as unreadable and tried again
    // at the next update. A damaged file gives the materials before the
    // damage. Loaded libraries must live until the next update. reading is
    // called before each file is read.
    void Update(const std::vector<TSearchPlace>& places, const std::function<void()>& reading = nullptr);

    // Every material whose name holds all the words: the libraries in order,
    // each library's materials by index. No words, no materials.
    std::vector<TFoundMaterial> Find(const TSearchWords& words) const;

    int LibraryCount() const { return static_cast<int>(FLibraries.size()); }
    const std::string& LibraryPath(int library) const { return FLibraries.at(library).Path; }
    // The library's display name: its file name without the extension.
    std::string LibraryName(int library) const;
    const TLibrary* LoadedLibrary(int library) const { return FLibraries.at(library).Loaded; }
    // The files that could not be opened at the last update, in order.
    std::vector<std::string> Unreadable() const;

    // A found material's name and record, or nullptr when it is no longer
    // there (a loaded library that lost materials since the update).
    const std::string* Name(const TFoundMaterial& found) const;
    const TTfMaterialData* Data(const TFoundMaterial& found) const;

    // A number that changes whenever the library's file is read again (0
    // for a loaded library), so that what was read of it can be told apart.
    uint64_t ReadNumber(int library) const { return FLibraries.at(library).ReadNumber; }

    using TThumbnailVisit = std::function<void(const TFoundMaterial& found, const TTfLibMaterial& thumbnail)>;
    // The thumbnails of found materials (with their names), each file opened
    // once: from memory for a loaded library, from the file otherwise. A
    // file that is no longer as it was read gives none of them: false, and
    // the index wants an update. One that cannot be read now gives none
    // either, and the update would change nothing.
    bool ReadThumbnails(const std::vector<TFoundMaterial>& wanted, const TThumbnailVisit& visit) const;

private:
    struct TEntry {
        std::string Name;
        TTfMaterialData Data;
        int64_t ThumbnailAt = 0;  // where the thumbnail's pixels begin in the file
    };
    struct TIndexedLibrary {
        std::string Path;
        const TLibrary* Loaded = nullptr;
        Platform::TFileStamp Stamp;  // of the file as read
        uint64_t ReadNumber = 0;
        bool Readable = false;
        // Every material's name in lower case, side by side, which is all a
        // search looks at.
        std::vector<std::string> LowerNames;
        std::vector<TEntry> Entries;  // a file's materials
    };
    static void ReadFile(TIndexedLibrary& library);
    const TTfLibMaterial* LoadedMaterial(const TFoundMaterial& found) const;
    const TEntry* FileEntry(const TFoundMaterial& found) const;
    bool ReadFileThumbnails(const TIndexedLibrary& library, const std::vector<TFoundMaterial>& wanted,
                            const TThumbnailVisit& visit) const;

    std::vector<TIndexedLibrary> FLibraries;
};
