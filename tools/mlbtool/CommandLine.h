// The arguments of one mlbtool command: options may stand anywhere among the
// operands, as "--name", "--name VALUE" or "--name=VALUE"; "--" ends the options.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that does not fit the command; exit status 2.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TOptionSpec {
    const char* Name;      // without the leading "--"
    const char* Value;     // what the value is called in help ("DIR"); nullptr: a flag
    bool Repeatable;
};

class TCommandLine {
public:
    // args: what follows the command's name. Raises EUsage for an unknown
    // option, a missing value or an option given twice that takes one value.
    TCommandLine(const std::vector<std::string>& args, const std::vector<TOptionSpec>& options);

    bool Has(const std::string& name) const { return FValues.count(name) != 0; }
    // The last value given, or fallback.
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    std::vector<std::string> Values(const std::string& name) const;
    // A whole number from minimum to maximum, or fallback when not given.
    int Number(const std::string& name, int fallback, int minimum, int maximum) const;
    const std::vector<std::string>& Operands() const { return FOperands; }

private:
    std::map<std::string, std::vector<std::string>> FValues;
    std::vector<std::string> FOperands;
};
