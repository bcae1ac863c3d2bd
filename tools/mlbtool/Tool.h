// What the commands of mlbtool share: the output streams, the exit statuses
// and the table entry through which each command is found and documented.
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"

enum TExit { ExitOk = 0, ExitFailed = 1, ExitUnreadable = 2 };

class TTool {
public:
    TTool(std::ostream& out, std::ostream& err) : Out(out), Err(err) {}
    std::ostream& Out;
    std::ostream& Err;

    // One line on the error stream, "mlbtool: " first.
    void Note(const std::string& message) const;
    // Note, then status.
    int Fail(TExit status, const std::string& message) const;
};

struct TCommand {
    const char* Name;
    const char* Synopsis;  // the arguments after the name, for the usage lines
    const char* Summary;   // what the command does, for mlbtool --help
    const char* Details;   // the rest of mlbtool COMMAND --help: options, output, exit status
    std::vector<TOptionSpec> Options;
    size_t MinOperands;
    size_t MaxOperands;  // Unlimited: any number
    int (*Run)(const TTool& tool, const TCommandLine& line);
};
constexpr size_t Unlimited = static_cast<size_t>(-1);

extern const TCommand ListCommand, CheckCommand, CopyCommand, ThumbsCommand, MissingCommand, RelinkCommand,
    DupesCommand, SheetCommand, MergeCommand, FindCommand;

// The whole tool: args are what follows the program's name. Returns the exit status.
int RunMlbTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
