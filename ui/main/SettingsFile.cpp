// The settings kept in section "Quillmere" of an INI file. Saving rewrites the
// whole file through a temporary one, keeping every other line as it was, so
// that a failure at any step leaves the old file whole.
#include "rtl/Platform.h"
#include "rtl/SafeFile.h"
#include "rtl/Streams.h"
#include "ui/main/IniText.h"
#include "ui/main/Settings.h"

namespace {
const char Section[] = "Quillmere";

// A file that starts with a UTF-16 byte order mark holds text this reader
// does not understand and this writer must not rewrite.
bool IsWideText(const std::string& text)
{
    return text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0;
}
}  // namespace

void LoadSettingsFile(const std::string& path, TSettings& current)
{
    std::string text;
    try {
        text = ReadAllBytes(path);
    } catch (const EStreamError&) {
        // A missing or unreadable file: the current values stay.
    }
    if (IsWideText(text))
        text.clear();
    TIniText ini(std::move(text));
    ReadSettings([&](const char* key, const std::string& fallback) { return ini.Value(Section, key).value_or(fallback); },
                 current);
}

void SaveSettingsFile(const std::string& path, const TSettings& settings)
{
    const EIniFileError failure("Unable to write to " + path);
    const bool exists = Platform::FileExists(path);
    std::string old;
    try {
        if (exists)
            old = ReadAllBytes(path);
    } catch (const EStreamError&) {
        // Writing without the file's other sections would lose them.
        throw failure;
    }
    if (IsWideText(old))
        throw failure;
    TIniText ini(old);
    WriteSettings([&](const char* key, const std::string& value) { ini.SetValue(Section, key, value); }, settings);
    if (exists && ini.Text() == old)
        return;
    try {
        WriteFileSafely(path, [&](TStream& stream) { stream.WriteBytes(ini.Text()); });
    } catch (const EStreamError&) {
        throw failure;
    }
}
