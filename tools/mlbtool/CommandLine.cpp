#include "CommandLine.h"

#include <charconv>

namespace {
const TOptionSpec* FindOption(const std::vector<TOptionSpec>& options, const std::string& name)
{
    for (const TOptionSpec& option : options)
        if (name == option.Name)
            return &option;
    return nullptr;
}
}  // namespace

TCommandLine::TCommandLine(const std::vector<std::string>& args, const std::vector<TOptionSpec>& options)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (arg == "--" && !optionsEnded)
                optionsEnded = true;
            else
                FOperands.push_back(arg);
            continue;
        }
        size_t equals = arg.find('=');
        std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const TOptionSpec* option = FindOption(options, name);
        if (!option)
            throw EUsage("unknown option --" + name);
        std::vector<std::string>& values = FValues[name];
        if (!option->Repeatable && !values.empty())
            throw EUsage("--" + name + " given twice");
        if (!option->Value) {
            if (equals != std::string::npos)
                throw EUsage("--" + name + " takes no value");
            values.emplace_back();
        } else if (equals != std::string::npos) {
            values.push_back(arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            values.push_back(args[++i]);
        } else {
            throw EUsage("--" + name + " needs a value (" + option->Value + ")");
        }
    }
}

std::string TCommandLine::Value(const std::string& name, const std::string& fallback) const
{
    auto it = FValues.find(name);
    return it == FValues.end() ? fallback : it->second.back();
}

std::vector<std::string> TCommandLine::Values(const std::string& name) const
{
    auto it = FValues.find(name);
    return it == FValues.end() ? std::vector<std::string>{} : it->second;
}

int TCommandLine::Number(const std::string& name, int fallback, int minimum, int maximum) const
{
    if (!Has(name))
        return fallback;
    std::string text = Value(name);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
        throw EUsage("--" + name + " must be a whole number from " + std::to_string(minimum) + " to " +
                     std::to_string(maximum) + ", not \"" + text + "\"");
    return value;
}
