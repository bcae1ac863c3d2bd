// Reads the settings from arbitrary "Key=Value" lines, as the INI file gives
// them, checks every integer against the rules written out independently here,
// then writes the settings back, reads what was written into a record whose
// every field differs, and checks that the same settings and the same values
// come out.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/TextLines.h"
#include "ui/main/Settings.h"

namespace {

using TValues = std::map<std::string, std::string>;
using TWritten = std::vector<std::pair<std::string, std::string>>;

// Every key read as an integer, the Booleans too.
const char* const IntegerKeys[] = {"Window", "State", "Left", "Top", "Width", "Height", "ThumbWidth", "ThumbHeight",
                                   "Libraries", "TabIndex", "Splitter", "UseTabs", "LeftToolbar", "TopToolbar"};

// The first line of a key counts, as in an INI file.
TValues ValuesOf(const std::string& text)
{
    TValues values;
    for (const std::string& line : SplitLines(text))
        if (size_t equals = line.find('='); equals != std::string::npos)
            values.emplace(line.substr(0, equals), line.substr(equals + 1));
    return values;
}

TSettingReader ReaderOf(const TValues& values)
{
    return [&values](const char* key, const std::string& fallback) {
        auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    };
}

TWritten Written(const TSettings& settings)
{
    TWritten written;
    WriteSettings([&](const char* key, const std::string& value) { written.emplace_back(key, value); }, settings);
    return written;
}

// Decimal with an optional sign within 32 bits; "0x" or "0X" and more than
// nothing after it: hexadecimal digits within 32 unsigned bits.
std::optional<int> ExpectedInteger(std::string_view text)
{
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        text.remove_prefix(2);
        uint32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-')
            return std::nullopt;
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

TSettings Defaults()
{
    TSettings settings;
    settings.Folder = "C:\\Host\\";
    return settings;
}

// Every field unlike those of `settings`, so that a key the writing loses shows.
TSettings Unlike(const TSettings& settings)
{
    TSettings other;
    other.Window = ~settings.Window;
    other.State = ~settings.State;
    other.Left = ~settings.Left;
    other.Top = ~settings.Top;
    other.Width = ~settings.Width;
    other.Height = ~settings.Height;
    other.ThumbWidth = ~settings.ThumbWidth;
    other.ThumbHeight = ~settings.ThumbHeight;
    other.Libraries = !settings.Libraries;
    other.Folder = settings.Folder + "other";
    other.TabIndex = ~settings.TabIndex;
    other.Splitter = ~settings.Splitter;
    other.UseTabs = !settings.UseTabs;
    other.LeftToolbar = !settings.LeftToolbar;
    other.TopToolbar = !settings.TopToolbar;
    return other;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TValues values = ValuesOf(std::string(reinterpret_cast<const char*>(data), size));
    for (const char* key : IntegerKeys)
        if (auto found = values.find(key); found != values.end()) {
            std::string text = found->second.substr(0, MaxSettingLength);
            if (ParseSettingInteger(text) != ExpectedInteger(text))
                std::abort();
        }

    TSettings settings = Defaults();
    ReadSettings(ReaderOf(values), settings);
    if (settings.Folder.size() > MaxSettingLength)
        std::abort();

    TWritten written = Written(settings);
    if (written.size() != 15)
        std::abort();
    TValues writtenValues(written.begin(), written.end());
    TSettings again = Unlike(settings);
    if (settings.State != 0) {
        // The bounds are not read then: the window keeps its own.
        again.Left = settings.Left;
        again.Top = settings.Top;
        again.Width = settings.Width;
        again.Height = settings.Height;
    }
    ReadSettings(ReaderOf(writtenValues), again);
    if (!(again == settings) || Written(again) != written)
        std::abort();
    return 0;
}
