// mlbtool copy and merge: whole files through the safe save, and no damaged
// read passed off as a copy.
#include "ToolTest.h"

namespace {
using CopyMergeTest = ToolTest;

TEST_F(CopyMergeTest, MergeOfThreeFilesReadsBackInOrder)
{
    std::string a = Library("a.mlb", {Material("a0"), Material("a1")});
    std::string b = Library("b.mlb", {});
    std::string c = Library("c.mlb", {Material("c0", "t.jpg"), Material("c1"), Material("c2")});
    File("out.mlb", {9, 9, 9});  // replaced
    TToolRun run = RunTool({"merge", Path("out.mlb"), a, b, c});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "5 materials merged into " + Path("out.mlb") + "\n");
    EXPECT_EQ(Names("out.mlb"), (std::vector<std::string>{"a0", "a1", "c0", "c1", "c2"}));
    EXPECT_EQ(ReadBack("out.mlb")[2].FData.Texture.FileName, "t.jpg");

    // Into one of its own inputs.
    EXPECT_EQ(RunTool({"merge", a, a, c}).Status, 0);
    EXPECT_EQ(Names("a.mlb"), (std::vector<std::string>{"a0", "a1", "c0", "c1", "c2"}));
}

TEST_F(CopyMergeTest, AnInputThatCannotBeOpenedWritesNothing)
{
    std::string a = Library("a.mlb", {Material("a0")});
    Library("out.mlb", {Material("old")});
    TToolRun run = RunTool({"merge", Path("out.mlb"), a, Path("none.mlb")});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("nothing written"), std::string::npos) << run.Err;
    EXPECT_EQ(Names("out.mlb"), std::vector<std::string>{"old"});
    EXPECT_EQ(RunTool({"copy", Path("none.mlb"), Path("new.mlb")}).Status, 2);
    EXPECT_FALSE(std::filesystem::exists(Work.Native("new.mlb")));
}

TEST_F(CopyMergeTest, DamagedInputIsReportedAndKeptFromItsOwnOverwrite)
{
    std::string cut = DamagedLibrary("cut.mlb", {Material("first"), Material("second")});
    std::vector<uint8_t> damaged = Bytes("cut.mlb");
    std::string a = Library("a.mlb", {Material("a0")});

    // To another file: what could be read is saved, and the command says so.
    // The first material ends at 32 + 12658: header, then its chunks, name
    // and block and 56 x 56 pixels of four bytes.
    TToolRun run = RunTool({"copy", cut, Path("mended.mlb")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "mlbtool: " + cut + " is damaged: 1 material read; reading stopped at byte 12690 of " +
                           std::to_string(damaged.size()) + "; what follows is not in " + Path("mended.mlb") +
                           "\n");
    EXPECT_EQ(Names("mended.mlb"), std::vector<std::string>{"first"});
    run = RunTool({"merge", Path("merged.mlb"), a, cut});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Names("merged.mlb"), (std::vector<std::string>{"a0", "first"}));

    // Over itself, under whatever name, only with --force.
    std::filesystem::create_directories(Work.Native("sub"));
    struct TOverwrite {
        std::vector<std::string> Args;
    };
    const TOverwrite refused[] = {{{"copy", cut, cut}}, {{"merge", cut, a, cut}}, {{"merge", cut, cut}},
                                  {{"copy", cut, Path("sub\\..\\cut.mlb")}}};
    for (const TOverwrite& o : refused) {
        run = RunTool(o.Args);
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find("not writing over " + cut), std::string::npos) << run.Err;
        EXPECT_EQ(Bytes("cut.mlb"), damaged);
    }
    run = RunTool({"copy", "--force", cut, Path("sub\\..\\cut.mlb")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(Names("cut.mlb"), std::vector<std::string>{"first"});
    EXPECT_EQ(RunTool({"check", cut}).Status, 0);
}

TEST_F(CopyMergeTest, WholeCopyOverItselfIsFine)
{
    std::string a = Library("a.mlb", {Material("a0"), Material("a1")});
    std::vector<uint8_t> before = Bytes("a.mlb");
    TToolRun run = RunTool({"copy", a, a});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "2 materials copied to " + a + "\n");
    EXPECT_EQ(Bytes("a.mlb"), before);
}
}  // namespace
