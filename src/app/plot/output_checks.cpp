/*
 * Refuses output names that would destroy an input, overwrite one another or mix on standard
 * output. The plot and the convert command each gather their outputs and input names, then run the
 * same three checks in the same order, so the first clash found is the one reported. Nothing is
 * changed here; a clash ends the check with a usage error.
 */
#include "app/plot/output_checks.h"

#include <unistd.h>

#include "app/plot/plot_error.h"
#include "app/plot/plot_outputs.h"
#include "app/plot/same_file.h"

namespace {

// "-" is standard output, no file: it is no input, and takes one output only.
bool IsFile(const std::string& output) { return !output.empty() && output != kStandardOutputName; }

void CheckInputs(const std::vector<OutputPlace>& outputs, const std::vector<std::string>& inputs) {
    for (const OutputPlace& output : outputs)
        for (const std::string& input : inputs) CheckNotInput({output}, input);
}

// One output on standard output, or one whose row lets it precede the figures and scores;
// a name of descriptor 1 (/dev/stdout) is standard output as "-" is.
void CheckStandardOutput(const std::vector<OutputPlace>& outputs, const std::vector<std::string>& texts) {
    // The first output found on standard output; a second one is refused even when its row may
    // precede the figures.
    const OutputPlace* dash = nullptr;
    for (const OutputPlace& output : outputs) {
        if (OutputDescriptor(output.path) != STDOUT_FILENO) continue;
        if (dash)
            throw UsageError(dash->what + " and " + output.what + " cannot both go to standard output ('-')");
        dash = &output;
    }
    // An output without a row, such as those of the convert command, has no trait to allow
    // sharing. With --stats, "--rows-csv -" passes because its row has kBeforeFigures, while
    // "--cdf -" is refused.
    if (!dash || (dash->row && (dash->row->traits & kBeforeFigures))) return;
    for (const std::string& text : texts)
        throw UsageError(dash->what + " and " + text + " cannot both go to standard output ('-')");
}

// Compares each pair once. Names of standard output are left out, as CheckStandardOutput has
// already dealt with them.
void CheckApart(const std::vector<OutputPlace>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t k = i + 1; k < outputs.size(); ++k)
            if (IsFile(outputs[i].path) && IsFile(outputs[k].path) && SameFile(outputs[i].path, outputs[k].path))
                throw UsageError(outputs[i].what + " and " + outputs[k].what + " cannot both go to '" +
                                 outputs[i].path + "'");
}

}  // namespace

void CheckNotInput(const std::vector<OutputPlace>& outputs, const std::string& input) {
    // An empty input name stands for an option not given and is skipped, so callers can pass
    // optional names without testing them first.
    for (const OutputPlace& output : outputs)
        if (IsFile(output.path) && !input.empty() && SameFile(output.path, input))
            throw UsageError("output '" + output.path + "' is the input file '" + input + "'; it is never overwritten");
}

void CheckPlotOutputs(const PlotOptions& o) {
    const std::vector<OutputPlace> outputs = OutputPlaces(o);
    std::vector<std::string> inputs = o.inputs;
    // Each of these may be empty. They count as inputs as much as the results files do, so an
    // output must not land on a map or a zones file either.
    for (const std::string& input : {o.samples, o.map, o.frame, o.where.zones, o.where.walls}) inputs.push_back(input);
    inputs.insert(inputs.end(), o.floors.begin(), o.floors.end());
    CheckInputs(outputs, inputs);
    std::vector<std::string> texts;
    if (o.stats) texts.push_back("the figures");
    if (!o.scores.empty()) texts.push_back("the scores");
    CheckStandardOutput(outputs, texts);
    CheckApart(outputs);
}

void CheckConvertOutputs(const ConvertOptions& c) {
    // The results are listed even when no output name is given, while the floors are listed only
    // when asked.
    std::vector<OutputPlace> outputs = {{"the results", c.output}};
    if (!c.floorsOut.empty()) outputs.push_back({"the floors", c.floorsOut});
    CheckInputs(outputs, {c.points, c.frame, c.map});
    CheckStandardOutput(outputs, {});
    CheckApart(outputs);
}
