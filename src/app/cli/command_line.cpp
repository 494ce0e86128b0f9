#include "app/cli/command_line.h"

#include <getopt.h>

#include <algorithm>

namespace {

// The argument getopt_long read from, `from` being where it stood before:
// the first option at or after it (it passes positionals over, and leaves
// them and what is after its place as they were).
std::string ArgumentRead(int argc, char** argv, int from) {
    for (int i = std::max(from, 1); i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') return argv[i];
    return from > 0 && from <= argc ? argv[from - 1] : "";
}

}  // namespace

std::vector<std::string> CommandLine::Values(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::vector<std::string>() : found->second;
}

CommandLineOutcome ParseCommandLine(int argc, char** argv, const std::vector<KnownOption>& known,
                                    const std::vector<std::string>& stopAt) {
    std::vector<option> longOptions;
    std::string shortOptions = ":";  // ':' comes back for a missing value, '?' for an unknown option
    for (std::size_t i = 0; i < known.size(); ++i) {
        const int has = known[i].takesValue ? required_argument : no_argument;
        longOptions.push_back({known[i].name, has, nullptr, int(256 + i)});
        if (known[i].shortName) shortOptions += std::string(1, known[i].shortName) + (known[i].takesValue ? ":" : "");
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    CommandLineOutcome outcome;
    opterr = 0;
    optind = 0;  // a fresh scan, also when called more than once in a process
    int from = 1;
    int code = 0;
    while ((code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) != -1) {
        if (code == '?' || code == ':') {
            // optopt: a short option's letter, a long option's code (256 and up), or 0.
            const bool shortOption = optopt > 0 && optopt < 256;
            outcome.argument = ArgumentRead(argc, argv, from);
            outcome.option = shortOption ? std::string("-") + char(optopt)
                                         : outcome.argument.substr(0, outcome.argument.find('='));
            outcome.problem = code == ':'      ? CommandLineProblem::MissingValue
                              : optopt >= 256 ? CommandLineProblem::ValueNotTaken
                                              : CommandLineProblem::UnknownOption;
            if (outcome.problem == CommandLineProblem::UnknownOption && outcome.option.rfind("--", 0) == 0)
                for (const KnownOption& candidate : known)
                    if (std::string(candidate.name).rfind(outcome.option.substr(2), 0) == 0)
                        outcome.startOf.push_back(std::string("--") + candidate.name);
            return outcome;
        }
        from = optind;
        std::size_t index = known.size();
        if (code >= 256) {
            index = std::size_t(code - 256);
        } else {
            for (std::size_t i = 0; i < known.size(); ++i)
                if (known[i].shortName == code) index = i;
        }
        const KnownOption& taken = known[index];
        outcome.line.values[taken.name].push_back(taken.takesValue && optarg ? optarg : "");
        if (std::find(stopAt.begin(), stopAt.end(), taken.name) != stopAt.end()) return outcome;
    }
    for (int i = optind; i < argc; ++i) outcome.line.positionals.emplace_back(argv[i]);
    return outcome;
}
