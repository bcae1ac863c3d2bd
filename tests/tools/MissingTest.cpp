// mlbtool missing: images looked for at each of the module's places, then
// under root trees.
#include "MaterialJson.h"
#include "ToolTest.h"
#include "rtl/Platform.h"

#include <algorithm>

namespace {
class MissingTest : public ToolTest {
protected:
    // A host folder with one image in each of its places, and a Truespac.cfg
    // naming one texture folder with its backslash and one without.
    std::string Host()
    {
        File("host/h.jpg");
        File("host/textures/t.jpg");
        File("host/bumps/b.tga");
        File("host/envirmnt/e.bmp");
        File("tex1/c.jpg");
        File("tex2/d.jpg");
        std::string cfg = "ObjectDir x\r\nTextureDir " + Path("tex1") + "\\;" + Path("tex2") + "\r\n";
        File("host/Truespac.cfg", std::vector<uint8_t>(cfg.begin(), cfg.end()));
        return Path("host");
    }
    // "LIBRARY INDEX "NAME" WHICH "STORED"" as a missing line begins.
    std::string Line(const std::string& library, int index, const std::string& name, const char* which,
                     const std::string& stored)
    {
        return library + " " + std::to_string(index) + " " + JsonString(name) + " " + which + " " +
               JsonString(stored);
    }
};

struct TPlaceCase {
    const char* Stored;
    bool Missing;
};

TEST_F(MissingTest, EachPlaceOfTheResolutionOrder)
{
    std::string host = Host();
    File("stored/s.jpg");
    File("tex2x.jpg");
    // The file system's own rule for letter case decides.
    const bool caseMatters = Platform::FileNameKey("H.JPG") != Platform::FileNameKey("h.jpg");
    const TPlaceCase cases[] = {
        {"h.jpg", false},                  // the host folder
        {"X:\\gone\\t.jpg", false},        // its textures folder, whatever the stored folder
        {"b.tga", false},                  // bumps
        {"e.bmp", false},                  // envirmnt
        {"c.jpg", false},                  // a texture folder of Truespac.cfg
        {"d.jpg", true},                   // a configured folder without its backslash matches nothing
        {"s.jpg", true},                   // only where it was stored
        {"nowhere.jpg", true},
        {"x.jpg", false},                  // ... but its name and the file name make a file beside it
        {"H.JPG", caseMatters},            // the host folder's h.jpg where names ignore letter case
        {"textures", true},                // a folder is no image file
    };
    std::vector<TTfLibMaterial> materials;
    for (const TPlaceCase& c : cases)
        materials.push_back(Material(c.Stored, c.Stored));
    materials.push_back(Material("as stored", Path("stored\\s.jpg")));
    std::string lib = Library("lib.mlb", materials);

    TToolRun run = RunTool({"missing", "--host", host, lib});
    EXPECT_EQ(run.Status, 1) << run.Err;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string line = Line(lib, static_cast<int>(i), cases[i].Stored, "texture", cases[i].Stored) + " not found";
        EXPECT_EQ(run.Out.find(line) != std::string::npos, cases[i].Missing) << cases[i].Stored << "\n" << run.Out;
    }
    EXPECT_EQ(run.Out.find("as stored"), std::string::npos);
    const auto missing = std::count_if(std::begin(cases), std::end(cases), [](const TPlaceCase& c) { return c.Missing; });
    EXPECT_NE(run.Out.find("\n" + std::to_string(missing) + " images missing, 0 of them found under a root\n"), std::string::npos)
        << run.Out;

    // Without the host folder only what exists as stored is found.
    run = RunTool({"missing", lib});
    EXPECT_NE(run.Out.find(std::to_string(std::size(cases)) + " images missing"), std::string::npos) << run.Out;
}

TEST_F(MissingTest, EveryImageOfAMaterialIsLookedFor)
{
    std::string host = Host();
    std::string lib = Library("lib.mlb", {Material("all", "t.jpg", "gone.tga", "gone.bmp"),
                                          Material("env", "", "", "e.bmp")});
    TToolRun run = RunTool({"missing", "--host", host, lib});
    EXPECT_EQ(run.Out, Line(lib, 0, "all", "bump", "gone.tga") + " not found\n" +
                           Line(lib, 0, "all", "environment", "gone.bmp") + " not found\n" +
                           "2 images missing, 0 of them found under a root\n");
}

TEST_F(MissingTest, RootTreeHoldingTheFileTwoLevelsDown)
{
    File("root/one/two/lost.jpg");
    File("root/one/two/other.tga");
    std::string lib = Library("lib.mlb", {Material("Oak", "C:\\old\\lost.jpg"), Material("Gone", "", "gone.tga")});
    std::string found = Printed("root/one/two/lost.jpg");

    TToolRun run = RunTool({"missing", lib, "--root", Path("root")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, Line(lib, 0, "Oak", "texture", "C:\\old\\lost.jpg") + " found at " + JsonString(found) +
                           "\n" + Line(lib, 1, "Gone", "bump", "gone.tga") + " not found\n" +
                           "2 images missing, 1 of them found under a root\n");

    run = RunTool({"missing", "--json", lib, "--root", Path("root")});
    EXPECT_EQ(run.Out, "[\n  {\"library\": " + JsonString(lib) +
                           ", \"index\": 0, \"name\": \"Oak\", \"image\": \"texture\", \"stored\": " +
                           JsonString("C:\\old\\lost.jpg") + ", \"foundAt\": " + JsonString(found) +
                           "},\n  {\"library\": " + JsonString(lib) +
                           ", \"index\": 1, \"name\": \"Gone\", \"image\": \"bump\", \"stored\": \"gone.tga\", "
                           "\"foundAt\": null}\n]\n");
}

TEST_F(MissingTest, RootsAreSearchedInTheOrderGiven)
{
    File("first/deep/down/x.jpg");
    File("second/x.jpg");
    std::string lib = Library("lib.mlb", {Material("m", "x.jpg")});
    TToolRun run = RunTool({"missing", "--root", Path("first"), "--root", Path("second"), lib});
    EXPECT_NE(run.Out.find("found at " + JsonString(Printed("first/deep/down/x.jpg"))), std::string::npos)
        << run.Out;
    run = RunTool({"missing", "--root", Path("second"), "--root", Path("first"), lib});
    EXPECT_NE(run.Out.find("found at " + JsonString(Printed("second/x.jpg"))), std::string::npos) << run.Out;
}

TEST_F(MissingTest, ExitStatusTellsNothingMissingSomethingMissingAndUnreadable)
{
    std::string host = Host();
    std::string whole = Library("whole.mlb", {Material("ok", "t.jpg")});
    std::string lacking = Library("lacking.mlb", {Material("no", "nowhere.jpg")});

    TToolRun run = RunTool({"missing", "--host", host, whole});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "no image missing\n");
    EXPECT_EQ(RunTool({"missing", "--host", host, whole, lacking}).Status, 1);

    run = RunTool({"missing", "--host", host, Path("none.mlb"), lacking});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Out.find(Line(lacking, 0, "no", "texture", "nowhere.jpg")), std::string::npos);
    EXPECT_NE(run.Err.find("none.mlb"), std::string::npos);

    EXPECT_EQ(RunTool({"missing", "--root", Path("no such root"), whole}).Status, 2);
    EXPECT_EQ(RunTool({"missing", "--host", Path("no such host"), whole}).Status, 2);
}

TEST_F(MissingTest, DamagedLibraryIsCheckedAsFarAsItReadsWithAWarning)
{
    std::string lib = DamagedLibrary("cut.mlb", {Material("first", "lost.jpg"), Material("second", "gone.jpg")});
    TToolRun run = RunTool({"missing", lib});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("lost.jpg"), std::string::npos);
    EXPECT_EQ(run.Out.find("gone.jpg"), std::string::npos);
    EXPECT_NE(run.Err.find(lib + " is damaged: 1 material read"), std::string::npos) << run.Err;
}
}  // namespace
