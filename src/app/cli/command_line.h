// A command line cut into options and positional arguments with getopt_long,
// the same way for both programs: options may come before or after the
// positionals, "--" ends them, a long option's value may follow an "=", and
// a unique prefix of a long option names it ("--pix 20"). Values are kept as
// the bytes given. What is wrong is handed back, for the program to say in
// its own words.
#pragma once

#include <map>
#include <string>
#include <vector>

struct KnownOption {
    const char* name;  // the long name, without "--"
    char shortName;    // 0: none
    bool takesValue;
};

struct CommandLine {
    std::map<std::string, std::vector<std::string>> values;  // by long name; a switch has one empty value per use
    std::vector<std::string> positionals;

    bool IsSet(const std::string& name) const { return values.count(name) != 0; }
    std::vector<std::string> Values(const std::string& name) const;
};

enum class CommandLineProblem {
    None,
    UnknownOption,  // not an option of the program, or a prefix of several
    MissingValue,   // an option that takes a value came last
    ValueNotTaken,  // a switch given a value: "--stats=3"
};

struct CommandLineOutcome {
    CommandLine line;
    CommandLineProblem problem = CommandLineProblem::None;
    std::string argument;  // with a problem: the whole argument it is in ("--zoom=2", "-qwindowtitle")
    std::string option;    // with a problem: the option as named ("--zoom", "-q")
    // An unknown option that is the start of several long ones: those, as
    // "--name", in the order known ("--error": --error-map, --error-max ...).
    std::vector<std::string> startOf;
};

// Reads the arguments after argv[0]. A switch of `stopAt` ends the reading
// where it stands: what follows it is neither read nor checked.
CommandLineOutcome ParseCommandLine(int argc, char** argv, const std::vector<KnownOption>& known,
                                    const std::vector<std::string>& stopAt = {});
