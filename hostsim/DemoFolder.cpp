#include "hostsim/DemoFolder.h"

#include "rtl/FolderTools.h"
#include "library/LibPage.h"
#include "rtl/Platform.h"
#include "rtl/SafeFile.h"
#include "rtl/Streams.h"
#include "ui/main/IniText.h"
#include "ui/main/SavedState.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

const char* const ConfiguredTextureFolders[2] = {"maps", "patterns"};

namespace {

const char RecordFile[] = "hostsim.ini";
const char RecordSection[] = "Demo";
const char RecordKey[] = "Folder";
const char ConfigFile[] = "Truespac.cfg";
const char StateFile[] = "Quillmere.bin";
const char SettingsFile[] = "Wendlecroft.ini";

std::optional<std::string> ReadText(const std::string& path)
{
    if (!Platform::FileExists(path))
        return std::nullopt;
    try {
        return ReadAllBytes(path);
    } catch (const EStreamError&) {
        return std::nullopt;
    }
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteFileSafely(path, [&](TStream& stream) { stream.WriteBytes(text); });
}

std::optional<std::string> RecordedFolder(const std::string& hostFolder)
{
    std::optional<std::string> text = ReadText(JoinPath(hostFolder, RecordFile));
    return text ? TIniText(*text).Value(RecordSection, RecordKey) : std::nullopt;
}

void WriteRecord(const std::string& folder, const std::string& hostFolder)
{
    const std::string path = JoinPath(folder, RecordFile);
    TIniText ini(ReadText(path).value_or(""));
    ini.SetValue(RecordSection, RecordKey, hostFolder);
    WriteText(path, ini.Text());
}

void WriteConfig(const std::string& folder, const std::string& hostFolder)
{
    WriteText(JoinPath(folder, ConfigFile), TrueSpaceConfig(hostFolder));
}

// The state file with one page "Page 1" of the folder's libraries, in place
// of any state file there.
void WriteState(const std::string& folder, const std::string& hostFolder)
{
    auto page = std::make_unique<TLibPage>();
    page->FName = "Page 1";
    std::vector<std::string> libraries;
    ListFiles(libraries, folder, "*.mlb", false);
    for (const std::string& library : libraries)
        page->Add(JoinPath(hostFolder, library));
    page->Sort();
    TSavedState state;
    state.Pages.push_back(std::move(page));
    const std::string path = JoinPath(folder, StateFile);
    Platform::DeleteFile(path);
    SaveStateFile(path, state);
    if (!Platform::FileExists(path))
        throw EFCreateError("Cannot create file \"" + path + "\"");
}

// The text with every ';'-separated path of the lines' values ("TextureDir
// a;b", "SceneDir c") moved; every other byte as it was.
std::string MovedConfig(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        size_t space = line.find(' ');
        if (space != std::string::npos) {
            std::string moved = line.substr(0, space + 1);
            size_t piece = space + 1;
            for (;;) {
                size_t semicolon = line.find(';', piece);
                moved += MovedPath(line.substr(piece, semicolon - piece), from, to);
                if (semicolon == std::string::npos)
                    break;
                moved += ';';
                piece = semicolon + 1;
            }
            line = moved;
        }
        size_t next = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n'
                          ? end + 2
                          : std::min(end + 1, text.size());
        out += line + text.substr(end, next - end);
        start = next;
    }
    return out;
}

void MoveConfig(const std::string& hostFolder, const std::string& from)
{
    const std::string path = JoinPath(hostFolder, ConfigFile);
    std::optional<std::string> text = ReadText(path);
    if (!text)
        return;
    std::string moved = MovedConfig(*text, from, hostFolder);
    if (moved != *text)
        WriteText(path, moved);
}

// Moves each string in place; true when one changed.
bool MoveAll(std::vector<std::string>& paths, const std::string& from, const std::string& to)
{
    bool changed = false;
    for (std::string& path : paths) {
        std::string moved = MovedPath(path, from, to);
        changed |= moved != path;
        path = moved;
    }
    return changed;
}

void MoveState(const std::string& hostFolder, const std::string& from)
{
    const std::string path = JoinPath(hostFolder, StateFile);
    if (!Platform::FileExists(path))
        return;
    TSavedState state = LoadStateFile(path);
    bool changed = false;
    for (const std::unique_ptr<TLibPage>& page : state.Pages)
        for (int i = 0; i < page->Count(); ++i) {
            std::string moved = MovedPath(page->Strings(i), from, hostFolder);
            changed |= moved != page->Strings(i);
            page->SetStrings(i, moved);
        }
    changed |= MoveAll(state.SearchRoots, from, hostFolder);
    changed |= MoveAll(state.RecentFolders, from, hostFolder);
    if (changed)
        SaveStateFile(path, state);
}

void MoveLibraryFolderSetting(const std::string& hostFolder, const std::string& from)
{
    const std::string path = JoinPath(hostFolder, SettingsFile);
    std::optional<std::string> text = ReadText(path);
    if (!text)
        return;
    TIniText ini(*text);
    std::optional<std::string> folder = ini.Value("Quillmere", "Folder");
    if (!folder || MovedPath(*folder, from, hostFolder) == *folder)
        return;
    ini.SetValue("Quillmere", "Folder", MovedPath(*folder, from, hostFolder));
    WriteText(path, ini.Text());
}

// Runs one step of the preparation; a file it cannot read or write stays as
// it was, and the host goes on.
void Attempt(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

std::string TrueSpaceConfig(const std::string& hostFolder)
{
    std::string base = JoinPath(hostFolder, "") + "\\";
    return "; trueSpace configuration of the demo host\r\n"
           "Version 4.3\r\n"
           "ScreenMode 1024 768\r\n"
           "TextureDir " +
           base + ConfiguredTextureFolders[0] + "\\;" + base + ConfiguredTextureFolders[1] + "\\\r\n" +
           "SceneDir " + base + "scenes\\\r\n";
}

void WriteDemoFolder(const std::string& folder, const std::string& hostFolder)
{
    const std::string host = StripTrailingBackslash(hostFolder);
    WriteConfig(folder, host);
    WriteState(folder, host);
    WriteRecord(folder, host);
}

TDemoFolderChange PrepareDemoFolder(const std::string& given)
{
    const std::string hostFolder = StripTrailingBackslash(given);
    std::optional<std::string> recorded = RecordedFolder(hostFolder);
    if (!recorded) {
        if (Platform::FileExists(JoinPath(hostFolder, ConfigFile)))
            return TDemoFolderChange::None;
        // The librarian's state, once there, is the user's.
        Attempt([&] { WriteConfig(hostFolder, hostFolder); });
        if (!Platform::FileExists(JoinPath(hostFolder, StateFile)))
            Attempt([&] { WriteState(hostFolder, hostFolder); });
        Attempt([&] { WriteRecord(hostFolder, hostFolder); });
        return TDemoFolderChange::Written;
    }
    if (Platform::CompareText(*recorded, hostFolder) == 0)
        return TDemoFolderChange::None;
    const std::string from = *recorded;
    Attempt([&] { MoveConfig(hostFolder, from); });
    Attempt([&] { MoveState(hostFolder, from); });
    Attempt([&] { MoveLibraryFolderSetting(hostFolder, from); });
    Attempt([&] { WriteRecord(hostFolder, hostFolder); });
    return TDemoFolderChange::Moved;
}

std::string MovedPath(const std::string& path, const std::string& from, const std::string& to)
{
    if (from.empty() || path.size() < from.size() || Platform::CompareText(path.substr(0, from.size()), from) != 0)
        return path;
    if (path.size() > from.size() && path[from.size()] != '\\')
        return path;
    return to + path.substr(from.size());
}
