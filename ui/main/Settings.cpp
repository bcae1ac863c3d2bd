#include "ui/main/Settings.h"

#include <cstdint>

namespace {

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

std::string ReadString(const TSettingReader& read, const char* key, const std::string& fallback)
{
    return read(key, fallback).substr(0, MaxSettingLength);
}

void ReadInteger(const TSettingReader& read, const char* key, int& value)
{
    value = ParseSettingInteger(ReadString(read, key, "")).value_or(value);
}

void ReadBoolean(const TSettingReader& read, const char* key, bool& value)
{
    int number = value ? 1 : 0;
    ReadInteger(read, key, number);
    value = number != 0;
}

void WriteInteger(const TSettingWriter& write, const char* key, int value)
{
    write(key, std::to_string(value));
}

void WriteBoolean(const TSettingWriter& write, const char* key, bool value)
{
    write(key, value ? "1" : "0");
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

void ReadSettings(const TSettingReader& read, TSettings& current)
{
    ReadInteger(read, "Window", current.Window);
    ReadInteger(read, "State", current.State);
    if (current.State == 0) {
        ReadInteger(read, "Left", current.Left);
        ReadInteger(read, "Top", current.Top);
        ReadInteger(read, "Width", current.Width);
        ReadInteger(read, "Height", current.Height);
    }
    ReadBoolean(read, "Libraries", current.Libraries);
    current.Folder = ReadString(read, "Folder", current.Folder);
    ReadInteger(read, "ThumbWidth", current.ThumbWidth);
    ReadInteger(read, "ThumbHeight", current.ThumbHeight);
    ReadInteger(read, "Splitter", current.Splitter);
    ReadInteger(read, "TabIndex", current.TabIndex);
    ReadBoolean(read, "LeftToolbar", current.LeftToolbar);
    ReadBoolean(read, "TopToolbar", current.TopToolbar);
    ReadBoolean(read, "UseTabs", current.UseTabs);
}

void WriteSettings(const TSettingWriter& write, const TSettings& settings)
{
    WriteInteger(write, "Window", settings.Window);
    WriteInteger(write, "State", settings.State);
    WriteInteger(write, "Left", settings.Left);
    WriteInteger(write, "Top", settings.Top);
    WriteInteger(write, "Width", settings.Width);
    WriteInteger(write, "Height", settings.Height);
    WriteInteger(write, "ThumbWidth", settings.ThumbWidth);
    WriteInteger(write, "ThumbHeight", settings.ThumbHeight);
    WriteBoolean(write, "Libraries", settings.Libraries);
    write("Folder", settings.Folder);
    WriteInteger(write, "TabIndex", settings.TabIndex);
    WriteInteger(write, "Splitter", settings.Splitter);
    WriteBoolean(write, "UseTabs", settings.UseTabs);
    WriteBoolean(write, "LeftToolbar", settings.LeftToolbar);
    WriteBoolean(write, "TopToolbar", settings.TopToolbar);
}
