#include "app/plot/plot_run.h"

#include <algorithm>
#include <memory>

#include "app/plot/output_checks.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_outputs.h"
#include "app/plot/run_charts.h"
#include "app/plot/run_inputs.h"
#include "app/plot/run_texts.h"
#include "image/png_encode.h"

namespace {

// Whether floors turned up where the options need them; a points file
// shows it only once read.
void CheckFloorsFound(const PlotOptions& o, const RunInputs& run) {
    for (const RunInput& input : run.inputs)
        if (!o.scores.empty() && !input.floors)
            throw UsageError("--score needs floors for every input, and '" + input.name + "' has none" +
                             (input.points ? " (no floor_true and floor_est columns)" : ": give --floors FILE"));
    const bool anyFloors =
        std::any_of(run.inputs.begin(), run.inputs.end(), [](const RunInput& i) { return i.floors.has_value(); });
    if ((o.floorPenaltyMetres || o.floorPenaltyPixels) && !anyFloors)
        throw UsageError(std::string(o.floorPenaltyMetres ? "--floor-penalty" : "--floor-penalty-px") +
                         " needs floors, and no input has them");
}

struct OutputFile {
    std::string path;
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <class Draw>
std::vector<unsigned char> Chart(Draw&& draw) {
    try {
        return draw();
    } catch (const ChartError& e) {
        throw PlotError(kExitFile, e.what());
    }
}

// Every output made in memory, in the order they are written.
std::vector<OutputFile> MakeOutputs(const PlotOptions& o, RunInputs& run, PlotImages& images,
                                    const std::vector<InputFigures>& figures) {
    std::vector<OutputFile> files;
    const std::vector<std::string> pictures = PictureFiles(o);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        files.push_back({pictures[i], EncodePng(RenderPlot(*run.inputs[i].state, images, images.MapWidth(),
                                                           images.MapHeight()))});
    if (!o.rowsCsv.empty()) files.push_back({o.rowsCsv, Bytes(RowsCsv(figures, run.scale))});
    if (!o.cdf.empty())
        files.push_back({o.cdf, Chart([&] { return CdfChart(figures, o, run.scale, ChartFormatOf(o.cdf)); })});
    if (!o.errorPlot.empty())
        files.push_back(
            {o.errorPlot, Chart([&] { return ErrorPlotChart(figures, run.scale, ChartFormatOf(o.errorPlot)); })});
    if (!o.statsJson.empty()) files.push_back({o.statsJson, Bytes(StatsJson(figures, o, run.scale))});
    if (!o.tableCsv.empty()) files.push_back({o.tableCsv, Bytes(TableCsv(figures, o, run.scale))});
    return files;
}

}  // namespace

PlotReport RunPlot(const PlotOptions& options) {
    CheckPlotOutputs(options);
    PlotReport report;
    RunInputs run = ReadFrame(options);
    if (run.frame) CheckNotInput(PlotOutputs(options), run.frame->image);
    PlotImages images;
    ReadInputs(options, run, images, report.warnings);
    CheckFloorsFound(options, run);

    std::vector<InputFigures> figures;
    for (const RunInput& input : run.inputs) figures.emplace_back(input, options, run.scale);
    for (const OutputFile& file : MakeOutputs(options, run, images, figures)) WriteBytes(file.path, file.bytes);
    if (options.stats || !options.scores.empty()) report.stats = FiguresText(figures, options);
    return report;
}
