// The settings file as INI text from arbitrary bytes: the settings read from
// it, written back into it and read again must come out as written, a value
// of another section must not change, and writing the same settings a second
// time must not change the text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/main/IniText.h"
#include "ui/main/Settings.h"

namespace {
const char Section[] = "Quillmere";

TSettingReader ReaderOf(const TIniText& ini)
{
    return [&ini](const char* key, const std::string& fallback) { return ini.Value(Section, key).value_or(fallback); };
}

using TWritten = std::vector<std::pair<std::string, std::string>>;

TWritten WriteInto(TIniText& ini, const TSettings& settings)
{
    TWritten written;
    WriteSettings(
        [&](const char* key, const std::string& value) {
            ini.SetValue(Section, key, value);
            written.emplace_back(key, value);
        },
        settings);
    return written;
}

// A value that the format gives back as written: no blanks around it and no
// pair of quotes around it (the profile functions take both away).
bool Storable(const std::string& value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    if (!value.empty() && (blank(value.front()) || blank(value.back())))
        return false;
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TIniText ini(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<std::string> other = ini.Value("Other", "Keep");
    TSettings settings;
    ReadSettings(ReaderOf(ini), settings);
    TWritten written = WriteInto(ini, settings);
    for (const auto& [key, value] : written)
        if (Storable(value) && ini.Value(Section, key) != value)
            std::abort();
    if (ini.Value("Other", "Keep") != other)
        std::abort();
    const std::string once = ini.Text();
    if (WriteInto(ini, settings) != written || ini.Text() != once)
        std::abort();
    return 0;
}
