#include "app/plot/plot_run.h"

#include <memory>

#include "app/plot/plot_error.h"
#include "app/plot/plot_inputs.h"
#include "app/plot/plot_outputs.h"
#include "app/plot/same_file.h"
#include "data/error_stats.h"
#include "render/headless_render.h"

namespace {

// "-" is standard output, no file: it is no input, and takes one output only.
bool IsFile(const std::string& output) { return !output.empty() && output != kStandardOutputName; }

void CheckOutput(const std::string& output, const PlotOptions& o) {
    if (!IsFile(output)) return;
    for (const std::string& input : {o.results, o.samples, o.map})
        if (!input.empty() && SameFile(output, input))
            throw UsageError("output '" + output + "' is the input file '" + input +
                             "'; it is never overwritten");
}

void CheckStandardOutput(const PlotOptions& o) {
    if (o.output != kStandardOutputName) return;
    if (o.rowsCsv == kStandardOutputName)
        throw UsageError("the picture and the rows cannot both go to standard output ('-')");
    if (o.stats) throw UsageError("the picture and the figures cannot both go to standard output ('-')");
}

void CheckOutputs(const PlotOptions& o) {
    CheckOutput(o.output, o);
    CheckOutput(o.rowsCsv, o);
    CheckStandardOutput(o);
    if (IsFile(o.output) && IsFile(o.rowsCsv) && SameFile(o.output, o.rowsCsv))
        throw UsageError("the picture and the rows cannot both go to '" + o.output + "'");
}

std::vector<double> Distances(const std::vector<ResultRow>& rows) {
    std::vector<double> distances;
    distances.reserve(rows.size());
    for (const ResultRow& row : rows) distances.push_back(row.distance);
    return distances;
}

}  // namespace

PlotReport RunPlot(const PlotOptions& options) {
    CheckOutputs(options);
    PlotReport report;
    auto state = std::make_unique<CViewerState>();
    ReadResults(*state, options.results, report.warnings);
    if (!options.samples.empty()) ReadSamples(*state, options.samples, report.warnings);
    for (LayerMember layer : options.hidden) (*state).*layer = false;

    CPlotImages images;
    if (!options.output.empty() || !options.map.empty()) LoadPlotImages(images, options.map);
    const std::vector<ResultRow> rows = ShownRows(*state);

    if (!options.output.empty())
        WritePng(options.output, RenderPlot(*state, images, images.MapWidth(), images.MapHeight()));
    if (!options.rowsCsv.empty()) WriteTextFile(options.rowsCsv, RowsCsv(rows, options.pixelsPerMetre));
    if (options.stats) report.stats = StatsText(SummarizeErrors(Distances(rows)), options.pixelsPerMetre);
    return report;
}
