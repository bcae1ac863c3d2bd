#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "rtl/Streams.h"
#include "tests/common/TempFolder.h"

namespace {
TEST(Streams, TypedValuesAreLittleEndian)
{
    TMemoryStream stream;
    stream.WriteU16LE(0x1234);
    stream.WriteU32LE(0x89ABCDEF);
    stream.WriteF32LE(1.0f);
    EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0, 0, 0x80, 0x3F}));
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadU16LE(), 0x1234);
    EXPECT_EQ(stream.ReadU32LE(), 0x89ABCDEFu);
    EXPECT_EQ(stream.ReadF32LE(), 1.0f);
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(Streams, ShortReadThrowsAndBytesAreCheckedBeforeReserving)
{
    TMemoryStream stream(std::vector<uint8_t>{1, 2, 3});
    EXPECT_THROW(stream.ReadU32LE(), EReadError);
    stream.SetPosition(0);
    EXPECT_THROW(stream.ReadBytes(SIZE_MAX / 2), EReadError);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_THROW(stream.Skip(4), EReadError);
    EXPECT_EQ(stream.ReadBytes(3), std::string("\1\2\3"));
    EXPECT_THROW(stream.Seek(-4, TSeekOrigin::soCurrent), EStreamError);
}

TEST(Streams, FileStreamReadsWhatWasWritten)
{
    TTempFolder folder;
    {
        TFileStream out(folder.Path("a.bin"), TFileMode::fmCreate);
        out.WriteBytes("hello");
        out.Seek(-2, TSeekOrigin::soCurrent);
        out.WriteBytes("LO!");
        EXPECT_EQ(out.Size(), 6);
    }
    TFileStream in(folder.Path("a.bin"), TFileMode::fmOpenRead);
    EXPECT_EQ(in.Size(), 6);
    in.Seek(1, TSeekOrigin::soBeginning);
    EXPECT_EQ(in.ReadBytes(5), "elLO!");
    EXPECT_THROW(in.ReadU8(), EReadError);
    EXPECT_EQ(in.Write("x", 1), 0u);
}

TEST(Streams, FileErrorsNameTheFile)
{
    TTempFolder folder;
    try {
        TFileStream in(folder.Path("missing.mlb"), TFileMode::fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.mlb"), std::string::npos);
    }
    EXPECT_THROW(TFileStream(folder.Path("no\\such\\folder.mlb"), TFileMode::fmCreate), EFCreateError);
    EXPECT_THROW(TFileStream(folder.Path(), TFileMode::fmOpenRead), EFOpenError);
}
}  // namespace

namespace {
// Pieces smaller and larger than the stream's own buffer, with seeks back
// into bytes already written and reads that cross buffer ends.
TEST(Streams, FileStreamBuffersAcrossSeeksAndLargePieces)
{
    TTempFolder folder;
    std::vector<uint8_t> expected;
    for (size_t i = 0; i < 300000; ++i)
        expected.push_back(static_cast<uint8_t>(i * 7 + i / 251));
    const size_t pieces[] = {1, 3, 70000, 20, 65536, 5, 100000, 13};
    {
        TFileStream out(folder.Path("big.bin"), TFileMode::fmCreate);
        size_t done = 0;
        for (size_t i = 0; done < expected.size(); ++i) {
            size_t n = std::min(pieces[i % 8], expected.size() - done);
            out.WriteBuffer(expected.data() + done, n);
            done += n;
        }
        for (int64_t at : {int64_t(10), int64_t(65530), int64_t(299990)}) {
            out.SetPosition(at);
            out.WriteBytes("ABCDEFGHIJ");
            std::memcpy(expected.data() + at, "ABCDEFGHIJ", 10);
        }
        EXPECT_EQ(out.Size(), 300000);
        out.Close();
    }
    TFileStream in(folder.Path("big.bin"), TFileMode::fmOpenRead);
    std::vector<uint8_t> read(expected.size());
    size_t done = 0;
    for (size_t i = 0; done < read.size(); ++i) {
        size_t n = std::min(pieces[(i + 3) % 8], read.size() - done);
        in.ReadBuffer(read.data() + done, n);
        done += n;
    }
    EXPECT_EQ(read, expected);
    in.SetPosition(65534);
    EXPECT_EQ(in.ReadU16LE(), expected[65534] | expected[65535] << 8);
    in.Seek(-3, TSeekOrigin::soEnd);
    EXPECT_EQ(in.ReadBytes(3), std::string(expected.end() - 3, expected.end()));
}
}  // namespace
