/*
 * Collects, input by input, the figures that the requested outputs will show, and turns those with
 * a value beyond the doubles into warning lines. ShownFigures may list a figure several times,
 * since the outputs overlap; the set of names in BeyondDoublesWarnings lets it through once for
 * the whole run.
 */
#include "app/plot/beyond_doubles.h"

#include <set>

#include "app/plot/output_table.h"
#include "app/plot/run_texts.h"

namespace {

// The figures the asked outputs show of an input, as each output asks for them.
std::vector<Figure> ShownFigures(const std::vector<InputFigures>& inputs, const InputFigures& input,
                                 const PlotOptions& options) {
    std::vector<Figure> shown;
    const auto add = [&](const std::vector<Figure>& figures) { shown.insert(shown.end(), figures.begin(), figures.end()); };
    if (options.stats || !options.scores.empty())
        add(AskedFigures(options, options.stats, input.HasFloors(), input.HasPenalised()));
    if (AsksFor(options.outputs, "stats-json")) add(EveryFigure(options));
    // The tables ask about floors and penalised errors over all inputs, --stats only about this
    // one, so the lists can differ for the same input.
    if (AsksFor(options.outputs, "table-csv")) add(AskedFigures(options, true, AnyFloors(inputs), AnyPenalised(inputs), true));
    if (AsksFor(options.outputs, "table-tex")) add(AskedFigures(options, true, AnyFloors(inputs), AnyPenalised(inputs)));
    return shown;
}

}  // namespace

std::vector<std::string> BeyondDoublesWarnings(const std::vector<InputFigures>& inputs, const PlotOptions& options) {
    std::vector<std::string> warnings;
    std::set<std::string> warned;
    for (const InputFigures& input : inputs)
        for (const Figure& figure : ShownFigures(inputs, input, options)) {
            const FigureValue v = input.Value(figure);
            // The name is recorded only once a value is beyond, so a figure that is fine in the
            // first input is still warned of in the second.
            if (!v.beyond.empty() && warned.insert(FigureName(figure)).second) warnings.push_back(BeyondDoublesLine(v));
        }
    return warnings;
}
