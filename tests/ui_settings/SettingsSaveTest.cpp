// Saving the settings file: the section written into whatever else the file
// holds, which stays byte for byte, through a temporary file.
#include "ui/main/Settings.h"

#include <gtest/gtest.h>

#include "tests/common/SaveFaults.h"
#include "tests/common/TempFolder.h"

namespace {

TSettings Defaults()
{
    TSettings settings;
    settings.Folder = "C:\\Host\\";
    return settings;
}

const std::string DefaultSection =
    "[Quillmere]\r\nWindow=2\r\nState=0\r\nLeft=217\r\nTop=151\r\nWidth=422\r\nHeight=431\r\nThumbWidth=56\r\n"
    "ThumbHeight=56\r\nLibraries=1\r\nFolder=C:\\Host\\\r\nTabIndex=0\r\nSplitter=215\r\nUseTabs=1\r\n"
    "LeftToolbar=0\r\nTopToolbar=1\r\n";

class SettingsSave : public testing::Test {
protected:
    std::string Path() const { return Folder.Path("Wendlecroft.ini"); }
    std::string Text() const { return FileBytesOf(Folder.Native("Wendlecroft.ini")); }
    void Write(const std::string& text) const { Folder.WriteFile("Wendlecroft.ini", {text.begin(), text.end()}); }

    TTempFolder Folder;
};

TEST_F(SettingsSave, FirstSaveWritesTheSectionWithTheFifteenKeysInOrder)
{
    SaveSettingsFile(Path(), Defaults());
    EXPECT_EQ(Text(), DefaultSection);
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"Wendlecroft.ini"});
}

TEST_F(SettingsSave, EverythingElseInTheFileStaysByteForByte)
{
    const std::string before = "; Wendlecroft tools\n[Other]\r\n  Keep = me \r\n\r\n[Quillmere]\r\nleft = 3\r\n"
                               "Mine=kept\r\n\r\n[Last]\rx=1";
    Write(before);
    TSettings settings = Defaults();
    settings.Left = -20;
    SaveSettingsFile(Path(), settings);
    std::string keys = DefaultSection.substr(DefaultSection.find("Window"));
    keys.replace(keys.find("Left=217"), 8, "Left=-20");
    std::string withoutLeft = keys;
    withoutLeft.erase(withoutLeft.find("Left=-20\r\n"), 10);
    EXPECT_EQ(Text(), "; Wendlecroft tools\n[Other]\r\n  Keep = me \r\n\r\n[Quillmere]\r\nLeft=-20\r\nMine=kept\r\n" +
                          withoutLeft + "\r\n[Last]\rx=1");
    TSettings loaded = Defaults();
    loaded.Left = 0;
    LoadSettingsFile(Path(), loaded);
    EXPECT_EQ(loaded, settings);
}

TEST_F(SettingsSave, UnchangedSettingsLeaveTheFileUntouched)
{
    SaveSettingsFile(Path(), Defaults());
    TFileCallCounter counter;
    SaveSettingsFile(Path(), Defaults());
    EXPECT_TRUE(counter.Steps().empty());
    EXPECT_EQ(Text(), DefaultSection);
}

TEST_F(SettingsSave, WideTextFileIsNeitherReadNorRewritten)
{
    const std::string wide("\xFF\xFE[\0Q\0", 6);
    Write(wide);
    TSettings settings = Defaults();
    settings.Left = 5;
    LoadSettingsFile(Path(), settings);
    EXPECT_EQ(settings.Left, 5);
    try {
        SaveSettingsFile(Path(), Defaults());
        FAIL() << "no error raised";
    } catch (const EIniFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path());
    }
    EXPECT_EQ(Text(), wide);
}

TEST_F(SettingsSave, MissingFolderRaisesUnableToWrite)
{
    std::string path = Folder.Path("Missing\\Wendlecroft.ini");
    try {
        SaveSettingsFile(path, Defaults());
        FAIL() << "no error raised";
    } catch (const EIniFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_TRUE(Folder.Entries().empty());
}

}  // namespace
