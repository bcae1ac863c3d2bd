#include <gtest/gtest.h>

#include "rtl/SafeFile.h"
#include "rtl/Streams.h"
#include "tests/common/TempFolder.h"

namespace {
const std::vector<uint8_t> OldBytes{'o', 'l', 'd', 0, 1, 2};

TEST(SafeFile, ReplacesTheTargetWithWhatWasWritten)
{
    TTempFolder folder;
    folder.WriteFile("a.mlb", OldBytes);
    WriteFileSafely(folder.Path("a.mlb"), [](TStream& s) { s.WriteBytes("new contents"); });
    EXPECT_EQ(folder.ReadFile("a.mlb"), (std::vector<uint8_t>{'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't',
                                                               's'}));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a.mlb"});
}

TEST(SafeFile, CreatesAMissingTarget)
{
    TTempFolder folder;
    WriteFileSafely(folder.Path("b.mlb"), [](TStream& s) { s.WriteU8(7); });
    EXPECT_EQ(folder.ReadFile("b.mlb"), std::vector<uint8_t>{7});
}

TEST(SafeFile, FailureHalfwayLeavesTheOldFileAndNoTemporary)
{
    TTempFolder folder;
    folder.WriteFile("a.mlb", OldBytes);
    EXPECT_THROW(WriteFileSafely(folder.Path("a.mlb"),
                                 [](TStream& s) {
                                     s.WriteBytes(std::string(100000, 'x'));
                                     throw EWriteError();
                                 }),
                 EWriteError);
    EXPECT_EQ(folder.ReadFile("a.mlb"), OldBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a.mlb"});
}

TEST(SafeFile, UncreatableTemporaryRaisesAndTouchesNothing)
{
    TTempFolder folder;
    EXPECT_THROW(WriteFileSafely(folder.Path("missing\\a.mlb"), [](TStream&) {}), EFCreateError);
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(SafeFile, TheErrorNamesTheFileBeingSavedNotTheTemporary)
{
    TTempFolder folder;
    std::string target = folder.Path("missing\\Wood.mlb");
    try {
        WriteFileSafely(target, [](TStream&) {});
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string("Cannot create file \"") + target + "\"", e.what());
    }
}

TEST(SafeFile, ANameAsLongAsTheFileSystemAllowsIsSaved)
{
    TTempFolder folder;
    for (size_t length : {251u, 255u}) {
        std::string name = std::string(length - 4, 'n') + ".mlb";
        WriteFileSafely(folder.Path(name), [](TStream& s) { s.WriteBytes("long"); });
        EXPECT_EQ(folder.ReadFile(name), (std::vector<uint8_t>{'l', 'o', 'n', 'g'}));
        WriteFileSafely(folder.Path(name), [](TStream& s) { s.WriteBytes("again"); });  // over the file
        EXPECT_EQ(folder.ReadFile(name).size(), 5u);
    }
    EXPECT_EQ(folder.Entries().size(), 2u);
}

TEST(SafeFile, FilesThatHappenToHaveTheTemporaryNamesAreLeftAlone)
{
    TTempFolder folder;
    for (const char* other : {"~1.tmp", "~2.tmp", "~1", "~2"})
        folder.WriteFile(other, OldBytes);
    WriteFileSafely(folder.Path("a.mlb"), [](TStream& s) { s.WriteU8(1); });
    WriteFileSafely(folder.Path("Woods.mlb"), [](TStream& s) { s.WriteU8(2); });
    for (const char* other : {"~1.tmp", "~2.tmp", "~1", "~2"})
        EXPECT_EQ(folder.ReadFile(other), OldBytes) << other;
    EXPECT_EQ(folder.Entries().size(), 6u);
}
}  // namespace
