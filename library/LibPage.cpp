#include "library/LibPage.h"

#include <cstring>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "library/LibraryFile.h"
#include "rtl/FolderTools.h"
#include "rtl/Platform.h"
#include "rtl/Streams.h"
#include "rtl/TextLines.h"

namespace {
void CheckIndex(int index, int limit)
{
    if (index < 0 || index > limit)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

int TLibPage::Add(const std::string& path)
{
    FItems.push_back(TItem{path});
    return Count() - 1;
}

void TLibPage::Insert(int index, const std::string& path)
{
    CheckIndex(index, Count());
    FItems.insert(FItems.begin() + index, TItem{path});
}

void TLibPage::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    FItems.erase(FItems.begin() + index);
}

void TLibPage::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count() - 1);
    CheckIndex(index2, Count() - 1);
    std::swap(FItems[static_cast<size_t>(index1)], FItems[static_cast<size_t>(index2)]);
}

const std::string& TLibPage::Key(int index) const
{
    const TItem& item = FItems.at(static_cast<size_t>(index));
    if (item.Key.empty())
        item.Key = LibraryFileKey(item.Path);
    return item.Key;
}

int TLibPage::IndexOf(const std::string& path) const
{
    return IndexOfKey(LibraryFileKey(path));
}

int TLibPage::IndexOfKey(const std::string& key) const
{
    for (int i = 0; i < Count(); ++i)
        if (Key(i) == key)
            return i;
    return -1;
}

std::unordered_set<std::string> TLibPage::Keys() const
{
    std::unordered_set<std::string> keys;
    for (int i = 0; i < Count(); ++i)
        keys.insert(Key(i));
    return keys;
}

int TLibPage::DeleteAll(const std::string& path)
{
    const std::string key = LibraryFileKey(path);
    size_t before = FItems.size();
    for (int i = Count() - 1; i >= 0; --i)
        if (Key(i) == key)
            Delete(i);
    return static_cast<int>(before - FItems.size());
}

void TLibPage::DeleteKeys(const std::unordered_set<std::string>& keys)
{
    if (keys.empty())
        return;
    size_t kept = 0;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (keys.count(Key(static_cast<int>(i))))
            continue;
        if (kept != i)
            FItems[kept] = std::move(FItems[i]);
        ++kept;
    }
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(kept), FItems.end());
}

void TLibPage::DeleteDuplicates()
{
    std::unordered_set<std::string> seen;
    for (int i = 0; i < Count();) {
        if (seen.insert(Key(i)).second)
            ++i;
        else
            Delete(i);
    }
}

void TLibPage::SaveToStream(TStream& stream) const
{
    std::string text;
    for (const TItem& item : FItems)
        text += item.Path + "\r\n";
    stream.WriteBuffer(FName.Bytes(), FName.ByteSize);
    stream.WriteI32LE(static_cast<int32_t>(text.size()));
    stream.WriteBytes(text);
}

void TLibPage::LoadFromStream(TStream& stream)
{
    uint8_t name[decltype(FName)::ByteSize];
    stream.ReadBuffer(name, sizeof name);
    if (name[0] > PageNameLength)
        throw EReadError("Damaged page record: name length " + std::to_string(name[0]));
    int32_t length = stream.ReadI32LE();
    // Never more than the stream holds, whatever the record claims.
    int64_t available = stream.Remaining();
    size_t count = length <= 0 ? 0 : static_cast<size_t>(length < available ? length : available);
    std::string text = stream.ReadBytes(count);
    std::memcpy(FName.Bytes(), name, sizeof name);
    FItems.clear();
    for (std::string& line : SplitLines(text))
        FItems.push_back(TItem{std::move(line)});
}

void TLibPage::Sort()
{
    if (Count() > 1)
        QuickSort(0, Count() - 1);
}

// Hoare's partition with the middle item's file name as pivot, as the page
// order has always been made; equal names may end up in either order.
void TLibPage::QuickSort(int l, int r)
{
    int i;
    do {
        i = l;
        int j = r;
        const std::string pivot = ExtractFileName(Strings((l + r) / 2));
        do {
            while (Platform::CompareText(ExtractFileName(Strings(i)), pivot) < 0)
                ++i;
            while (Platform::CompareText(ExtractFileName(Strings(j)), pivot) > 0)
                --j;
            if (i <= j) {
                Exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            QuickSort(l, j);
        l = i;
    } while (i < r);
}
