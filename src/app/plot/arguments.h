// A command line cut into options and positional arguments with getopt_long:
// options may come before or after the positionals, "--" ends them, and a
// long option's value may follow an "=". Values are kept as the bytes given.
#pragma once

#include <map>
#include <string>
#include <vector>

struct OptionSpec {
    const char* name;    // the long name, without "--"
    char shortName;      // 0: none
    bool takesValue;
};

struct Arguments {
    std::map<std::string, std::vector<std::string>> values;  // by long name; a switch has one empty value per use
    std::vector<std::string> positionals;

    bool IsSet(const std::string& name) const { return values.count(name) != 0; }
    std::vector<std::string> Values(const std::string& name) const;
};

// Throws a usage PlotError naming the unknown option or the missing value.
Arguments ParseArguments(int argc, char** argv, const std::vector<OptionSpec>& known);
