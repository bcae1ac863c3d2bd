// Reads a state file from arbitrary bytes, then checks that what was read
// writes out and reads back the same, byte for byte on the second writing,
// and that a file cut anywhere keeps everything that stands before the cut
// and nothing that does not.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rtl/Streams.h"
#include "rtl/TextLines.h"
#include "ui/main/SavedState.h"

namespace {

TSavedState Read(const void* data, size_t size)
{
    TMemoryStream stream(data, size);
    return ReadState(stream);
}

std::vector<uint8_t> Written(const TSavedState& state)
{
    TMemoryStream stream;
    WriteState(stream, state);
    return stream.Bytes();
}

std::vector<std::string> ItemsOf(const TLibPage& page)
{
    std::vector<std::string> items;
    for (int i = 0; i < page.Count(); ++i)
        items.push_back(page.Strings(i));
    return items;
}

bool SameName(const TLibPage& a, const TLibPage& b)
{
    return std::memcmp(a.FName.Bytes(), b.FName.Bytes(), a.FName.ByteSize) == 0;
}

// Lines read from a cut text: the whole lines before the cut, the last one
// possibly short.
bool IsCutFrom(const std::vector<std::string>& cut, const std::vector<std::string>& whole)
{
    if (cut.size() > whole.size())
        return false;
    for (size_t i = 0; i < cut.size(); ++i) {
        bool last = i + 1 == cut.size();
        if (last ? whole[i].compare(0, cut[i].size(), cut[i]) != 0 : cut[i] != whole[i])
            return false;
    }
    return true;
}

bool IsLeadingPart(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

void CheckSame(const TSavedState& a, const TSavedState& b)
{
    if (a.Pages.size() != b.Pages.size() || a.SearchRoots != b.SearchRoots || a.RecentFolders != b.RecentFolders)
        std::abort();
    for (size_t i = 0; i < a.Pages.size(); ++i)
        if (!SameName(*a.Pages[i], *b.Pages[i]) || ItemsOf(*a.Pages[i]) != ItemsOf(*b.Pages[i]))
            std::abort();
}

// What a cut file gives is what the whole file gives up to the cut: whole
// pages and folders before it, and the one it falls into cut short or lost.
void CheckCutKeepsWhatWasRead(const TSavedState& cut, const TSavedState& whole)
{
    if (cut.Pages.size() > whole.Pages.size() || !IsLeadingPart(cut.SearchRoots, whole.SearchRoots) ||
        !IsCutFrom(cut.RecentFolders, whole.RecentFolders))
        std::abort();
    for (size_t i = 0; i < cut.Pages.size(); ++i) {
        std::vector<std::string> items = ItemsOf(*cut.Pages[i]);
        std::vector<std::string> wholeItems = ItemsOf(*whole.Pages[i]);
        bool last = i + 1 == cut.Pages.size();
        if (!SameName(*cut.Pages[i], *whole.Pages[i]) || (last ? !IsCutFrom(items, wholeItems) : items != wholeItems))
            std::abort();
    }
    // Folders come after every page, so a file cut before them has none.
    bool allPages = cut.Pages.size() == whole.Pages.size();
    if (!allPages && (!cut.SearchRoots.empty() || !cut.RecentFolders.empty()))
        std::abort();
}

// Where the parts of a written state file end, from the sizes of what it holds.
struct TLayout {
    std::vector<size_t> PageEnds;
    size_t RootsStart = 0;  // after the count of folders
    std::vector<size_t> RootEnds;
    size_t RecentStart = 0;
};

TLayout LayoutOf(const TSavedState& state)
{
    TLayout layout;
    size_t at = 4;
    for (const auto& page : state.Pages) {
        at += PageNameLength + 1 + 4;
        for (const std::string& item : ItemsOf(*page))
            at += item.size() + 2;
        layout.PageEnds.push_back(at);
    }
    at += 4;
    layout.RootsStart = at;
    for (const std::string& root : state.SearchRoots) {
        at += 4 + root.size();
        layout.RootEnds.push_back(at);
    }
    layout.RecentStart = at;
    return layout;
}

size_t CountEndingBy(const std::vector<size_t>& ends, size_t cut)
{
    return static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin());
}

// A written file cut at `at` gives every page, folder and line that ends
// before the cut, the page whose text the cut falls into with what it could
// read, and nothing else.
void CheckCutOfWritten(const TSavedState& state, const TLayout& layout, const std::vector<uint8_t>& written, size_t at)
{
    TSavedState cut = Read(written.data(), at);
    CheckCutKeepsWhatWasRead(cut, state);

    size_t wholePages = CountEndingBy(layout.PageEnds, at);
    size_t pageStart = wholePages == 0 ? 4 : layout.PageEnds[wholePages - 1];
    bool insideText = wholePages < state.Pages.size() && at >= pageStart + PageNameLength + 1 + 4;
    if (cut.Pages.size() != wholePages + (insideText ? 1 : 0))
        std::abort();
    for (size_t i = 0; i < wholePages; ++i)
        if (ItemsOf(*cut.Pages[i]) != ItemsOf(*state.Pages[i]))
            std::abort();
    size_t wholeRoots = at >= layout.RootsStart ? CountEndingBy(layout.RootEnds, at) : 0;
    if (cut.SearchRoots.size() != wholeRoots)
        std::abort();
    std::string recent;
    if (at > layout.RecentStart)
        recent.assign(written.begin() + static_cast<ptrdiff_t>(layout.RecentStart),
                      written.begin() + static_cast<ptrdiff_t>(at));
    if (cut.RecentFolders != SplitLines(recent))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TSavedState state = Read(data, size);
    for (const auto& page : state.Pages)
        if (page->FName.Length() > PageNameLength)
            std::abort();
    for (const auto& root : state.SearchRoots)
        if (root.size() > MaxSearchRootLength)
            std::abort();

    std::vector<uint8_t> written = Written(state);
    TSavedState again = Read(written.data(), written.size());
    CheckSame(state, again);
    if (Written(again) != written)
        std::abort();

    if (size == 0)
        return 0;
    // One cut of the input where its last byte says, and some thirty cuts
    // spread over the written file (every one of a small file), shifted by
    // the input's first byte.
    CheckCutKeepsWhatWasRead(Read(data, size * data[size - 1] / 256), state);
    TLayout layout = LayoutOf(state);
    size_t step = std::max<size_t>(1, written.size() / 32);
    for (size_t at = data[0] % step; at < written.size(); at += step)
        CheckCutOfWritten(state, layout, written, at);
    return 0;
}
