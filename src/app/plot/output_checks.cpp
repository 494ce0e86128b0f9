/*
 * Gathers the names a run will write and compares them with its inputs and with each other,
 * throwing at the first clash. The plot and the convert check both build a list of named outputs
 * and take it through the same three steps: inputs, standard output, then pairs of outputs. Their
 * order decides which message the user gets when several rules are broken. SameFile decides
 * whether two names mean one file.
 */
#include "app/plot/output_checks.h"

#include <sys/stat.h>

#include "app/plot/plot_error.h"
#include "app/plot/plot_outputs.h"
#include "app/plot/same_file.h"
#include "platform/path_parts.h"

namespace {

// "-" is standard output, no file: it is no input, and takes one output only.
bool IsFile(const std::string& output) { return !output.empty() && output != kStandardOutputName; }

// A link to a folder counts as one, since stat follows links; a missing path does not.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Cuts at the last dot only, so "a.b.txt" gives "a.b". A name whose only dot comes first, like
// ".txt", stays whole.
std::string Stem(const std::string& path) {
    const std::string name = NameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void CheckInputs(const std::vector<NamedOutput>& outputs, const std::vector<std::string>& inputs) {
    for (const NamedOutput& output : outputs)
        for (const std::string& input : inputs) CheckNotInput({output}, input);
}

// One output on standard output, or the rows before the text figures.
void CheckStandardOutput(const std::vector<NamedOutput>& outputs, const std::vector<std::string>& texts,
                         const std::string& textSharer) {
    const NamedOutput* dash = nullptr;
    for (const NamedOutput& output : outputs) {
        if (output.path != kStandardOutputName) continue;
        if (dash)
            throw UsageError(dash->what + " and " + output.what + " cannot both go to standard output ('-')");
        dash = &output;
    }
    // The output whose label equals textSharer may precede the texts. For another one, the loop
    // below throws on its first text, or does nothing when no text is printed.
    if (!dash || dash->what == textSharer) return;
    for (const std::string& text : texts)
        throw UsageError(dash->what + " and " + text + " cannot both go to standard output ('-')");
}

// Looks at each pair once. Names of "-" are left out because CheckStandardOutput has dealt with
// them.
void CheckApart(const std::vector<NamedOutput>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t k = i + 1; k < outputs.size(); ++k)
            if (IsFile(outputs[i].path) && IsFile(outputs[k].path) && SameFile(outputs[i].path, outputs[k].path))
                throw UsageError(outputs[i].what + " and " + outputs[k].what + " cannot both go to '" +
                                 outputs[i].path + "'");
}

}  // namespace

std::vector<std::string> PictureFiles(const PlotOptions& o) {
    if (o.output.empty()) return {};
    // A single input uses -o as given, so "-" works here but not with several inputs.
    if (o.inputs.size() == 1) return {o.output};
    if (o.output == kStandardOutputName || !IsFolder(o.output))
        throw UsageError("-o '" + o.output + "' is no folder; with " + std::to_string(o.inputs.size()) +
                         " results files -o names an existing folder, for one NAME.png each");
    std::vector<std::string> files;
    for (std::size_t i = 0; i < o.inputs.size(); ++i) {
        files.push_back(o.output + "/" + Stem(o.inputs[i]) + ".png");
        // Compares stems, not paths: "a/run.txt" and "b/run.csv" would both become run.png, and
        // the later picture would replace the earlier one.
        for (std::size_t k = 0; k < i; ++k)
            if (Stem(o.inputs[k]) == Stem(o.inputs[i]))
                throw UsageError("'" + o.inputs[k] + "' and '" + o.inputs[i] + "' would both be drawn into '" +
                                 files.back() + "'");
    }
    return files;
}

std::vector<NamedOutput> PlotOutputs(const PlotOptions& o) {
    std::vector<NamedOutput> outputs;
    const std::vector<std::string> pictures = PictureFiles(o);
    // PictureFiles gives one name for each input, or none, so the same index fits both lists.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        outputs.push_back({pictures.size() == 1 ? "the picture" : "the picture of '" + o.inputs[i] + "'", pictures[i]});
    const NamedOutput others[] = {{"the rows", o.rowsCsv},         {"the CDF", o.cdf},
                                  {"the error plot", o.errorPlot}, {"the JSON figures", o.statsJson},
                                  {"the table", o.tableCsv}};
    // An empty path means the option was not given.
    for (const NamedOutput& output : others)
        if (!output.path.empty()) outputs.push_back(output);
    return outputs;
}

void CheckNotInput(const std::vector<NamedOutput>& outputs, const std::string& input) {
    // Unused options reach this as empty names and are skipped, so callers can pass optional
    // inputs unfiltered.
    for (const NamedOutput& output : outputs)
        if (IsFile(output.path) && !input.empty() && SameFile(output.path, input))
            throw UsageError("output '" + output.path + "' is the input file '" + input + "'; it is never overwritten");
}

void CheckPlotOutputs(const PlotOptions& o) {
    const std::vector<NamedOutput> outputs = PlotOutputs(o);
    std::vector<std::string> inputs = o.inputs;
    for (const std::string& input : {o.samples, o.map, o.frame}) inputs.push_back(input);
    inputs.insert(inputs.end(), o.floors.begin(), o.floors.end());
    CheckInputs(outputs, inputs);
    std::vector<std::string> texts;
    // The texts have no file name of their own; they are listed because they go to standard
    // output.
    if (o.stats) texts.push_back("the figures");
    if (!o.scores.empty()) texts.push_back("the scores");
    // This must stay the same text as the label PlotOutputs gives the rows, or the rows could no
    // longer share standard output with the figures.
    CheckStandardOutput(outputs, texts, "the rows");
    CheckApart(outputs);
}

void CheckConvertOutputs(const ConvertOptions& c) {
    std::vector<NamedOutput> outputs = {{"the results", c.output}};
    if (!c.floorsOut.empty()) outputs.push_back({"the floors", c.floorsOut});
    CheckInputs(outputs, {c.points, c.frame, c.map});
    // convert prints no figures, so only two outputs both named "-" can fail here.
    CheckStandardOutput(outputs, {}, "");
    CheckApart(outputs);
}
