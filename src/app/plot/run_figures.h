// The figures of each input of a run: over its errors and, with floors and
// a penalty, over its penalised errors, in pixels and (with a scale) metres.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/plot/plot_options.h"
#include "app/plot/run_inputs.h"
#include "data/metric_set.h"

// A figure as the outputs show it: a count or a fraction as it is, a
// distance in pixels and, with a scale, in metres. Nothing where it has no
// value (no rows, no floors, no penalty).
struct FigureValue {
    Figure figure;
    bool distance = false;
    std::optional<double> value;   // the count or fraction; a distance in pixels
    std::optional<double> metres;  // a distance, with a scale
};

class InputFigures {
public:
    InputFigures(const RunInput& input, const PlotOptions& options, const Scale& scale);

    const RunInput& Input() const { return *m_input; }
    bool HasFloors() const { return m_input->floors.has_value(); }
    bool HasPenalised() const { return m_penalty.has_value(); }
    // Per row, in the input's unit; empty without floors and a penalty.
    const std::vector<double>& PenalisedErrors() const { return m_penalised; }

    FigureValue Value(const Figure& figure) const;
    // A distance in the input's unit in pixels, and in metres when the run has a scale.
    double Pixels(double distance) const;
    std::optional<double> Metres(double distance) const;

private:
    const RunInput* m_input;
    Scale m_scale;
    PercentileMethod m_method;
    std::optional<double> m_penalty;  // per floor apart, in the input's unit
    std::vector<double> m_penalised;
    ErrorSample m_errors;
    ErrorSample m_penalisedSample;
    std::optional<double> m_floorHit;
};

// The penalty per floor in the unit of `input`, when the run has one: the
// pixels given, or the metres given (15 by default) with a scale.
std::optional<double> FloorPenalty(const RunInput& input, const PlotOptions& options, const Scale& scale);

// The figures --stats prints (with `stats`) and the scores asked; floor_hit
// where there are floors, the penalised figures where there is a penalty too.
std::vector<Figure> AskedFigures(const PlotOptions& options, bool stats, bool floors, bool penalised);
// Every figure, for the JSON: all of --stats-all, floor_hit, every penalised
// figure and both scores.
std::vector<Figure> EveryFigure(const PlotOptions& options);
