/*
 * Adds compare's own switch to the run's options and checks the parsed result for what a
 * comparison can take. ReadCompareOptions needs the inputs and outputs already filled in
 * `options`.
 */
#include "app/plot/compare_options.h"

#include <cstring>

#include "app/plot/plot_error.h"

std::vector<KnownOption> CompareOptions(std::vector<KnownOption> runOptions) {
    runOptions.push_back({"unpaired", 0, false});
    return runOptions;
}

void RefuseWhatCompareDoesNotTake(const CommandLine& line) {
    // compare compares whole runs: groups would be dropped without a word.
    if (line.IsSet("by")) throw UsageError("compare compares whole runs and takes no '--by': it is an option of a plot run");
}

void ReadCompareOptions(const CommandLine& line, PlotOptions& options) {
    options.compare = true;
    options.unpaired = line.IsSet("unpaired");
    if (options.inputs.size() < 2)
        throw UsageError("compare needs two runs or more: the baseline first, then each run to compare with it");
    // --stats needs no exception here: it is a flag of its own, options.stats, and the names
    // compared are those of the output rows.
    for (const AskedOutput& asked : options.outputs) {
        const char* option = asked.row->option;
        if (std::strcmp(option, "stats-json") != 0 && std::strcmp(option, "table-csv") != 0 &&
            std::strcmp(option, "cdf") != 0)
            throw UsageError(std::string("compare writes --stats, --stats-json, --table-csv and --cdf; not --") + option);
    }
}
