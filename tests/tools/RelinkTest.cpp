// mlbtool relink: full paths stored for images found under a root, and files
// left alone when nothing changes or when they are damaged.
#include "MaterialJson.h"
#include "ToolTest.h"
#include "tests/matlib/MlbFixture.h"

namespace {
using RelinkTest = ToolTest;

TEST_F(RelinkTest, StoresFullPathsOfImagesFoundUnderARoot)
{
    File("root/wood/oak.jpg");
    File("root/bumps/deep/dent.tga");
    File("host/textures/known.jpg");
    std::string lib = Library("lib.mlb", {Material("Oak", "C:\\gone\\oak.jpg", "dent.tga"),
                                          Material("Known", "known.jpg", "", "nowhere.bmp")});
    TToolRun run = RunTool({"relink", lib, "--root", Path("root"), "--host", Path("host")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The file found as this system writes it and, where that differs, what is stored.
    auto relinked = [this](const std::string& relative) {
        std::string line = JsonString(Printed(relative));
        return Printed(relative) == Stored(relative) ? line : line + ", stored as " + JsonString(Stored(relative));
    };
    EXPECT_EQ(run.Out, lib + " 0 \"Oak\" texture " + JsonString("C:\\gone\\oak.jpg") + " -> " +
                           relinked("root/wood/oak.jpg") + "\n" + lib + " 0 \"Oak\" bump \"dent.tga\" -> " +
                           relinked("root/bumps/deep/dent.tga") + "\n" + lib +
                           ": 2 images relinked, saved, 1 image still missing\n");
    std::vector<TTfLibMaterial> back = ReadBack("lib.mlb");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].FData.Texture.FileName, Stored("root/wood/oak.jpg"));
    EXPECT_EQ(back[0].FData.Bump.FileName, Stored("root/bumps/deep/dent.tga"));
    EXPECT_EQ(back[1].FData.Texture.FileName, "known.jpg");
    EXPECT_EQ(back[1].FData.Environ.FileName, "nowhere.bmp");
    // Everything else of the materials is as it was.
    TTfLibMaterial expected = Material("Oak", Stored("root/wood/oak.jpg"), Stored("root/bumps/deep/dent.tga"));
    EXPECT_EQ(0, std::memcmp(back[0].FImage.data(), expected.FImage.data(), ThumbBytes));
    EXPECT_EQ(back[0].FData.Texture.Flags, 2);

    EXPECT_EQ(RunTool({"missing", "--host", Path("host"), lib}).Out,
              lib + " 1 \"Known\" environment \"nowhere.bmp\" not found\n"
                    "1 image missing, 0 of them found under a root\n");
}

TEST_F(RelinkTest, ALibraryWithNothingToRelinkStaysByteForByte)
{
    File("root/a.jpg");
    File("stored/here.jpg");
    // Written by another program: the two spare bytes after the name are not
    // what the librarian writes, so any rewrite would show.
    TMlbFixture fixture;
    const float color[4] = {1, 0, 0, 0};
    fixture.FileHeader().Chunk("MLbE", 1).Counted("Kept").U8(0xAB).U8(0xCD).Chunk("Mat1", 5);
    fixture.MaterialBlock(0, 'p', 's', 0, color, 0, 0, 0, 1).Raw("t:").U8(2).Counted(Path("stored\\here.jpg"));
    fixture.F32(0).F32(0).F32(1).F32(1).BlackThumbnail().EndChunk();
    Work.WriteFile("kept.mlb", fixture.Bytes);

    TToolRun run = RunTool({"relink", "--root", Path("root"), Path("kept.mlb")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, Path("kept.mlb") + ": nothing to relink, left as it was\n");
    EXPECT_EQ(Bytes("kept.mlb"), fixture.Bytes);
}

TEST_F(RelinkTest, DryRunReportsAndWritesNothing)
{
    File("root/sub/a.jpg");
    std::string lib = Library("lib.mlb", {Material("A", "a.jpg")});
    std::vector<uint8_t> before = Bytes("lib.mlb");
    TToolRun run = RunTool({"relink", "--dry-run", "--root", Path("root"), lib});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("\"a.jpg\" -> " + JsonString(Printed("root/sub/a.jpg"))), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(lib + ": 1 image to relink, not written (--dry-run)"), std::string::npos) << run.Out;
    EXPECT_EQ(Bytes("lib.mlb"), before);
}

TEST_F(RelinkTest, DamagedLibraryIsNotRewrittenAndTheOthersAre)
{
    File("root/a.jpg");
    std::string cut = DamagedLibrary("cut.mlb", {Material("A", "a.jpg"), Material("B", "a.jpg")});
    std::string whole = Library("whole.mlb", {Material("C", "a.jpg")});
    std::vector<uint8_t> cutBefore = Bytes("cut.mlb");
    TToolRun run = RunTool({"relink", "--root", Path("root"), cut, whole});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(cut + " is damaged: 1 material read; reading stopped at byte"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("not rewritten"), std::string::npos);
    EXPECT_EQ(Bytes("cut.mlb"), cutBefore);
    EXPECT_EQ(ReadBack("whole.mlb")[0].FData.Texture.FileName, Stored("root/a.jpg"));
}

TEST_F(RelinkTest, NeedsARootAndExistingFiles)
{
    std::string lib = Library("lib.mlb", {Material("A", "a.jpg")});
    TToolRun run = RunTool({"relink", lib});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("--root"), std::string::npos);
    File("root/x.jpg");
    EXPECT_EQ(RunTool({"relink", "--root", Path("root"), Path("none.mlb"), lib}).Status, 2);
}
}  // namespace
