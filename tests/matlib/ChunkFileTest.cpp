#include <gtest/gtest.h>

#include "matlib/ChunkFile.h"
#include "tests/common/TempFolder.h"
#include "tests/matlib/MlbFixture.h"

namespace {
// A stream that takes only so many bytes, like a full disk.
class TFullStream : public TMemoryStream {
public:
    explicit TFullStream(size_t capacity) : FCapacity(capacity) {}
    size_t Write(const void* buffer, size_t count) override
    {
        size_t room = Bytes().size() < FCapacity ? FCapacity - Bytes().size() : 0;
        return TMemoryStream::Write(buffer, count < room ? count : room);
    }

private:
    size_t FCapacity;
};

std::vector<uint8_t> HeaderAndEnd()
{
    return TMlbFixture().FileHeader().EndChunk().Bytes;
}

TEST(ChunkFile, EmptyWrittenFileIsHeaderAndEndChunk)
{
    TTempFolder folder;
    {
        TTfChunkFile file(folder.Path("empty.mlb"));
        file.CreateForWrite();
    }
    EXPECT_EQ(folder.ReadFile("empty.mlb"), HeaderAndEnd());
    EXPECT_EQ(HeaderAndEnd().size(), 52u);
}

TEST(ChunkFile, CreatingTheObjectTouchesNoFile)
{
    TTempFolder folder;
    { TTfChunkFile file(folder.Path("a.mlb")); }
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(ChunkFile, ReadingSkipsAnyHeaderAndWritesNothing)
{
    TTempFolder folder;
    std::vector<uint8_t> bytes(32, 0xAB);
    TMlbFixture tail;
    tail.Counted("abc");
    bytes.insert(bytes.end(), tail.Bytes.begin(), tail.Bytes.end());
    folder.WriteFile("odd.mlb", bytes);
    {
        TTfChunkFile file(folder.Path("odd.mlb"));
        file.OpenForRead();
        EXPECT_EQ(file.ReadString(), "abc");
    }
    EXPECT_EQ(folder.ReadFile("odd.mlb"), bytes);
}

TEST(ChunkFile, MissingOrUncreatableFileRaises)
{
    TTempFolder folder;
    TTfChunkFile missing(folder.Path("missing.mlb"));
    EXPECT_THROW(missing.OpenForRead(), EFOpenError);
    TTfChunkFile uncreatable(folder.Path("no\\such.mlb"));
    EXPECT_THROW(uncreatable.CreateForWrite(), EFCreateError);
}

TEST(ChunkFile, StringsAreCountedAndCutOnWriting)
{
    struct TCase {
        std::string written;
        std::vector<uint8_t> bytes;  // expected length field, low byte first
        std::string readBack;
    };
    const TCase cases[] = {
        {"", {0, 0}, ""},
        {"Oak", {3, 0}, "Oak"},
        {std::string(1023, 'x'), {0xFF, 0x03}, std::string(1023, 'x')},
        {std::string(1024, 'y'), {0xFF, 0x03}, std::string(1023, 'y')},
        {std::string(70000, 'z'), {0xFF, 0x03}, std::string(1023, 'z')},
    };
    for (const auto& c : cases) {
        TMemoryStream stream;
        TTfChunkFile file("");
        file.CreateForWrite(stream);
        file.WriteString(c.written);
        file.Finish();
        const auto& out = stream.Bytes();
        ASSERT_EQ(out.size(), 32 + 2 + c.readBack.size() + 20);
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 32, out.begin() + 34), c.bytes);
        TTfChunkFile in("");
        in.OpenForRead(stream);
        EXPECT_EQ(in.ReadString(), c.readBack);
        EXPECT_EQ(stream.Position(), 34 + static_cast<int64_t>(c.readBack.size()));
    }
}

TEST(ChunkFile, ReadStringStopsAtZeroButConsumesAll)
{
    TMlbFixture f;
    f.Zeros(32).U16(5).Raw(std::string("ab\0cd", 5)).U8(9);
    TMemoryStream stream(f.Bytes);
    TTfChunkFile file("");
    file.OpenForRead(stream);
    EXPECT_EQ(file.ReadString(), "ab");
    EXPECT_EQ(stream.ReadU8(), 9);
}

TEST(ChunkFile, ImpossibleStringLengthIsDamage)
{
    struct TCase {
        uint16_t length;
        size_t present;
    };
    const TCase cases[] = {{1024, 2000}, {0xFFFF, 70000}, {10, 9}};
    for (const auto& c : cases) {
        TMlbFixture f;
        f.Zeros(32).U16(c.length).Zeros(c.present);
        TMemoryStream stream(f.Bytes);
        TTfChunkFile file("");
        file.OpenForRead(stream);
        EXPECT_THROW(file.ReadString(), EReadError) << c.length;
    }
}

TEST(ChunkFile, FailingEndChunkReachesFinishButNotTheDestructor)
{
    TFullStream stream(40);
    {
        TTfChunkFile file("");
        file.CreateForWrite(stream);
        EXPECT_THROW(file.Finish(), EWriteError);
    }
    TFullStream again(40);
    EXPECT_NO_THROW({
        TTfChunkFile file("");
        file.CreateForWrite(again);
    });
}
}  // namespace
