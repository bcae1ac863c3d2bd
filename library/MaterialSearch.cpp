#include "library/MaterialSearch.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "library/Repository.h"
#include "matlib/MaterialLibFile.h"
#include "rtl/FolderTools.h"

TSearchWords::TSearchWords(const std::string& text)
{
    const std::string lower = Platform::LowerCase(text);
    size_t at = 0;
    while (at < lower.size()) {
        size_t start = lower.find_first_not_of(" \t", at);
        if (start == std::string::npos)
            break;
        size_t end = lower.find_first_of(" \t", start);
        if (end == std::string::npos)
            end = lower.size();
        FWords.push_back(lower.substr(start, end - start));
        at = end;
    }
}

bool TSearchWords::MatchesLowerCase(const std::string& lowerName) const
{
    return !FWords.empty() && std::all_of(FWords.begin(), FWords.end(), [&](const std::string& word) {
        return lowerName.find(word) != std::string::npos;
    });
}

void TMaterialIndex::Update(const std::vector<TSearchPlace>& places, const std::function<void()>& reading)
{
    std::unordered_map<std::string, TIndexedLibrary*> before;
    for (TIndexedLibrary& library : FLibraries)
        if (!library.Loaded && library.Readable)
            before.emplace(library.Path, &library);
    std::vector<TIndexedLibrary> libraries;
    libraries.reserve(places.size());
    for (const TSearchPlace& place : places) {
        TIndexedLibrary library;
        library.Path = place.Path;
        library.Loaded = place.Loaded;
        if (place.Loaded) {
            library.Readable = true;
            for (int i = 0; i < place.Loaded->Count(); ++i)
                library.LowerNames.push_back(Platform::LowerCase(place.Loaded->Items(i)->FName));
        } else {
            auto known = before.find(place.Path);
            if (known != before.end() && known->second->Stamp == Platform::FileStampOf(place.Path)) {
                library = std::move(*known->second);
                before.erase(known);
            } else {
                if (reading)
                    reading();
                ReadFile(library);
            }
        }
        libraries.push_back(std::move(library));
    }
    FLibraries = std::move(libraries);
}

void TMaterialIndex::ReadFile(TIndexedLibrary& library)
{
    // The stamp comes first: a write while the file is read makes the next
    // update read it again.
    static uint64_t reads = 0;
    library.Stamp = Platform::FileStampOf(library.Path);
    library.ReadNumber = ++reads;
    library.Entries.clear();
    library.LowerNames.clear();
    try {
        TTfMaterialLibFile file(library.Path);
        file.OpenForRead();
        // About as many materials as a file of plain ones holds.
        const auto expected = static_cast<size_t>(file.Stream().Size() / (ThumbFileBytes + 100));
        library.Entries.reserve(expected);
        library.LowerNames.reserve(expected);
        TTfLibMaterial material;
        while (file.ReadMaterial(material, TThumbnailRead::Skip)) {
            library.LowerNames.push_back(Platform::LowerCase(material.FName));
            TEntry& entry = library.Entries.emplace_back();
            entry.Name = std::move(material.FName);
            entry.Data = std::move(material.FData);
            entry.ThumbnailAt = file.Stream().Position() - ThumbFileBytes;
        }
        library.Readable = true;
    } catch (const EFOpenError&) {
        library.Readable = false;
    }
}

std::vector<TFoundMaterial> TMaterialIndex::Find(const TSearchWords& words) const
{
    std::vector<TFoundMaterial> found;
    if (words.Empty())
        return found;
    for (int l = 0; l < LibraryCount(); ++l) {
        const TIndexedLibrary& library = FLibraries[l];
        int count = static_cast<int>(library.LowerNames.size());
        if (library.Loaded)
            count = std::min(count, library.Loaded->Count());
        for (int i = 0; i < count; ++i)
            if (words.MatchesLowerCase(library.LowerNames[i]))
                found.push_back({l, i});
    }
    return found;
}

std::string TMaterialIndex::LibraryName(int library) const
{
    const TIndexedLibrary& l = FLibraries.at(library);
    return l.Loaded ? l.Loaded->FName : StripExtension(ExtractFileName(l.Path));
}

std::vector<std::string> TMaterialIndex::Unreadable() const
{
    std::vector<std::string> paths;
    for (const TIndexedLibrary& library : FLibraries)
        if (!library.Readable)
            paths.push_back(library.Path);
    return paths;
}

const TTfLibMaterial* TMaterialIndex::LoadedMaterial(const TFoundMaterial& found) const
{
    if (found.Library < 0 || found.Library >= LibraryCount())
        return nullptr;
    const TLibrary* loaded = FLibraries[found.Library].Loaded;
    return loaded ? loaded->GetMaterial(found.Index) : nullptr;
}

const TMaterialIndex::TEntry* TMaterialIndex::FileEntry(const TFoundMaterial& found) const
{
    if (found.Library < 0 || found.Library >= LibraryCount())
        return nullptr;
    const std::vector<TEntry>& entries = FLibraries[found.Library].Entries;
    return found.Index >= 0 && found.Index < static_cast<int>(entries.size()) ? &entries[found.Index] : nullptr;
}

const std::string* TMaterialIndex::Name(const TFoundMaterial& found) const
{
    if (const TTfLibMaterial* material = LoadedMaterial(found))
        return &material->FName;
    const TEntry* entry = FileEntry(found);
    return entry ? &entry->Name : nullptr;
}

const TTfMaterialData* TMaterialIndex::Data(const TFoundMaterial& found) const
{
    if (const TTfLibMaterial* material = LoadedMaterial(found))
        return &material->FData;
    const TEntry* entry = FileEntry(found);
    return entry ? &entry->Data : nullptr;
}

bool TMaterialIndex::ReadThumbnails(const std::vector<TFoundMaterial>& wanted, const TThumbnailVisit& visit) const
{
    std::map<int, std::vector<TFoundMaterial>> byLibrary;
    for (const TFoundMaterial& found : wanted)
        if (found.Library >= 0 && found.Library < LibraryCount())
            byLibrary[found.Library].push_back(found);
    bool current = true;
    for (const auto& [l, materials] : byLibrary) {
        const TIndexedLibrary& library = FLibraries[l];
        if (!library.Loaded) {
            current &= ReadFileThumbnails(library, materials, visit);
            continue;
        }
        // The pixels through the thumbnail cache: the library keeps those
        // still in its file there.
        TTfLibMaterial thumbnail;
        for (const TFoundMaterial& found : materials) {
            const TTfLibMaterial* material = library.Loaded->GetMaterial(found.Index);
            if (!material)
                continue;
            thumbnail.FName = material->FName;
            current &= library.Loaded->DrawThumbnails(found.Index, found.Index, [&](int, const uint16_t* pixels) {
                std::memcpy(thumbnail.FImage.data(), pixels, ThumbBytes);
                visit(found, thumbnail);
            });
        }
    }
    return current;
}

bool TMaterialIndex::ReadFileThumbnails(const TIndexedLibrary& library, const std::vector<TFoundMaterial>& wanted,
                                        const TThumbnailVisit& visit) const
{
    if (!library.Readable || Platform::FileStampOf(library.Path) != library.Stamp)
        return false;
    try {
        TTfMaterialLibFile file(library.Path);
        file.OpenForRead();
        TTfLibMaterial thumbnail;
        for (const TFoundMaterial& found : wanted) {
            const TEntry* entry = FileEntry(found);
            if (!entry)
                continue;
            file.ReadThumbnailAt(entry->ThumbnailAt, thumbnail);
            thumbnail.FName = entry->Name;
            visit(found, thumbnail);
        }
        return true;
    } catch (const EStreamError&) {
        // Locked by another program, say: the file is as it was read.
        return true;
    }
}
