// The settings file read and written through the private profile functions.
#include "tests/common/FileBytes.h"
#include "tests/common/TempFolder.h"
#include "ui/main/Settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

const char* const KeysInOrder[] = {"Window",    "State",    "Left",     "Top",         "Width",
                                   "Height",    "ThumbWidth", "ThumbHeight", "Libraries", "Folder",
                                   "TabIndex",  "Splitter", "UseTabs",  "LeftToolbar", "TopToolbar"};

class SettingsFile : public testing::Test {
protected:
    TSettings Defaults()
    {
        TSettings settings;
        settings.Folder = "C:\\Host\\";
        return settings;
    }

    // A settings file holding the given lines under the section.
    std::string FileWith(const std::string& lines)
    {
        std::string path = Folder.Path("Wendlecroft.ini");
        WriteFileBytes(path, "[Quillmere]\r\n" + lines);
        return path;
    }

    TTempFolder Folder;
};

TEST_F(SettingsFile, MissingFileKeepsEveryDefault)
{
    TSettings settings = Defaults();
    LoadSettingsFile(Folder.Path("Wendlecroft.ini"), settings);
    EXPECT_EQ(settings, Defaults());
    EXPECT_EQ(settings.Window, 2);
    EXPECT_EQ(settings.Left, 217);
    EXPECT_EQ(settings.Top, 151);
    EXPECT_EQ(settings.Width, 422);
    EXPECT_EQ(settings.Height, 431);
    EXPECT_EQ(settings.ThumbWidth, 56);
    EXPECT_EQ(settings.Splitter, 215);
    EXPECT_TRUE(settings.Libraries);
    EXPECT_TRUE(settings.UseTabs);
    EXPECT_FALSE(settings.LeftToolbar);
    EXPECT_TRUE(settings.TopToolbar);
}

TEST_F(SettingsFile, FirstStartFolderIsTheHostFolder)
{
    ExeFolder = "C:\\Program Files\\trueSpace\\";
    EXPECT_EQ(TSettings().Folder, "C:\\Program Files\\trueSpace\\");
    EXPECT_EQ(SettingsFilePath(), "C:\\Program Files\\trueSpace\\Wendlecroft.ini");
}

struct TIntegerCase {
    const char* Value;
    int Expected;
};

// The current value 28 stands for the default of a value that does not parse.
class SettingsInteger : public SettingsFile, public testing::WithParamInterface<TIntegerCase> {};

TEST_P(SettingsInteger, ThumbWidthReadsAs)
{
    TSettings settings = Defaults();
    settings.ThumbWidth = 28;
    LoadSettingsFile(FileWith(std::string("ThumbWidth=") + GetParam().Value + "\r\n"), settings);
    EXPECT_EQ(settings.ThumbWidth, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsInteger,
                         testing::Values(TIntegerCase{"0x38", 56}, TIntegerCase{"0X1f", 31}, TIntegerCase{"42", 42},
                                         TIntegerCase{"-5", -5}, TIntegerCase{"+7", 7}, TIntegerCase{"0038", 38},
                                         TIntegerCase{"2147483647", 2147483647},
                                         TIntegerCase{"-2147483648", -2147483647 - 1},
                                         TIntegerCase{"0xFFFFFFFF", -1}, TIntegerCase{"abc", 28},
                                         TIntegerCase{"12abc", 28}, TIntegerCase{"", 28}, TIntegerCase{"0x", 28},
                                         TIntegerCase{"0x1G", 28}, TIntegerCase{"$38", 28},
                                         TIntegerCase{"2147483648", 28}, TIntegerCase{"0x100000000", 28},
                                         TIntegerCase{"-", 28}, TIntegerCase{"1 2", 28}));

TEST_F(SettingsFile, BooleansAreIntegersTrueWhenNotZero)
{
    TSettings settings = Defaults();
    LoadSettingsFile(FileWith("UseTabs=0\r\nLibraries=7\r\nLeftToolbar=0x10\r\nTopToolbar=no\r\n"), settings);
    EXPECT_FALSE(settings.UseTabs);
    EXPECT_TRUE(settings.Libraries);
    EXPECT_TRUE(settings.LeftToolbar);
    EXPECT_TRUE(settings.TopToolbar);  // "no" does not parse: the default stays
}

TEST_F(SettingsFile, MaximizedWindowKeepsItsBounds)
{
    TSettings settings = Defaults();
    LoadSettingsFile(FileWith("State=2\r\nLeft=5\r\nTop=6\r\nWidth=700\r\nHeight=800\r\nThumbHeight=68\r\n"),
                     settings);
    EXPECT_EQ(settings.State, 2);
    EXPECT_EQ(settings.Left, 217);
    EXPECT_EQ(settings.Top, 151);
    EXPECT_EQ(settings.Width, 422);
    EXPECT_EQ(settings.Height, 431);
    EXPECT_EQ(settings.ThumbHeight, 68);
}

TEST_F(SettingsFile, FolderIsReadUpTo1023Characters)
{
    std::string longFolder = "C:\\" + std::string(1100, 'f');
    TSettings settings = Defaults();
    LoadSettingsFile(FileWith("Folder=" + longFolder + "\r\n"), settings);
    EXPECT_EQ(settings.Folder, longFolder.substr(0, 1023));
}

TSettings Changed()
{
    TSettings settings;
    settings.Window = 5;
    settings.State = 1;
    settings.Left = -20;
    settings.Top = 33;
    settings.Width = 619;
    settings.Height = 512;
    settings.ThumbWidth = 14;
    settings.ThumbHeight = 28;
    settings.Libraries = false;
    settings.Folder = "D:\\Materials\\Stone";
    settings.TabIndex = -1;
    settings.Splitter = 130;
    settings.UseTabs = false;
    settings.LeftToolbar = true;
    settings.TopToolbar = false;
    return settings;
}

// Changed() is minimized, so its bounds are not read: a record to read it
// into has them already.
TSettings WithChangedBounds(TSettings settings)
{
    TSettings changed = Changed();
    settings.Left = changed.Left;
    settings.Top = changed.Top;
    settings.Width = changed.Width;
    settings.Height = changed.Height;
    return settings;
}

std::vector<std::string> KeysOf(const std::string& text)
{
    std::vector<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (auto equals = line.find('='); equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    return keys;
}

TEST_F(SettingsFile, FifteenKeysWrittenInOrderAndReadBack)
{
    std::string path = Folder.Path("Wendlecroft.ini");
    SaveSettingsFile(path, Changed());

    std::string text = ReadFileBytes(path);
    EXPECT_EQ(KeysOf(text), std::vector<std::string>(std::begin(KeysInOrder), std::end(KeysInOrder)));
    EXPECT_NE(text.find("[Quillmere]"), std::string::npos);
    EXPECT_NE(text.find("Window=5\r\n"), std::string::npos);
    EXPECT_NE(text.find("Left=-20\r\n"), std::string::npos);
    EXPECT_NE(text.find("Libraries=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("LeftToolbar=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("Folder=D:\\Materials\\Stone\r\n"), std::string::npos);

    TSettings loaded = WithChangedBounds(Defaults());
    LoadSettingsFile(path, loaded);
    EXPECT_EQ(loaded, Changed());
}

TEST_F(SettingsFile, RewritingKeepsOtherSectionsAndReplacesValues)
{
    std::string path = FileWith("ThumbWidth=0x38\r\n[Other]\r\nKeep=me\r\n");
    SaveSettingsFile(path, Changed());
    SaveSettingsFile(path, Defaults());
    TSettings loaded = Changed();
    LoadSettingsFile(path, loaded);
    EXPECT_EQ(loaded, Defaults());
    char keep[16] = {};
    GetPrivateProfileStringA("Other", "Keep", "", keep, sizeof keep, path.c_str());
    EXPECT_STREQ(keep, "me");
}

// The file is read and written without the profile functions; Windows' own
// must agree with it both ways.
TEST_F(SettingsFile, TheSystemsProfileFunctionsAgreeBothWays)
{
    std::string path = FileWith("; comment\r\n Left = 1 \r\n[Other]\r\nKeep=me\r\n");
    SaveSettingsFile(path, Changed());
    std::vector<std::pair<std::string, std::string>> written;
    WriteSettings([&](const char* key, const std::string& value) { written.emplace_back(key, value); }, Changed());
    for (const auto& [key, value] : written) {
        char text[MaxSettingLength + 1] = {};
        GetPrivateProfileStringA("Quillmere", key.c_str(), "missing", text, sizeof text, path.c_str());
        EXPECT_EQ(std::string(text), value) << key;
    }

    std::string system = Folder.Path("System.ini");
    for (const auto& [key, value] : written)
        ASSERT_TRUE(WritePrivateProfileStringA("quillmere", key.c_str(), ("  " + value + " ").c_str(), system.c_str()));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, system.c_str());
    TSettings loaded = WithChangedBounds(Defaults());
    LoadSettingsFile(system, loaded);
    EXPECT_EQ(loaded, Changed());
}

TEST_F(SettingsFile, UnwritableFileRaisesUnableToWrite)
{
    std::string path = Folder.Path("AFolder");
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    try {
        SaveSettingsFile(path, Defaults());
        FAIL() << "no error raised";
    } catch (const EIniFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
}

TEST_F(SettingsFile, MissingFolderRaisesUnableToWrite)
{
    std::string path = Folder.Path("Missing\\Wendlecroft.ini");
    EXPECT_THROW(SaveSettingsFile(path, Defaults()), EIniFileError);
}

}  // namespace
