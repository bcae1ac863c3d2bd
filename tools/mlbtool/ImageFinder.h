// Where the images that library materials name are: at the places the module
// tries (as stored, the host folder, its image subfolders and the texture
// folders of its Truespac.cfg), and otherwise in folder trees given as roots,
// searched as the missing image search searches them. Each root tree is
// walked once, on first need, and each stored name looked up once.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/MaterialData.h"
#include "library/FolderTree.h"

class TCommandLine;

// Whether files exist, answered from one listing of each folder asked about:
// thousands of names looked up in a few folders cost a few listings. The file
// system is asked itself where a listing cannot answer: a name that may be a
// short alias (a '~' in it), a folder that gave no listing, and a path whose
// folder part does not end in a separator (a drive's current folder, or none).
class TFolderListings {
public:
    // What Platform::FileExists(path) gives at the time of the folder's listing.
    bool FileExists(const std::string& path);

private:
    struct TListing {
        bool Listed = false;
        std::unordered_set<std::string> Files;  // FileNameKey of each file
    };
    const TListing& Listing(const std::string& folder);

    std::unordered_map<std::string, TListing> FListings;  // by folder as asked
};

// The three image names of a material, in the order the module resolves them.
struct TImageSlot {
    const char* Which;  // "texture", "bump", "environment"
    std::string* FileName;
};
std::array<TImageSlot, 3> ImageSlots(TTfMaterialData& data);
// How missing and relink name an image: LIBRARY INDEX "NAME" WHICH "STORED".
void AppendImageLine(std::string& out, const std::string& library, int index, const std::string& name,
                     const char* which, const std::string& stored);

class TImageFinder {
public:
    // hostFolder: empty for none; roots: searched in this order.
    TImageFinder(const std::string& hostFolder, const std::vector<std::string>& roots);
    // From --host and --root; raises EUsage for a folder that does not exist.
    static TImageFinder FromCommandLine(const TCommandLine& line);

    struct TLookup {
        bool Found = false;     // at one of the module's own places
        std::string UnderRoot;  // unfound there: the full path of the first file of that name under a root
    };
    const TLookup& Find(const std::string& stored);

private:
    bool FoundByName(const std::string& bare);
    std::string UnderRoots(const std::string& bare);

    std::vector<std::string> FPlaces;  // ImageFolders: tried with the file name alone
    TFolderListings FListings;
    std::vector<std::string> FRoots;
    std::vector<std::unique_ptr<TFolderTreeIndex>> FIndexes;  // one per root, built on first need
    std::unordered_map<std::string, TLookup> FLookups;       // by stored name
    std::unordered_map<std::string, bool> FByName;           // by file name: found at the places by name
};
