// The main window's settings file: section "Quillmere" of "Wendlecroft.ini",
// fifteen keys of window position, view options, thumbnail size and folder.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "rtl/FolderTools.h"

// Values longer than this are read cut to their first characters.
constexpr size_t MaxSettingLength = 1023;

// The window produces only these two border styles.
constexpr int SettingsNormalFrame = 2;
constexpr int SettingsToolWindowFrame = 5;

// One field per key, in the order the file is written. The initial values are
// the defaults for a first start.
struct TSettings {
    int Window = SettingsNormalFrame;  // border style
    int State = 0;                     // 0 normal, 1 minimized, 2 maximized
    int Left = 217;                    // window bounds in screen pixels
    int Top = 151;
    int Width = 422;
    int Height = 431;
    int ThumbWidth = 56;
    int ThumbHeight = 56;
    bool Libraries = true;             // side panel shown
    std::string Folder = ExeFolder;    // library folder listed by the side panel
    int TabIndex = 0;                  // selected page tab, -1 for none
    int Splitter = 215;                // top of the splitter inside the side panel
    bool UseTabs = true;               // pages chosen by tabs rather than the drop-down list
    bool LeftToolbar = false;
    bool TopToolbar = true;

    bool operator==(const TSettings&) const = default;
};

// Raised when the settings file cannot be written; the message names the file.
class EIniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Wendlecroft.ini" in the host program's folder.
std::string SettingsFilePath();

// An integer as the settings file holds it: decimal, or hexadecimal when longer
// than two characters and starting with "0x" or "0X". Nothing for text that is
// not a 32-bit integer.
std::optional<int> ParseSettingInteger(const std::string& text);

// Where the values live: a reader gives a key's value, or `fallback` when the
// key is missing; a writer stores a key's value.
using TSettingReader = std::function<std::string(const char* key, const std::string& fallback)>;
using TSettingWriter = std::function<void(const char* key, const std::string& value)>;

// Reads every key into `current`, the current values serving as defaults for
// missing keys and values that do not parse. The window bounds are read only
// when the state read is normal: a maximized or minimized window keeps the
// bounds it has until it is restored.
void ReadSettings(const TSettingReader& read, TSettings& current);

// Writes the fifteen keys in order: integers in decimal, Booleans as "1" or
// "0", the folder as it is.
void WriteSettings(const TSettingWriter& write, const TSettings& settings);

// ReadSettings from the file's section "Quillmere"; a missing or unreadable
// file keeps every current value.
void LoadSettingsFile(const std::string& path, TSettings& current);

// WriteSettings into the file's section "Quillmere", creating the file and the
// section when missing and keeping every other line of the file as it was.
// The file is replaced in one step through a temporary file, and not at all
// when its contents would not change. Throws EIniFileError "Unable to write
// to <path>" on any failure, which leaves the old file as it was.
void SaveSettingsFile(const std::string& path, const TSettings& settings);
