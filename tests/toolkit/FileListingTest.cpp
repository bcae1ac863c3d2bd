#include "ui/toolkit/FileListing.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TNames = std::vector<std::string>;

TEST(FileListing, MaskSplitsAtSemicolonsDroppingBlanksAndEmptyPatterns)
{
    struct TCase {
        const char* Mask;
        TNames Patterns;
    } cases[] = {
        {"*.bmp;*.jpg", {"*.bmp", "*.jpg"}},
        {" *.txr ; *.tga;;*.jpg;", {"*.txr", "*.tga", "*.jpg"}},
        {"wood.bmp", {"wood.bmp"}},
        {"", {}},
        {" ; ", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Patterns, SplitMask(c.Mask)) << c.Mask;
}

class FileListingFolder : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"b.JPG", "A.bmp", "c.Bmp", "d.txt", "bmp", "Wood.jpg"})
            Folder.WriteFile(name, {});
        std::filesystem::create_directory(Folder.Native("Sub.bmp"));
    }
    TTempFolder Folder;
};

TEST_F(FileListingFolder, ListsMatchingFilesOnlySortedWithoutRegardToCase)
{
    EXPECT_EQ((TNames{"A.bmp", "b.JPG", "c.Bmp", "Wood.jpg"}), ListMatchingFiles(Folder.Path(), "*.bmp;*.jpg"));
    EXPECT_EQ((TNames{"A.bmp", "c.Bmp"}), ListMatchingFiles(Folder.Path() + "\\", "*.BMP"));
}

TEST_F(FileListingFolder, AFileMatchedByTwoPatternsIsListedOnce)
{
    EXPECT_EQ((TNames{"A.bmp", "c.Bmp"}), ListMatchingFiles(Folder.Path(), "*.bmp;a.*;*.BMP"));
}

TEST_F(FileListingFolder, ASingleNameListsThatFileOnlyWhenItIsThere)
{
    EXPECT_EQ((TNames{"c.Bmp"}), ListMatchingFiles(Folder.Path(), "C.BMP"));
    EXPECT_EQ(TNames{}, ListMatchingFiles(Folder.Path(), "e.bmp"));
    EXPECT_EQ(TNames{}, ListMatchingFiles(Folder.Path(), "Sub.bmp"));
}

TEST_F(FileListingFolder, AMissingFolderOrAnEmptyMaskListsNothing)
{
    EXPECT_EQ(TNames{}, ListMatchingFiles(Folder.Path("missing"), "*.bmp;*.jpg"));
    EXPECT_EQ(TNames{}, ListMatchingFiles(Folder.Path(), ""));
}

}  // namespace
