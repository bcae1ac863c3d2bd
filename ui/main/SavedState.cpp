#include "ui/main/SavedState.h"

#include "rtl/FolderTools.h"
#include "rtl/SafeFile.h"
#include "rtl/Streams.h"
#include "rtl/TextLines.h"

#include <algorithm>
#include <cstdint>

namespace {

// A count that no saved state can hold is damage like a short read.
int32_t ReadCount(TStream& stream)
{
    int32_t count = stream.ReadI32LE();
    if (count < 0)
        throw EReadError("Negative count in state file");
    return count;
}

std::string ReadSearchRoot(TStream& stream)
{
    int32_t length = stream.ReadI32LE();
    if (length < 0 || length > int32_t(MaxSearchRootLength))
        throw EReadError("Search folder too long in state file");
    return stream.ReadBytes(length);
}

void ReadRecords(TStream& stream, TSavedState& state)
{
    for (int32_t count = ReadCount(stream); count > 0; --count) {
        auto page = std::make_unique<TLibPage>();
        page->LoadFromStream(stream);
        state.Pages.push_back(std::move(page));
    }
    for (int32_t count = ReadCount(stream); count > 0; --count)
        state.SearchRoots.push_back(ReadSearchRoot(stream));
    state.RecentFolders = SplitLines(stream.ReadBytes(stream.Remaining()));
}

}  // namespace

void WriteState(TStream& stream, const std::vector<std::unique_ptr<TLibPage>>& pages,
                const std::vector<std::string>& searchRoots, const std::vector<std::string>& recentFolders)
{
    stream.WriteI32LE(static_cast<int32_t>(pages.size()));
    for (const auto& page : pages)
        page->SaveToStream(stream);
    stream.WriteI32LE(static_cast<int32_t>(searchRoots.size()));
    for (const auto& root : searchRoots) {
        size_t length = std::min(root.size(), MaxSearchRootLength);
        stream.WriteI32LE(static_cast<int32_t>(length));
        stream.WriteBuffer(root.data(), length);
    }
    std::string text;
    for (const auto& folder : recentFolders)
        text += folder + "\r\n";
    stream.WriteBytes(text);
}

void WriteState(TStream& stream, const TSavedState& state)
{
    WriteState(stream, state.Pages, state.SearchRoots, state.RecentFolders);
}

TSavedState ReadState(TStream& stream)
{
    TSavedState state;
    try {
        ReadRecords(stream, state);
    } catch (const std::exception&) {
        // Damage ends the reading; what was read before it stays.
    }
    return state;
}

std::string StateFilePath()
{
    return JoinPath(ExeFolder, "Quillmere.bin");
}

TSavedState LoadStateFile(const std::string& path)
{
    std::string bytes;
    try {
        bytes = ReadAllBytes(path);
    } catch (const EStreamError&) {
        return {};
    }
    // Parsed from memory: every read is checked against what the file held.
    TMemoryStream contents(bytes.data(), bytes.size());
    return ReadState(contents);
}

void SaveStateFile(const std::string& path, const std::vector<std::unique_ptr<TLibPage>>& pages,
                   const std::vector<std::string>& searchRoots, const std::vector<std::string>& recentFolders)
{
    try {
        WriteFileSafely(path, [&](TStream& stream) { WriteState(stream, pages, searchRoots, recentFolders); });
    } catch (const EFCreateError&) {
        // A state file that cannot be created is skipped without a word.
    }
}

void SaveStateFile(const std::string& path, const TSavedState& state)
{
    SaveStateFile(path, state.Pages, state.SearchRoots, state.RecentFolders);
}
