/*
 * Takes a plot run from options to written outputs: check the output names, read the frame and the
 * inputs, compute the figures, write, then make the summary text. RunPlotInto holds that sequence,
 * RunPlot wraps it for callers that handle exceptions, and RunPlotCommand turns those exceptions
 * into an exit code and one line. The figures point back at their inputs, so run.inputs must
 * neither move nor grow once the first figures exist.
 */
#include "app/plot/plot_run.h"

#include <algorithm>
#include <new>

#include "app/plot/beyond_doubles.h"
#include "app/plot/compare_texts.h"
#include "app/plot/output_checks.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_outputs.h"
#include "app/plot/run_inputs.h"
#include "app/plot/run_texts.h"
#include "chart/chart.h"

namespace {

// Whether floors turned up where the options need them; a points file
// shows it only once read.
void CheckFloorsFound(const PlotOptions& o, const RunInputs& run) {
    // Every input needs floors here, and the first one without them is the one the message names.
    for (const RunInput& input : run.inputs)
        if (!o.scores.empty() && !input.floors)
            throw UsageError("--score needs floors for every input, and '" + input.name + "' has none" +
                             input.kind->noFloors);
    for (const RunInput& input : run.inputs)
        if (o.where.cellFigure == CellFigure::FloorHit && !input.floors && AsksFor(o, kNeedsPlan))
            throw UsageError("--cell-figure floor_hit needs floors, and '" + input.name + "' has none" +
                             input.kind->noFloors);
    const bool anyFloors =
        std::any_of(run.inputs.begin(), run.inputs.end(), [](const RunInput& i) { return i.floors.has_value(); });
    // One input with floors is enough here, unlike above: inputs without them are simply given no
    // penalty.
    if ((o.floorPenaltyMetres || o.floorPenaltyPixels) && !anyFloors)
        throw UsageError(std::string(o.floorPenaltyMetres ? "--floor-penalty" : "--floor-penalty-px") +
                         " needs floors, and no input has them");
}

}  // namespace

// What the run has to say is kept in `report` as it goes: the warnings
// stay there when it stops.
void RunPlotInto(const PlotOptions& options, PlotReport& report) {
    // Comes before any reading, so a bad output choice stops the run before the work of loading
    // inputs.
    CheckPlotOutputs(options);
    RunInputs run = ReadFrame(options);
    if (run.frame) CheckNotInput(OutputPlaces(options), run.frame->image);
    PlotImages images;
    ReadInputs(options, run, images, report.warnings);
    CheckFloorsFound(options, run);

    // Where no output needs the rows' errors again, the figures take them over.
    const bool keepErrors =
        AsksFor(options, kNeedsRowErrors) || !options.where.zones.empty() || options.compare || options.byFloor ||
        !options.byColumn.empty();
    std::vector<InputFigures> figures;
    for (RunInput& input : run.inputs) {
        std::vector<double> errors;
        if (keepErrors) {
            errors = input.errors;
        } else {
            // Leaves input.errors empty. Code that reads errors by row later must belong to a case
            // listed in keepErrors.
            errors.swap(input.errors);
        }
        // The constructor throws on a non-finite error, so such an input stops the run before
        // anything is written.
        figures.emplace_back(std::move(errors), input, options, run.scale);
    }
    for (std::string& line : BeyondDoublesWarnings(figures, options)) report.warnings.push_back(std::move(line));
    if (options.compare) {
        if (!options.unpaired) CheckSameTestPoints(run);
        const std::vector<Comparison> comparisons = CompareInputs(run, figures, options);
        WriteOutputs(MakeOutputs({options, run, images, figures, &comparisons}),
                     options.sync ? SyncToDisk::Yes : SyncToDisk::No);
        // Made after the write, so a run whose write fails leaves stats empty.
        if (options.stats || !options.scores.empty()) report.stats = CompareText(comparisons, figures, options);
        return;
    }
    WriteOutputs(MakeOutputs({options, run, images, figures}), options.sync ? SyncToDisk::Yes : SyncToDisk::No);
    if (options.stats || !options.scores.empty()) report.stats = FiguresText(figures, options, run.places.zones, run.scale);
}

// A throw loses the report with its warnings; RunPlotInto is for callers that want them kept.
PlotReport RunPlot(const PlotOptions& options) {
    PlotReport report;
    RunPlotInto(options, report);
    return report;
}

PlotOutcome RunPlotCommand(int argc, char** argv) {
    PlotOutcome outcome;
    const auto stop = [&](int exitCode, const std::string& problem) {
        outcome.exitCode = exitCode;
        outcome.problem = problem;
    };
    try {
        const PlotCommand command = ParsePlotCommand(argc, argv);
        outcome.action = command.action;
        // The report is filled in place, so warnings gathered before an exception are still in the
        // outcome that is returned.
        if (command.action == PlotAction::Run) RunPlotInto(command.options, outcome.report);
        if (command.action == PlotAction::Convert) RunConvertInto(command.convert, outcome.report);
    } catch (const PlotError& e) {
        stop(e.ExitCode(), e.Message());
    } catch (const ChartError& e) {
        stop(kExitFile, e.what());
    } catch (const std::bad_alloc&) {
        stop(kExitFile, "out of memory");
    }
    return outcome;
}
