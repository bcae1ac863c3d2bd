// A named page: the list of library file paths shown together. Membership and
// order use the user locale's case-insensitive comparison.
#pragma once
#include <string>
#include <vector>

#include "rtl/ShortString.h"

class TStream;

constexpr size_t PageNameLength = 32;

class TLibPage {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Throw std::out_of_range outside 0..Count-1.
    const std::string& Strings(int index) const { return FItems.at(static_cast<size_t>(index)); }
    void SetStrings(int index, const std::string& path) { FItems.at(static_cast<size_t>(index)) = path; }

    int Add(const std::string& path);
    void Insert(int index, const std::string& path);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    void Exchange(int index1, int index2);
    // First item equal to path without regard to letter case, or -1.
    int IndexOf(const std::string& path) const;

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
    void QuickSort(int l, int r);
    std::vector<std::string> FItems;
};
