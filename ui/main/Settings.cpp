#include "ui/main/Settings.h"

#include <windows.h>

#include <cstdint>

namespace {

const char Section[] = "Quillmere";
const size_t MaxStringLength = 1023;

int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Digits only, no sign; nothing when empty or above `limit`.
std::optional<uint32_t> ParseDigits(const std::string& digits, int base, uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

std::string ReadString(const std::string& path, const char* key, const std::string& fallback)
{
    char buffer[MaxStringLength + 1] = {};
    DWORD n = GetPrivateProfileStringA(Section, key, fallback.c_str(), buffer, sizeof buffer, path.c_str());
    return std::string(buffer, n);
}

void ReadInteger(const std::string& path, const char* key, int& value)
{
    value = ParseSettingInteger(ReadString(path, key, "")).value_or(value);
}

void ReadBoolean(const std::string& path, const char* key, bool& value)
{
    int number = value ? 1 : 0;
    ReadInteger(path, key, number);
    value = number != 0;
}

void WriteString(const std::string& path, const char* key, const std::string& value)
{
    if (!WritePrivateProfileStringA(Section, key, value.c_str(), path.c_str()))
        throw EIniFileError("Unable to write to " + path);
}

void WriteInteger(const std::string& path, const char* key, int value)
{
    WriteString(path, key, std::to_string(value));
}

void WriteBoolean(const std::string& path, const char* key, bool value)
{
    WriteString(path, key, value ? "1" : "0");
}

}  // namespace

std::string SettingsFilePath()
{
    return JoinPath(ExeFolder, "Wendlecroft.ini");
}

std::optional<int> ParseSettingInteger(const std::string& text)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal takes all 32 bits, so 0xFFFFFFFF is -1.
        auto value = ParseDigits(text.substr(2), 16, UINT32_MAX);
        return value ? std::optional<int>(static_cast<int32_t>(*value)) : std::nullopt;
    }
    bool negative = !text.empty() && text[0] == '-';
    bool sign = negative || (!text.empty() && text[0] == '+');
    uint32_t limit = negative ? uint32_t(INT32_MAX) + 1 : uint32_t(INT32_MAX);
    auto value = ParseDigits(text.substr(sign ? 1 : 0), 10, limit);
    if (!value)
        return std::nullopt;
    return static_cast<int>(negative ? -int64_t(*value) : int64_t(*value));
}

void LoadSettingsFile(const std::string& path, TSettings& current)
{
    ReadInteger(path, "Window", current.Window);
    ReadInteger(path, "State", current.State);
    if (current.State == 0) {
        ReadInteger(path, "Left", current.Left);
        ReadInteger(path, "Top", current.Top);
        ReadInteger(path, "Width", current.Width);
        ReadInteger(path, "Height", current.Height);
    }
    ReadBoolean(path, "Libraries", current.Libraries);
    current.Folder = ReadString(path, "Folder", current.Folder);
    ReadInteger(path, "ThumbWidth", current.ThumbWidth);
    ReadInteger(path, "ThumbHeight", current.ThumbHeight);
    ReadInteger(path, "Splitter", current.Splitter);
    ReadInteger(path, "TabIndex", current.TabIndex);
    ReadBoolean(path, "LeftToolbar", current.LeftToolbar);
    ReadBoolean(path, "TopToolbar", current.TopToolbar);
    ReadBoolean(path, "UseTabs", current.UseTabs);
}

void SaveSettingsFile(const std::string& path, const TSettings& settings)
{
    WriteInteger(path, "Window", settings.Window);
    WriteInteger(path, "State", settings.State);
    WriteInteger(path, "Left", settings.Left);
    WriteInteger(path, "Top", settings.Top);
    WriteInteger(path, "Width", settings.Width);
    WriteInteger(path, "Height", settings.Height);
    WriteInteger(path, "ThumbWidth", settings.ThumbWidth);
    WriteInteger(path, "ThumbHeight", settings.ThumbHeight);
    WriteBoolean(path, "Libraries", settings.Libraries);
    WriteString(path, "Folder", settings.Folder);
    WriteInteger(path, "TabIndex", settings.TabIndex);
    WriteInteger(path, "Splitter", settings.Splitter);
    WriteBoolean(path, "UseTabs", settings.UseTabs);
    WriteBoolean(path, "LeftToolbar", settings.LeftToolbar);
    WriteBoolean(path, "TopToolbar", settings.TopToolbar);
}
