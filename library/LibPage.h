// A named page: the list of library file paths shown together. Membership
// goes by the file a path names (LibraryFileKey); the order by file names in
// the user locale's case-insensitive comparison.
#pragma once
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rtl/ShortString.h"

class TStream;

constexpr size_t PageNameLength = 32;

class TLibPage {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Throw std::out_of_range outside 0..Count-1.
    const std::string& Strings(int index) const { return FItems.at(static_cast<size_t>(index)).Path; }
    void SetStrings(int index, const std::string& path) { FItems.at(static_cast<size_t>(index)) = TItem{path}; }
    // LibraryFileKey of the item's path.
    const std::string& Key(int index) const;

    int Add(const std::string& path);
    void Insert(int index, const std::string& path);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    void Exchange(int index1, int index2);
    // The first item that names the file path names, or -1.
    int IndexOf(const std::string& path) const;
    // The first item whose key is this LibraryFileKey, or -1.
    int IndexOfKey(const std::string& key) const;
    // Every item's key, for lookups that must not walk the page each time.
    std::unordered_set<std::string> Keys() const;
    // Deletes every item that names the file path names; their number.
    int DeleteAll(const std::string& path);
    // Deletes every item whose key is one of keys, in one pass.
    void DeleteKeys(const std::unordered_set<std::string>& keys);
    // Keeps only the first of items that name one file.
    void DeleteDuplicates();

    // The page record: 33 name bytes as held, a 32-bit length L and L bytes
    // of item text, each item followed by CR LF.
    void SaveToStream(TStream& stream) const;
    // Replaces name and items by one page record. A short name or length
    // raises EReadError; the text is what the stream holds of its L bytes.
    void LoadFromStream(TStream& stream);
    // Orders the items by their file-name part.
    void Sort();

    TShortString<PageNameLength> FName;

private:
    struct TItem {
        explicit TItem(std::string path) : Path(std::move(path)) {}
        std::string Path;
        mutable std::string Key;  // made when first asked for
    };
    void QuickSort(int l, int r);
    std::vector<TItem> FItems;
};
