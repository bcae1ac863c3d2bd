// The command line and the output of the older commands: options anywhere,
// offsets inside the file, escaped names, help for every command.
#include "ToolTest.h"

namespace {
using FaultsTest = ToolTest;

TEST_F(FaultsTest, OptionsGoAnywhere)
{
    std::string lib = Library("lib.mlb", {Material("a")});
    std::string expected = RunTool({"list", lib, "--json"}).Out;
    ASSERT_EQ(expected.substr(0, 13), "[\n  {\"name\": ");
    const std::vector<std::vector<std::string>> orders = {
        {"list", "--json", lib}, {"--json", "list", lib}, {"list", lib, "--json"}};
    for (const auto& args : orders)
        EXPECT_EQ(RunTool(args).Out, expected);
    File("root/x.jpg");
    EXPECT_EQ(RunTool({"missing", lib, "--root", Path("root"), "--json"}).Out,
              RunTool({"missing", "--json", "--root=" + Path("root"), lib}).Out);
    // "--" ends the options, so that a file may be called "--json".
    Library("--json", {Material("dash")});
    auto saved = std::filesystem::current_path();
    std::filesystem::current_path(Work.Native(""));
    TToolRun dashed = RunTool({"list", "--", "--json"});
    std::filesystem::current_path(saved);
    EXPECT_EQ(dashed.Out, "0: \"dash\" shading p, faceting s, proc 0, texture -, bump -, environ -\n") << dashed.Err;
}

TEST_F(FaultsTest, WrongCommandLinesExitWithTwo)
{
    std::string lib = Library("lib.mlb", {Material("a")});
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate"},
        {"list"},
        {"list", lib, lib},
        {"list", "--jsn", lib},
        {"list", "--json=yes", lib},
        {"copy", lib},
        {"missing", "--root"},
        {"sheet", "--columns", "2", "--columns", "3", lib, Path("s.png")},
        {"merge", Path("out.mlb")},
    };
    for (const auto& args : wrong) {
        TToolRun run = RunTool(args);
        EXPECT_EQ(run.Status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(run.Err.substr(0, 9), "mlbtool: ");
        EXPECT_EQ(run.Out, "");
    }
}

TEST_F(FaultsTest, CheckOfAFileShorterThanItsHeaderStaysInsideIt)
{
    File("short.mlb", {'C', 'a', 'l'});
    TToolRun run = RunTool({"check", Path("short.mlb")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out,
              "0 materials read; reading stopped at byte 3 of 3; the file is shorter than its 32-byte header\n");
    File("header.mlb", std::vector<uint8_t>(32, ' '));
    EXPECT_EQ(RunTool({"check", Path("header.mlb")}).Out,
              "0 materials read; reading stopped at byte 32 of 32; no proper end chunk closes the file there\n");
}

TEST_F(FaultsTest, PlainListEscapesControlCharactersOfNames)
{
    std::string lib = Library("lib.mlb", {Material("red\x1b[31m\r\nbell\a", "tex\x1b.jpg"), Material("caf\xe9")});
    TToolRun run = RunTool({"list", lib});
    EXPECT_EQ(run.Out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.Out.find('\r'), std::string::npos);
    EXPECT_NE(run.Out.find("0: \"red\\u001b[31m\\u000d\\u000abell\\u0007\" shading p"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("texture \"tex\\u001b.jpg\""), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("1: \"caf\\u00e9\""), std::string::npos) << run.Out;
}

TEST_F(FaultsTest, HelpDocumentsEveryCommand)
{
    TToolRun general = RunTool({"--help"});
    EXPECT_EQ(general.Status, 0);
    for (const char* name : {"list", "check", "copy", "thumbs", "missing", "relink", "dupes", "sheet", "merge"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(general.Out.find(std::string("  mlbtool ") + name + " "), std::string::npos);
        for (const std::vector<std::string>& args : {std::vector<std::string>{name, "--help"},
                                                     std::vector<std::string>{"--help", name},
                                                     std::vector<std::string>{name, "x", "-h"}}) {
            TToolRun run = RunTool(args);
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(run.Out.substr(0, 16 + std::strlen(name)), std::string("usage: mlbtool ") + name + " ");
            EXPECT_NE(run.Out.find("Exit status"), std::string::npos);
        }
    }
    EXPECT_NE(RunTool({"missing", "--help"}).Out.find("--root DIR"), std::string::npos);
}
}  // namespace
