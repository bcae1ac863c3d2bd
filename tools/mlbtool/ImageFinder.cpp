#include "ImageFinder.h"

#include "CommandLine.h"
#include "MaterialJson.h"
#include "host/ImageFiles.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"

#include <algorithm>

namespace {
std::string FolderWithBackslash(const std::string& folder)
{
    return StripTrailingBackslash(folder) + '\\';
}

std::string ExistingFolder(const std::string& option, const std::string& folder)
{
    if (!Platform::DirectoryExists(folder))
        throw EUsage("--" + option + " " + folder + ": no such folder");
    return folder;
}
}  // namespace

std::array<TImageSlot, 3> ImageSlots(TTfMaterialData& data)
{
    return {{{"texture", &data.Texture.FileName}, {"bump", &data.Bump.FileName},
             {"environment", &data.Environ.FileName}}};
}

void AppendImageLine(std::string& out, const std::string& library, int index, const std::string& name,
                     const char* which, const std::string& stored)
{
    AppendMaterialPlace(out, library, index, name);
    out += ' ';
    out += which;
    out += ' ';
    AppendJsonString(out, stored);
}

bool TFolderListings::FileExists(const std::string& path)
{
    const std::string folder = ExtractFilePath(path), name = ExtractFileName(path);
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    if (separated && name.find('~') == std::string::npos) {
        const TListing& listing = Listing(folder);
        if (listing.Listed)
            return listing.Files.count(Platform::FileNameKey(name)) != 0;
    }
    return Platform::FileExists(path);
}

const TFolderListings::TListing& TFolderListings::Listing(const std::string& folder)
{
    auto [it, added] = FListings.try_emplace(folder);
    if (added) {
        const std::vector<Platform::TFolderEntry> entries = Platform::ListFolderEntries(folder);
        // An empty listing may be a folder that cannot be listed.
        it->second.Listed = !entries.empty();
        for (const Platform::TFolderEntry& entry : entries)
            if (entry.File)
                it->second.Files.insert(Platform::FileNameKey(entry.Name));
    }
    return it->second;
}

TImageFinder::TImageFinder(const std::string& hostFolder, const std::vector<std::string>& roots)
{
    if (!hostFolder.empty()) {
        const std::string host = FolderWithBackslash(hostFolder);
        FPlaces = ImageFolders(host, ReadTextureDirs(host));
    }
    // Full paths, so that what is found can be stored and used from anywhere.
    for (const std::string& root : roots)
        FRoots.push_back(FolderWithBackslash(Platform::FullPath(root)));
    FIndexes.resize(FRoots.size());
}

TImageFinder TImageFinder::FromCommandLine(const TCommandLine& line)
{
    std::string host = line.Has("host") ? ExistingFolder("host", line.Value("host")) : std::string();
    std::vector<std::string> roots;
    for (const std::string& root : line.Values("root"))
        roots.push_back(ExistingFolder("root", root));
    return TImageFinder(host, roots);
}

const TImageFinder::TLookup& TImageFinder::Find(const std::string& stored)
{
    auto [it, added] = FLookups.try_emplace(stored);
    if (!added)
        return it->second;
    // FindImageFile's order, with what the places by file name give kept
    // for every stored name that shares the file name.
    TLookup& lookup = it->second;
    if (!stored.empty()) {
        const std::string bare = ExtractFileName(stored);
        lookup.Found = FListings.FileExists(stored) || FoundByName(bare);
        if (!lookup.Found)
            lookup.UnderRoot = UnderRoots(bare);
    }
    return lookup;
}

bool TImageFinder::FoundByName(const std::string& bare)
{
    auto [it, added] = FByName.try_emplace(bare);
    if (added)
        it->second = std::any_of(FPlaces.begin(), FPlaces.end(),
                                 [&](const std::string& place) { return FListings.FileExists(place + bare); });
    return it->second;
}

std::string TImageFinder::UnderRoots(const std::string& bare)
{
    if (bare.empty())
        return {};
    std::string found;
    for (size_t i = 0; i < FRoots.size(); ++i) {
        if (!FIndexes[i])
            FIndexes[i] = std::make_unique<TFolderTreeIndex>(FRoots[i]);
        if (FIndexes[i]->Find(bare, found))
            return found;
    }
    return {};
}
