#include <gtest/gtest.h>

#include "library/SafeFile.h"
#include "library/Streams.h"
#include "tests/library/TempFolder.h"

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
}  // namespace
