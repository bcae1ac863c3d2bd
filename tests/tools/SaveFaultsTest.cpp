// copy, merge and relink with each file call of their save failing in turn:
// the file written over stays byte for byte, no temporary file is left, the
// inputs are untouched, and the command says what failed and exits with 1.
#include "ToolTest.h"
#include "tests/common/SaveFaults.h"

namespace {

// Enough materials that the library goes to the disk in several writes.
std::vector<TTfLibMaterial> Materials(const std::string& prefix, int count, const std::string& texture = "")
{
    std::vector<TTfLibMaterial> materials;
    for (int i = 0; i < count; ++i)
        materials.push_back(Material(prefix + std::to_string(i), texture, "", "", i));
    return materials;
}

struct TToolSave {
    const char* Kind;
    std::vector<std::string> Args;  // "@name" stands for the path of name in the work folder
    const char* Target;             // the file the command saves
    std::vector<std::string> Inputs;
    const char* Failure;            // what the command says, "%s" for the save's error
};

void PrintTo(const TToolSave& save, std::ostream* out)
{
    *out << save.Kind;
}

class ToolSaveFaults : public ToolTest, public testing::WithParamInterface<TToolSave> {};

TEST_P(ToolSaveFaults, LeaveTheOldFileNoTemporaryAndTheInputsAndExitWithOne)
{
    const TToolSave& param = GetParam();
    File("root/oak.jpg");
    Library("a.mlb", Materials("a", 25, "C:\\gone\\oak.jpg"));
    Library("b.mlb", Materials("b", 3));
    Library("out.mlb", Materials("old", 1));
    std::vector<std::string> args;
    for (const std::string& arg : param.Args)
        args.push_back(arg[0] == '@' ? Path(arg.substr(1)) : arg);
    std::vector<std::vector<uint8_t>> inputs;
    for (const std::string& input : param.Inputs)
        inputs.push_back(Bytes(input));
    const std::string target = Path(param.Target);

    TSaveFaultCase c;
    c.Kind = param.Kind;
    c.Folder = Work.Native("");
    c.FileName = param.Target;
    c.OldBytes = FileBytesOf(c.Folder / c.FileName);
    c.Reset = [] {};
    c.Save = [&] {
        TToolRun run = RunTool(args);
        return run.Status == 0 ? run.Err : std::to_string(run.Status) + " " + run.Err;
    };
    c.MemoryName = "inputs";
    c.MemoryUnchanged = [&] {
        for (size_t i = 0; i < inputs.size(); ++i)
            if (Bytes(param.Inputs[i]) != inputs[i])
                return false;
        return true;
    };
    c.Expected = [&](const TSaveStep& step) {
        bool created = step.Call == Platform::TFileCall::Create || step.Call == Platform::TFileCall::Replace;
        std::string error = (created ? "Cannot create file \"" : "Cannot write file \"") + target + "\"";
        std::string said = param.Failure;
        said.replace(said.find("%s"), 2, error);
        return "1 mlbtool: " + Replaced(said, "%t", target) + "\n";
    };
    std::vector<TSaveStep> steps = FailEachStep(c);
    ASSERT_GE(steps.size(), 7u);
    EXPECT_EQ(steps[3].Name, "write 3");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolSaveFaults,
    testing::Values(TToolSave{"mlbtool copy", {"copy", "@a.mlb", "@out.mlb"}, "out.mlb", {"a.mlb"}, "%s"},
                    TToolSave{"mlbtool merge", {"merge", "@out.mlb", "@b.mlb", "@a.mlb"}, "out.mlb",
                              {"a.mlb", "b.mlb"}, "%s"},
                    TToolSave{"mlbtool merge into an input", {"merge", "@a.mlb", "@a.mlb", "@b.mlb"}, "a.mlb",
                              {"b.mlb"}, "%s"},
                    TToolSave{"mlbtool relink", {"relink", "--root", "@root", "@a.mlb"}, "a.mlb", {},
                              "%t not saved, left as it was: %s"}),
    [](const testing::TestParamInfo<TToolSave>& info) {
        std::string name;
        for (char ch : std::string(info.param.Kind).substr(8))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

}  // namespace
