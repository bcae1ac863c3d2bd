// The settings kept in an INI file through the private profile functions.
#include "ui/main/Settings.h"

#include <windows.h>

namespace {
const char Section[] = "Quillmere";
}  // namespace

void LoadSettingsFile(const std::string& path, TSettings& current)
{
    ReadSettings(
        [&](const char* key, const std::string& fallback) {
            char buffer[MaxSettingLength + 1] = {};
            DWORD n = GetPrivateProfileStringA(Section, key, fallback.c_str(), buffer, sizeof buffer, path.c_str());
            return std::string(buffer, n);
        },
        current);
}

void SaveSettingsFile(const std::string& path, const TSettings& settings)
{
    WriteSettings(
        [&](const char* key, const std::string& value) {
            if (!WritePrivateProfileStringA(Section, key, value.c_str(), path.c_str()))
                throw EIniFileError("Unable to write to " + path);
        },
        settings);
}
