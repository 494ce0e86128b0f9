/*
 * Builds the two option descriptions getopt_long wants from one table, runs the scan, and files
 * each value under the option's long name, whichever form was typed. What the scan leaves over
 * becomes the positionals. Errors leave by exception, so a returned result comes from a complete
 * scan.
 */
#include "app/plot/arguments.h"

#include <getopt.h>

#include "app/plot/plot_error.h"

std::vector<std::string> Arguments::Values(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::vector<std::string>() : found->second;
}

Arguments ParseArguments(int argc, char** argv, const std::vector<OptionSpec>& known) {
    std::vector<option> longOptions;
    std::string shortOptions = ":";  // ':' comes back for a missing value, '?' for an unknown option
    for (std::size_t i = 0; i < known.size(); ++i) {
        const int has = known[i].takesValue ? required_argument : no_argument;
        // Codes from 256 up cannot clash with a short letter: the third option returns 258, and
        // 258 - 256 leads back to index 2.
        longOptions.push_back({known[i].name, has, nullptr, int(256 + i)});
        if (known[i].shortName) shortOptions += std::string(1, known[i].shortName) + (known[i].takesValue ? ":" : "");
    }
    // getopt_long finds the end of the table by this all-zero entry.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    Arguments arguments;
    // Silences getopt's own messages; the errors are thrown instead.
    opterr = 0;
    optind = 0;  // a fresh scan, also when called more than once in a process
    int code = 0;
    while ((code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) != -1) {
        const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        if (code == '?') {
            const std::string name = optopt != 0 ? std::string("-") + char(optopt) : given.substr(0, given.find('='));
            throw UsageError("unknown option '" + name + "'");
        }
        if (code == ':') throw UsageError("option '" + given + "' needs a value");
        std::size_t index = known.size();
        if (code >= 256) {
            index = std::size_t(code - 256);
        } else {
            for (std::size_t i = 0; i < known.size(); ++i)
                if (known[i].shortName == code) index = i;
        }
        if (index >= known.size()) throw UsageError("unknown option '" + given + "'");
        arguments.values[known[index].name].push_back(known[index].takesValue && optarg ? optarg : "");
    }
    // The scan has moved the positionals behind the options by now, so they start at optind.
    for (int i = optind; i < argc; ++i) arguments.positionals.emplace_back(argv[i]);
    return arguments;
}
