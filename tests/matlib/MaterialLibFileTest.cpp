#include <gtest/gtest.h>

#include <functional>

#include "matlib/MaterialLibFile.h"
#include "tests/matlib/MlbFixture.h"

namespace {
const float Color[4] = {0.5f, 0.25f, 1.0f, 0.0f};

// A recognisable thumbnail: red, green and blue vary along rows and columns.
uint16_t PixelAt(int row, int col)
{
    return Pack565(static_cast<uint8_t>(row * 4), static_cast<uint8_t>(col * 4), static_cast<uint8_t>((row + col) * 2));
}
// The same pixel as the file stores it: each channel widened with zero low bits.
uint32_t FileBytesAt(int row, int col)
{
    uint32_t red = (row * 4) & 0xF8, green = (col * 4) & 0xFC, blue = ((row + col) * 2) & 0xF8;
    return red | green << 8 | blue << 16;
}

TTfLibMaterial BaseMaterial(const std::string& name)
{
    TTfLibMaterial m;
    m.FName = name;
    for (int row = 0; row < ThumbSize; ++row)
        for (int col = 0; col < ThumbSize; ++col)
            m.Row(row)[col] = PixelAt(row, col);
    TTfMaterialData& d = m.FData;
    d.Reserved = 0xBEEF;
    d.Shading = 'p';
    d.Faceting = 's';
    d.AutofacetAngle = 30;
    std::memcpy(d.Color, Color, sizeof Color);
    d.Ambience = 0.3f;
    d.Shininess = 0.6f;
    d.Roughness = 0.1f;
    d.Ior = 1.5f;
    return m;
}

TMlbFixture& BaseStart(TMlbFixture& f, const std::string& name, bool procedural)
{
    return f.MaterialStart(name, procedural).MaterialBlock(0xBEEF, 'p', 's', 30, Color, 0.3f, 0.6f, 0.1f, 1.5f);
}

void FillProc(TTfMaterialData& d, uint8_t type, int used)
{
    d.ProcType = type;
    for (int i = 0; i < used; ++i)
        d.Proc.Bytes[i] = static_cast<uint8_t>(i + 1);
}
TMlbFixture& ProcPart(TMlbFixture& f, const char* tag, int used)
{
    f.Raw(tag).U8(0);
    for (int i = 0; i < used; ++i)
        f.U8(static_cast<uint8_t>(i + 1));
    return f;
}

void SetEnviron(TTfMaterialData& d)
{
    d.Environ.Flags = 3;
    d.Environ.FileName = "sky.bmp";
}
void SetTexture(TTfMaterialData& d)
{
    d.Texture = {3, "wood.jpg", 1.0f, -2.5f, 4.0f, 0.125f};
}
void SetBump(TTfMaterialData& d)
{
    d.Bump = {6, "C:\\bumps\\dent.tga", 0.5f, 0.75f, 2.0f, 3.0f, 1e-3f};
}
TMlbFixture& EnvironPart(TMlbFixture& f)
{
    return f.Raw("e:").U8(3).Counted("sky.bmp");
}
TMlbFixture& TexturePart(TMlbFixture& f)
{
    return f.Raw("t:").U8(3).Counted("wood.jpg").F32(1.0f).F32(-2.5f).F32(4.0f).F32(0.125f);
}
TMlbFixture& BumpPart(TMlbFixture& f)
{
    return f.Raw("b:").U8(6).Counted("C:\\bumps\\dent.tga").F32(0.5f).F32(0.75f).F32(2.0f).F32(3.0f).F32(1e-3f);
}

struct TMaterialCase {
    const char* label;
    bool procedural;                        // "PrTx" instead of "Mat1"
    std::function<void(TTfMaterialData&)> setUp;
    std::function<void(TMlbFixture&)> parts;  // items 6 to 9
};

const TMaterialCase MaterialCases[] = {
    {"plain", false, [](TTfMaterialData&) {}, [](TMlbFixture&) {}},
    {"environment", false, SetEnviron, [](TMlbFixture& f) { EnvironPart(f); }},
    {"texture", false, SetTexture, [](TMlbFixture& f) { TexturePart(f); }},
    {"bump", false, SetBump, [](TMlbFixture& f) { BumpPart(f); }},
    {"granite", true, [](TTfMaterialData& d) { FillProc(d, 1, 98); }, [](TMlbFixture& f) { ProcPart(f, "g:", 98); }},
    {"marble", true, [](TTfMaterialData& d) { FillProc(d, 2, 54); }, [](TMlbFixture& f) { ProcPart(f, "m:", 54); }},
    {"wood", true, [](TTfMaterialData& d) { FillProc(d, 3, 76); }, [](TMlbFixture& f) { ProcPart(f, "w:", 76); }},
    {"everything", true,
     [](TTfMaterialData& d) {
         SetEnviron(d);
         SetTexture(d);
         SetBump(d);
         FillProc(d, 1, 98);
     },
     [](TMlbFixture& f) {
         EnvironPart(f);
         TexturePart(f);
         BumpPart(f);
         ProcPart(f, "g:", 98);
     }},
};

std::vector<uint8_t> Written(const std::vector<const TTfLibMaterial*>& materials)
{
    TMemoryStream stream;
    {
        TTfMaterialLibFile file("");
        file.CreateForWrite(stream);
        for (const TTfLibMaterial* m : materials)
            file.WriteMaterial(*m);
    }
    return stream.Bytes();
}

std::vector<std::unique_ptr<TTfLibMaterial>> ReadAll(TStream& stream,
                                                     TThumbnailRead thumbnail = TThumbnailRead::Convert)
{
    std::vector<std::unique_ptr<TTfLibMaterial>> materials;
    TTfMaterialLibFile file("");
    file.OpenForRead(stream);
    while (auto m = file.ReadMaterial(thumbnail))
        materials.push_back(std::move(m));
    return materials;
}
std::vector<std::unique_ptr<TTfLibMaterial>> ReadAll(const std::vector<uint8_t>& bytes)
{
    TMemoryStream stream(bytes);
    return ReadAll(stream);
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, 4) == 0;
}

void ExpectSameMaterial(const TTfLibMaterial& a, const TTfLibMaterial& b)
{
    EXPECT_EQ(a.FName, b.FName);
    EXPECT_EQ(std::memcmp(a.FImage.data(), b.FImage.data(), ThumbBytes), 0);
    const TTfMaterialData &x = a.FData, &y = b.FData;
    EXPECT_EQ(std::memcmp(&x.MaterialBlock(), &y.MaterialBlock(), sizeof(TTfMaterialBlock)), 0);
    EXPECT_EQ(std::memcmp(&x.ProcBlock(), &y.ProcBlock(), sizeof(TTfProcBlock)), 0);
    EXPECT_EQ(+x.Environ.Flags, y.Environ.Flags);
    EXPECT_EQ(x.Environ.FileName, y.Environ.FileName);
    EXPECT_EQ(+x.Texture.Flags, y.Texture.Flags);
    EXPECT_EQ(x.Texture.FileName, y.Texture.FileName);
    for (auto f : {&TTfTextureData::Value1, &TTfTextureData::Value2, &TTfTextureData::URepeats,
                   &TTfTextureData::VRepeats})
        EXPECT_TRUE(SameBits(x.Texture.*f, y.Texture.*f));
    EXPECT_EQ(+x.Bump.Flags, y.Bump.Flags);
    EXPECT_EQ(x.Bump.FileName, y.Bump.FileName);
    for (auto f : {&TTfBumpData::Value1, &TTfBumpData::Value2, &TTfBumpData::URepeats, &TTfBumpData::VRepeats,
                   &TTfBumpData::Amplitude})
        EXPECT_TRUE(SameBits(x.Bump.*f, y.Bump.*f));
}

TEST(MaterialLibFile, WriterEmitsTheTabledItems)
{
    for (const auto& c : MaterialCases) {
        SCOPED_TRACE(c.label);
        TTfLibMaterial m = BaseMaterial(c.label);
        c.setUp(m.FData);
        TMlbFixture expected;
        expected.FileHeader();
        BaseStart(expected, c.label, c.procedural);
        c.parts(expected);
        expected.Thumbnail(FileBytesAt).EndChunk();
        EXPECT_EQ(Written({&m}), expected.Bytes);
        // Reading the fixture back gives the record that was written.
        auto read = ReadAll(expected.Bytes);
        ASSERT_EQ(read.size(), 1u);
        ExpectSameMaterial(*read[0], m);
    }
}

TEST(MaterialLibFile, WritingLeavesTheRecordAsItWas)
{
    TTfLibMaterial m = BaseMaterial("Kept");
    SetTexture(m.FData);
    FillProc(m.FData, 2, 54);
    TTfLibMaterial copy = *m.Clone();
    Written({&m});
    ExpectSameMaterial(m, copy);
}

TEST(MaterialLibFile, PartsWithoutFileNameAndTheTypeByteAreLost)
{
    TTfLibMaterial m = BaseMaterial("Lossy");
    m.FData.Texture = {2, "", 1, 2, 3, 4};
    m.FData.Bump = {2, "", 1, 2, 3, 4, 5};
    m.FData.Environ.Flags = 1;
    m.FData.ProcType = 9;  // no such type: a "PrTx" header and no procedural part
    m.FData.Proc.Bytes[0] = 77;
    TMlbFixture expected;
    expected.FileHeader();
    BaseStart(expected, "Lossy", true).Thumbnail(FileBytesAt).EndChunk();
    EXPECT_EQ(Written({&m}), expected.Bytes);

    auto read = ReadAll(expected.Bytes);
    ASSERT_EQ(read.size(), 1u);
    TTfLibMaterial lost = BaseMaterial("Lossy");
    ExpectSameMaterial(*read[0], lost);
}

TEST(MaterialLibFile, HeaderAndEndChunkHoldNoMaterials)
{
    EXPECT_TRUE(ReadAll(TMlbFixture().FileHeader().EndChunk().Bytes).empty());
    EXPECT_TRUE(ReadAll(TMlbFixture().FileHeader().Bytes).empty());
    // Nor does a file that was never opened, or one read after it was finished.
    // Nor into a material of the caller's, which the search reads into.
    TTfMaterialLibFile unopened("never opened.mlb");
    TTfLibMaterial into;
    EXPECT_EQ(nullptr, unopened.ReadMaterial());
    EXPECT_FALSE(unopened.ReadMaterial(into, TThumbnailRead::Skip));
    TMemoryStream stream(TMlbFixture().FileHeader().EndChunk().Bytes);
    TTfMaterialLibFile finished("");
    finished.OpenForRead(stream);
    finished.Finish();
    EXPECT_EQ(nullptr, finished.ReadMaterial());
    EXPECT_FALSE(finished.ReadMaterial(into, TThumbnailRead::Skip));
}

TEST(MaterialLibFile, WhitePixelIsWrittenWidenedAndReadBack)
{
    TTfLibMaterial m;
    m.FImage[0] = 0xFFFF;
    std::vector<uint8_t> bytes = Written({&m});
    size_t pixels = bytes.size() - 20 - ThumbSize * ThumbSize * 4;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + pixels, bytes.begin() + pixels + 8),
              (std::vector<uint8_t>{248, 252, 248, 0, 0, 0, 0, 0}));
    auto read = ReadAll(bytes);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->FImage[0], 0xFFFF);
}

TEST(MaterialLibFile, TagsMayRepeatInAnyOrder)
{
    TMlbFixture f;
    f.FileHeader();
    BaseStart(f, "Twice", true).Raw("m:").Zeros(54).U8(5);
    TexturePart(f);
    f.Raw("t:").U8(2).Counted("second.bmp").F32(9).F32(8).F32(7).F32(6);
    EnvironPart(f).Raw("w:").Zeros(76).BlackThumbnail().EndChunk();
    auto read = ReadAll(f.Bytes);
    ASSERT_EQ(read.size(), 1u);
    const TTfMaterialData& d = read[0]->FData;
    EXPECT_EQ(d.Texture.FileName, "second.bmp");
    EXPECT_EQ(+d.Texture.Flags, 2);
    EXPECT_EQ(+d.Texture.VRepeats, 6.0f);
    EXPECT_EQ(d.Environ.FileName, "sky.bmp");
    EXPECT_EQ(d.ProcType, 3);
    EXPECT_EQ(d.Proc.Bytes[54], 0);  // the marble's last byte, overwritten by the wood part
}

TEST(MaterialLibFile, TheReaderIdentifiesNothingByItsIdentifier)
{
    // One material with every part, twice: as the writer emits it, and with
    // other chunk identifiers, thumbnail sizes of 0 and tags without colons.
    struct TSpelling {
        const char *Start, *Kind, *Picture, *Environ, *Texture, *Bump, *Proc;
        uint32_t Width, Height;
    };
    const TSpelling spellings[] = {{"MLbE", "PrTx", "CImg", "e:", "t:", "b:", "g:", 56, 56},
                                   {"XyZw", "Mat1", "JUNK", "e?", "tt", "b\0", "g ", 0, 0}};
    std::vector<std::vector<std::unique_ptr<TTfLibMaterial>>> read;
    for (const TSpelling& s : spellings) {
        TMlbFixture f;
        f.FileHeader().Chunk(s.Start, 1).Counted("Spelled").Zeros(2).Chunk(s.Kind, 1);
        f.MaterialBlock(0xBEEF, 'p', 's', 30, Color, 0.3f, 0.6f, 0.1f, 1.5f);
        f.Raw(std::string(s.Environ, 2)).U8(3).Counted("sky.bmp");
        f.Raw(std::string(s.Texture, 2)).U8(3).Counted("wood.jpg").F32(1.0f).F32(-2.5f).F32(4.0f).F32(0.125f);
        f.Raw(std::string(s.Bump, 2)).U8(6).Counted("C:\\bumps\\dent.tga").F32(0.5f).F32(0.75f).F32(2.0f).F32(3.0f).F32(1e-3f);
        ProcPart(f, s.Proc, 98);
        f.Chunk(s.Picture, 1).U32(s.Width).U32(s.Height);
        for (int row = 0; row < 56; ++row)
            for (int col = 0; col < 56; ++col) {
                uint32_t rgb = FileBytesAt(row, col);
                f.U8(rgb & 0xFF).U8((rgb >> 8) & 0xFF).U8((rgb >> 16) & 0xFF).U8(0);
            }
        f.EndChunk();
        read.push_back(ReadAll(f.Bytes));
        ASSERT_EQ(read.back().size(), 1u) << s.Start;
    }
    TTfLibMaterial expected = BaseMaterial("Spelled");
    SetEnviron(expected.FData);
    SetTexture(expected.FData);
    SetBump(expected.FData);
    FillProc(expected.FData, 1, 98);
    ExpectSameMaterial(expected, *read[0][0]);
    ExpectSameMaterial(*read[0][0], *read[1][0]);
}

TEST(MaterialLibFile, LongNameIsCutAndLaterMaterialsStillRead)
{
    TTfLibMaterial first = BaseMaterial(std::string(2000, 'n'));
    TTfLibMaterial second = BaseMaterial("After");
    auto read = ReadAll(Written({&first, &second}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->FName, std::string(1023, 'n'));
    EXPECT_EQ(read[1]->FName, "After");
}

TEST(MaterialLibFile, OverlongStoredLengthEndsTheList)
{
    TMlbFixture f;
    f.FileHeader();
    BaseStart(f, "Good", false).BlackThumbnail();
    f.Chunk("MLbE", 1).U16(1024).Raw(std::string(1024, 'x')).Zeros(2).Chunk("Mat1", 5).Zeros(37).BlackThumbnail();
    BaseStart(f, "Never", false).BlackThumbnail().EndChunk();
    auto read = ReadAll(f.Bytes);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->FName, "Good");
}

// A stream over the first `size` bytes of a buffer, without copying them.
class TPrefixStream : public TStream {
public:
    TPrefixStream(const std::vector<uint8_t>& bytes, size_t size) : FBytes(bytes), FSize(size) {}
    size_t Read(void* buffer, size_t count) override
    {
        size_t n = FPosition < FSize ? std::min(count, FSize - FPosition) : 0;
        std::memcpy(buffer, FBytes.data() + FPosition, n);
        FPosition += n;
        return n;
    }
    size_t Write(const void*, size_t) override { return 0; }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override
    {
        int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? FPosition : FSize;
        FPosition = static_cast<size_t>(base + offset);
        return static_cast<int64_t>(FPosition);
    }
    int64_t Size() override { return static_cast<int64_t>(FSize); }

private:
    const std::vector<uint8_t>& FBytes;
    size_t FSize;
    size_t FPosition = 0;
};

TEST(MaterialLibFile, EveryCutKeepsExactlyTheWholeMaterialsBeforeIt)
{
    TMlbFixture f;
    f.FileHeader();
    std::vector<size_t> ends;
    for (const TMaterialCase* c : {&MaterialCases[7], &MaterialCases[0], &MaterialCases[5]}) {
        BaseStart(f, c->label, c->procedural);
        c->parts(f);
        f.Thumbnail(FileBytesAt);
        ends.push_back(f.Bytes.size());
    }
    f.EndChunk();
    for (size_t cut = 0; cut <= f.Bytes.size(); ++cut) {
        size_t whole = static_cast<size_t>(std::count_if(ends.begin(), ends.end(), [&](size_t e) { return e <= cut; }));
        for (TThumbnailRead thumbnail : {TThumbnailRead::Convert, TThumbnailRead::Skip}) {
            TPrefixStream stream(f.Bytes, cut);
            auto read = ReadAll(stream, thumbnail);
            ASSERT_EQ(read.size(), whole) << "cut at " << cut;
        }
    }
}

TEST(MaterialLibFile, SkippedThumbnailStaysBlackAndTheRecordComesBack)
{
    TTfLibMaterial m = BaseMaterial("Textured");
    m.FData.Texture = {2, "textures\\wood.jpg", 1, 0, 2, 2};
    FillProc(m.FData, 3, 76);
    TMemoryStream written;
    {
        TTfMaterialLibFile file("");
        file.CreateForWrite(written);
        file.WriteMaterial(m);
        file.WriteMaterial(BaseMaterial("Second"));
        file.Finish();
    }
    written.SetPosition(0);
    auto read = ReadAll(written, TThumbnailRead::Skip);
    ASSERT_EQ(read.size(), 2u);
    TTfLibMaterial expected = m;
    std::memset(expected.FImage.data(), 0, ThumbBytes);
    ExpectSameMaterial(*read[0], expected);
    EXPECT_EQ(read[1]->FName, "Second");
}

TEST(LibMaterial, NewMaterialIsEmptyAndCloneIsDeep)
{
    TTfLibMaterial empty;
    EXPECT_TRUE(empty.FName.empty());
    EXPECT_EQ(empty.FImage[ThumbSize * ThumbSize - 1], 0);
    EXPECT_EQ(empty.FData.Shading, 0);

    TTfLibMaterial m = BaseMaterial("Orig");
    SetBump(m.FData);
    auto clone = m.Clone();
    ExpectSameMaterial(*clone, m);
    m.FData.Bump.FileName = "changed";
    m.FImage[5] = 1;
    EXPECT_EQ(clone->FData.Bump.FileName, "C:\\bumps\\dent.tga");
    EXPECT_EQ(clone->FImage[5], PixelAt(0, 5));
}

TEST(LibMaterial, Pack565AndUnpack565)
{
    struct TCase {
        uint8_t r, g, b;
        uint16_t pixel;
    };
    const TCase cases[] = {{255, 255, 255, 0xFFFF}, {0, 0, 0, 0}, {255, 0, 0, 0xF800}, {0, 255, 0, 0x07E0},
                           {0, 0, 255, 0x001F}, {7, 3, 7, 0}, {8, 4, 8, 0x0821}};
    for (const auto& c : cases)
        EXPECT_EQ(Pack565(c.r, c.g, c.b), c.pixel);
    EXPECT_EQ(Unpack565(0xFFFF), 0x00F8FCF8u);
    for (uint32_t p = 0; p <= 0xFFFF; ++p) {
        uint32_t rgb = Unpack565(static_cast<uint16_t>(p));
        ASSERT_EQ(Pack565(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF), p);
    }
}

// 56 scan lines of 16-bit pixels, each line padded as bitmaps are.
struct TTestBitmap {
    std::vector<uint8_t> bits = std::vector<uint8_t>(ThumbSize * 128, 0xEE);
    void* ScanLine(int row) { return bits.data() + row * 128; }
};

TEST(LibMaterial, ImageGoesToAndFromBitmapRows)
{
    TTfLibMaterial m = BaseMaterial("Pic");
    TTestBitmap bitmap;
    m.ImageToBitmap(bitmap);
    uint16_t pixel;
    std::memcpy(&pixel, bitmap.bits.data() + 3 * 128 + 2 * 7, 2);
    EXPECT_EQ(pixel, PixelAt(3, 7));
    EXPECT_EQ(bitmap.bits[3 * 128 + ThumbRowBytes], 0xEE);  // padding untouched

    TTfLibMaterial back;
    back.ImageFromBitmap(bitmap);
    EXPECT_EQ(std::memcmp(back.FImage.data(), m.FImage.data(), ThumbBytes), 0);
}
}  // namespace
