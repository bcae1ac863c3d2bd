// mlbtool: material library files from the command line, read and written by
// the same code as the librarian. This file finds the command and its help.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "Tool.h"

namespace {
const TCommand* const Commands[] = {&ListCommand,    &CheckCommand,  &CopyCommand,
                                    &ThumbsCommand,  &MissingCommand, &RelinkCommand,
                                    &DupesCommand,   &SheetCommand,  &MergeCommand,
                                    &FindCommand};

const char Closing[] =
    "Options may stand anywhere, before or after the command and the files;\n"
    "\"--\" ends them, so that a file name may begin with \"--\". Names and other\n"
    "texts from library files are printed as JSON strings: in quotes, with\n"
    "control characters, quotes, backslashes and bytes above 126 escaped.\n"
    "\n"
    "Exit status: 0 success, 1 failure (the command says which), 2 when a file\n"
    "cannot be opened or the command line is wrong. Errors and warnings are lines\n"
    "on standard error that begin with \"mlbtool: \".\n";

std::string Usage(const TCommand& command)
{
    return std::string("mlbtool ") + command.Name + " " + command.Synopsis;
}

void GeneralHelp(std::ostream& out)
{
    out << "usage: mlbtool COMMAND ARGUMENTS\n"
           "       mlbtool COMMAND --help   (everything about one command)\n"
           "\n"
           "Commands:\n";
    for (const TCommand* command : Commands)
        out << "  " << Usage(*command) << "\n" << command->Summary << "\n";
    out << Closing;
}

void CommandHelp(std::ostream& out, const TCommand& command)
{
    out << "usage: " << Usage(command) << "\n\n" << command.Summary << command.Details;
}

const TCommand* CommandNamed(const std::string& name)
{
    for (const TCommand* command : Commands)
        if (name == command->Name)
            return command;
    return nullptr;
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

int RunCommand(const TTool& tool, const TCommand& command, const std::vector<std::string>& args)
{
    TCommandLine line(args, command.Options);
    size_t n = line.Operands().size();
    if (n < command.MinOperands)
        throw EUsage("too few arguments");
    if (n > command.MaxOperands)
        throw EUsage("too many arguments");
    return command.Run(tool, line);
}
}  // namespace

void TTool::Note(const std::string& message) const
{
    Err << "mlbtool: " << message << "\n";
}

int TTool::Fail(TExit status, const std::string& message) const
{
    Note(message);
    return status;
}

int RunMlbTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TTool tool(out, err);
    // The command is the first argument that is not an option; options may
    // come before it as well as after.
    auto named = std::find_if(args.begin(), args.end(), [](const std::string& a) { return a.empty() || a[0] != '-'; });
    if (named == args.end() || *named == "help") {
        if (named != args.end() || AsksForHelp(args)) {
            GeneralHelp(out);
            return ExitOk;
        }
        return tool.Fail(ExitUnreadable, "no command given (mlbtool --help lists the commands)");
    }
    const std::string& name = *named;
    const TCommand* command = CommandNamed(name);
    if (!command)
        return tool.Fail(ExitUnreadable, "unknown command \"" + name + "\" (mlbtool --help lists the commands)");
    std::vector<std::string> rest(args.begin(), named);
    rest.insert(rest.end(), named + 1, args.end());
    if (AsksForHelp(rest)) {
        CommandHelp(out, *command);
        return ExitOk;
    }
    try {
        return RunCommand(tool, *command, rest);
    } catch (const EUsage& e) {
        return tool.Fail(ExitUnreadable, name + ": " + e.what() + " (usage: " + Usage(*command) + ")");
    } catch (const std::exception& e) {
        return tool.Fail(ExitFailed, e.what());
    }
}
