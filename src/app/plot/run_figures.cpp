/*
 * Translates the run's options and an input's optional parts into what the ErrorFigures base
 * takes: the unit, the penalties in that unit, the vectors and the interval request. The base does
 * the arithmetic, and this code decides what goes in and which figures are asked for. A part the
 * input lacks goes in as null or as an empty optional.
 */
#include "app/plot/run_figures.h"

#include "app/plot/plot_error.h"
#include "data/figure_selection.h"

namespace {

ErrorUnit UnitOf(const RunInput& input) { return input.kind->unit; }

// The pointer lasts only as long as the optional behind it. The constructor below passes
// temporaries, which live until the base constructor returns, so the base has to take what it
// needs by then.
const IntervalRequest* Request(const std::optional<IntervalRequest>& request) {
    return request ? &*request : nullptr;
}

// A points file's own vectors as they are (no copy), or those made from a
// results file's rows.
const ErrorVectors* Vectors(const RunInput& input, const std::optional<ErrorVectors>& made) {
    if (input.vectors) return &*input.vectors;
    return made ? &*made : nullptr;
}

}  // namespace

std::optional<ErrorVectors> VectorsOf(const RunInput& input, const std::vector<std::size_t>* rows) {
    if (input.kind->unit == ErrorUnit::Metres) {
        // Without a row list the kept vectors are copied whole; if none were kept the result is
        // empty, with or without rows.
        if (!input.vectors || !rows) return input.vectors;
        ErrorVectors some;
        for (std::size_t i : *rows) {
            some.dx.push_back(input.vectors->dx[i]);
            some.dy.push_back(input.vectors->dy[i]);
        }
        return some;
    }
    ErrorVectors vectors;
    const auto add = [&](const ResultRow& row) {
        // Widened before subtracting, so that coordinates far apart cannot overflow an int: from
        // -2 to 2147483647 is 2147483649, which a double holds exactly.
        vectors.dx.push_back(double(row.x2) - double(row.x1));
        vectors.dy.push_back(double(row.y2) - double(row.y1));
    };
    if (rows) {
        for (std::size_t i : *rows) add(input.rows[i]);
    } else {
        for (const ResultRow& row : input.rows) add(row);
    }
    return vectors;
}

std::optional<IntervalRequest> IntervalsAsked(const PlotOptions& options) {
    if (!options.intervals) return std::nullopt;
    // Asks for every figure and not just those of one output, so a single request serves the
    // table, the texts and the JSON.
    return IntervalRequest{EveryFigure(options), *options.intervals};
}

// Keeps only the address of the input, which must outlive the figures. VectorsOf is skipped where
// the input has vectors of its own, which spares a copy of them.
InputFigures::InputFigures(std::vector<double> errors, const RunInput& input, const PlotOptions& options,
                           const Scale& scale)
    : ErrorFigures(std::move(errors), UnitOf(input), scale, options.method, input.floors ? &*input.floors : nullptr,
                   input.floors ? FloorPenalty(input, options, scale) : std::nullopt,
                   // compare shows the intervals of the differences, not of each run's figures
                   Request(options.compare ? std::nullopt : IntervalsAsked(options)),
                   Vectors(input, input.vectors ? std::nullopt : VectorsOf(input)),
                   RowShares{input.places.walls ? &*input.places.walls : nullptr, nullptr,
                             input.buildings ? &*input.buildings : nullptr, BuildingPenalty(input, options, scale)},
                   input.vectorSums ? &*input.vectorSums : nullptr),
      m_input(&input) {
    if (const auto& bad = NonFinite())
        throw PlotError(kExitFile, NonFiniteErrorLine(*bad, input.kind->name, input.name));
}

std::optional<double> BuildingPenalty(const RunInput& input, const PlotOptions& options, const Scale& scale) {
    if (!options.buildings) return std::nullopt;
    const double metres = options.buildingPenaltyMetres.value_or(kDefaultBuildingPenaltyMetres);
    // An input in metres takes the penalty as it is, even without a scale. One in pixels needs the
    // scale: 50 metres at 10 pixels per metre is 500.
    if (UnitOf(input) == ErrorUnit::Metres) return metres;
    if (!scale.Has()) return std::nullopt;
    return scale.Pixels(metres);
}

std::optional<double> FloorPenalty(const RunInput& input, const PlotOptions& options, const Scale& scale) {
    return FloorPenalty(options.floorPenaltyMetres, options.floorPenaltyPixels, scale, UnitOf(input));
}

std::vector<Figure> AskedFigures(const PlotOptions& options, bool stats, bool floors, bool penalised,
                                 bool standard) {
    return SelectedFigures(
        {stats, options.percents, options.statsAll, options.scores, standard, options.where.HasWalls(), options.buildings},
        floors, penalised);
}

// Does not look at what an input has, so every file's JSON lists the same figures.
std::vector<Figure> EveryFigure(const PlotOptions& options) {
    return SelectedFigures({true, options.percents, true, {FigureKind::ScoreIpin, FigureKind::ScoreMeanPenalised}, false,
                            options.where.HasWalls(), options.buildings},
                           true, true);
}
