// mlbtool find: materials by the words of their names in files and folders.
#include "MaterialJson.h"
#include "ToolTest.h"

namespace {
class FindTest : public ToolTest {
protected:
    void SetUp() override
    {
        Glass = Library("libs/Glass.mlb", {Material("Ruby glass"), Material("Green glass"), Material("Ruby")});
        Stones = Library("libs/stones.mlb", {Material("Ruby granite"), Material("Glassy slate")});
        Desserts = Library("libs/Desserts.mlb", {Material("Cr\xE8me br\xFBl\xE9" "e")});
        Other = Library("other/Other.mlb", {Material("Red glass"), Material("Ruby glass")});
    }
    std::string Glass, Stones, Desserts, Other;
};

TEST_F(FindTest, EveryWordInTheNameOneLineAMatch)
{
    const std::string libs = Path("libs");
#ifdef _WIN32
    const std::string sep = "\\";
#else
    const std::string sep = "/";
#endif
    struct TCase {
        std::vector<std::string> Args;
        int Status;
        std::string Out;
    };
    const TCase cases[] = {
        {{"glass", "ru", Glass}, 0, Glass + " 0 \"Ruby glass\"\n"},
        {{"ru", "glass", Glass, Other}, 0, Glass + " 0 \"Ruby glass\"\n" + Other + " 1 \"Ruby glass\"\n"},
        {{"GLASS RU", Glass}, 0, Glass + " 0 \"Ruby glass\"\n"},
        // A folder's libraries in the order of their names, letter case aside.
        {{"ruby", libs},
         0,
         libs + sep + "Glass.mlb 0 \"Ruby glass\"\n" + libs + sep + "Glass.mlb 2 \"Ruby\"\n" + libs + sep +
             "stones.mlb 0 \"Ruby granite\"\n"},
        {{"CR\xC8ME", "br\xFBl", libs}, 0, libs + sep + "Desserts.mlb 0 \"Cr\\u00e8me br\\u00fbl\\u00e9e\"\n"},
        {{"glass", "stone", libs, Other}, 1, ""},
        // The first argument is a word even when it names a file.
        {{Other, Glass}, 1, ""},
        {{"--json", "glass", "ru", Glass, Other},
         0,
         "[\n  {\"library\": " + JsonString(Glass) + ", \"index\": 0, \"name\": \"Ruby glass\"},\n  {\"library\": " +
             JsonString(Other) + ", \"index\": 1, \"name\": \"Ruby glass\"}\n]\n"},
        {{"zzz", "--json", Glass}, 1, "[]\n"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args{"find"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        TToolRun run = RunTool(args);
        EXPECT_EQ(c.Status, run.Status) << run.Err;
        EXPECT_EQ(c.Out, run.Out);
        EXPECT_EQ("", run.Err);
    }
}

TEST_F(FindTest, ADamagedFileIsSearchedToTheDamageAndAMissingOneFailsTheRun)
{
    std::string cut = DamagedLibrary("Cut.mlb", {Material("Ruby one"), Material("Ruby two"), Material("Ruby three")});
    TToolRun run = RunTool({"find", "ruby", cut});
    EXPECT_EQ(0, run.Status);
    EXPECT_EQ(cut + " 0 \"Ruby one\"\n" + cut + " 1 \"Ruby two\"\n", run.Out);
    EXPECT_NE(std::string::npos, run.Err.find(cut + " is damaged: 2 materials read"));

    // A file that cannot be opened is named; the others are still searched.
    run = RunTool({"find", "ruby", Path("Missing.mlb"), Glass});
    EXPECT_EQ(2, run.Status);
    EXPECT_EQ(Glass + " 0 \"Ruby glass\"\n" + Glass + " 2 \"Ruby\"\n", run.Out);
    EXPECT_NE(std::string::npos, run.Err.find("Missing.mlb"));
}

TEST_F(FindTest, WithoutWordsOrPlacesTheCommandLineIsWrong)
{
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"find", "glass"}, {"find", Glass}, {"find", "  ", Glass}, {"find"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        TToolRun run = RunTool(args);
        EXPECT_EQ(2, run.Status);
        EXPECT_EQ("", run.Out);
        EXPECT_NE(std::string::npos, run.Err.find("usage: mlbtool find")) << run.Err;
    }
}
}  // namespace
