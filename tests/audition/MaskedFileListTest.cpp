// The randomizer's file list with its masks: the files of a folder matching
// any pattern of a mask.
#include "tests/host/HostTestSupport.h"
#include "ui/audition/AuditionSettings.h"
#include "ui/toolkit/FileListing.h"

namespace {

TEST(MaskedFileList, FilesOfEveryPatternOnceSortedWithoutRegardToCase)
{
    TTempFolder folder;
    for (const char* name : {"Zebra.tga", "apple.BMP", "Mango.jpg", "bark.txr", "notes.txt", "tga"})
        folder.Write(name);
    std::filesystem::create_directories(folder.NativeName("folder.bmp"));
    EXPECT_EQ(ListMatchingFiles(folder.NativeName(), TextureFileMask),
              (std::vector<std::string>{"apple.BMP", "bark.txr", "Mango.jpg", "Zebra.tga"}));
    // Overlapping patterns and empty ones between semicolons.
    EXPECT_EQ(ListMatchingFiles(folder.NativeName(), "*.tga;;*.TGA;Z*"), (std::vector<std::string>{"Zebra.tga"}));
}

TEST(MaskedFileList, NoMatchingFileOrNoFolderGivesAnEmptyList)
{
    TTempFolder folder;
    folder.Write("readme.txt");
    EXPECT_TRUE(ListMatchingFiles(folder.NativeName(), BumpFileMask).empty());
    EXPECT_TRUE(ListMatchingFiles(folder.NativeName("missing"), BumpFileMask).empty());
}

}  // namespace
