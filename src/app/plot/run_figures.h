// The figures of each input of a run, and which of them each output shows.
#pragma once

#include <vector>

#include "app/plot/plot_options.h"
#include "app/plot/run_inputs.h"
#include "data/error_figures.h"

// The figures of one input: its errors in its own unit (metres for a points
// file), its floors, and the run's penalty per floor.
class InputFigures : public ErrorFigures {
public:
    // The figures over `errors`, the input's (a copy, or taken over where
    // nothing needs them after).
    InputFigures(std::vector<double> errors, const RunInput& input, const PlotOptions& options, const Scale& scale);

    const RunInput& Input() const { return *m_input; }

private:
    const RunInput* m_input;
};

// The penalty per floor in the unit of `input`, when the run has one: the
// pixels given, or the metres given (15 by default) with a scale.
std::optional<double> FloorPenalty(const RunInput& input, const PlotOptions& options, const Scale& scale);

// --buildings: the penalty for a wrong building, in the unit of `input`:
// --building-penalty METRES (50 by default) with a scale; none without one.
inline constexpr double kDefaultBuildingPenaltyMetres = 50;
std::optional<double> BuildingPenalty(const RunInput& input, const PlotOptions& options, const Scale& scale);

// The figures --stats prints (with `stats`) and the scores asked; floor_hit
// where there are floors, the penalised figures where there is a penalty too;
// with `standard` the standard's figures even without --stats-all (the table).
std::vector<Figure> AskedFigures(const PlotOptions& options, bool stats, bool floors, bool penalised,
                                 bool standard = false);
// The error vectors of a results file's rows (or of those of `rows`), in
// pixels; of a points file's, in metres, where they were kept (else none:
// its figures come from the sums gathered as it was read).
std::optional<ErrorVectors> VectorsOf(const RunInput& input, const std::vector<std::size_t>* rows = nullptr);

// Every figure an output may show, by the run's bootstrap, when --ci asks.
std::optional<IntervalRequest> IntervalsAsked(const PlotOptions& options);

// Every figure, for the JSON: all of --stats-all, floor_hit, every penalised
// figure and both scores.
std::vector<Figure> EveryFigure(const PlotOptions& options);
