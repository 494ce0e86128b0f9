// The figures of one file's errors, as every output shows them: over its
// errors and, with floors and a penalty, over its penalised errors;
// distances in pixels and, with a scale, in metres.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/finite_errors.h"
#include "data/bootstrap.h"
#include "data/error_vector.h"
#include "data/floors_file.h"
#include "data/metric_set.h"
#include "data/scale.h"
#include "data/vector_sums.h"
#include "data/walls.h"

// A figure as the outputs show it: a count or a fraction as it is, a
// distance in pixels and, with a scale, in metres. Nothing where it has no
// value (no rows, no floors, no penalty).
struct FigureValue {
    Figure figure;
    bool distance = false;
    bool scaled = false;  // a distance with a scale: shown in metres where one unit is
    std::optional<double> value;   // the count or fraction; a distance in pixels
    std::optional<double> metres;  // a distance, with a scale
    // With intervals asked: the figure's confidence interval, as `value`
    // (pixels for a distance) and, for a distance with a scale, in metres.
    std::optional<Interval> interval;
    std::optional<Interval> intervalMetres;
    // What of the figure is beyond the doubles (not finite, although every
    // row's error is: an area in m2 at a huge resolution, say) and so shown
    // as no value: "in m2", "in px", "interval in m", "value"; empty when
    // nothing is.
    std::string beyond;
};

// The one rule for such values: a value or an interval that is not finite in
// a unit is left out in that unit, as one a figure does not have (null in the
// JSON, an empty cell, no metres in a line); one not finite in pixels, which
// every output shows first, leaves the figure without a value at all. Notes
// the first left out in `beyond`.
void KeepFinite(FigureValue& v);
// The warning for such a figure: "cov_xx in m2 is not a finite number ...".
std::string BeyondDoublesLine(const FigureValue& v);

// What only some runs know of their rows: where the walls are (in_wall,
// crosses_wall) and, for a zone's rows, which estimates lie in the zone
// (zone_hit): one flag per row.
struct RowShares {
    const WallHits* walls = nullptr;
    const std::vector<bool>* inZone = nullptr;
    // --buildings: one per row; a wrong building adds `buildingPenalty` (in the
    // errors' unit) to the penalised error, with floors and their penalty.
    const std::vector<BuildingPair>* buildings = nullptr;
    std::optional<double> buildingPenalty = std::nullopt;
};

// Confidence intervals asked of the figures: these figures, by this bootstrap.
struct IntervalRequest {
    std::vector<Figure> figures;
    BootstrapOptions options;
};

class ErrorFigures {
public:
    // `errors` row by row in `unit` (taken over: the figures may reorder
    // them); `floors` one per error, or null; the `penalty` per floor apart
    // in `unit`, used with floors. With `intervals`, the confidence interval
    // of each figure asked, over the same bootstrap resamples of the rows.
    // With `vectors` (one per error, in `unit`), the error vector's figures
    // too, or without them from `vectorSums` (the sums of the same rows, a
    // points file's, gathered as it was read); with `shares` the figures of
    // the walls and the zone.
    ErrorFigures(std::vector<double> errors, ErrorUnit unit, const Scale& scale, PercentileMethod method,
                 const std::vector<FloorPair>* floors = nullptr, std::optional<double> penalty = std::nullopt,
                 const IntervalRequest* intervals = nullptr, const ErrorVectors* vectors = nullptr,
                 const RowShares& shares = {}, const VectorSums* vectorSums = nullptr);

    bool HasFloors() const { return m_hasFloors; }
    bool HasPenalised() const { return m_penalty.has_value(); }
    // Per row, in the errors' unit; empty without floors and a penalty.
    const std::vector<double>& PenalisedErrors() const { return m_penalised; }
    // Every error (penalised error), ascending, in the errors' unit: sorted
    // once, for a chart and every figure after it.
    const std::vector<double>& SortedErrors() const { return m_errors.Sorted(); }
    const std::vector<double>& SortedPenalisedErrors() const { return m_penalisedSample.Sorted(); }

    // The first row whose error or penalised error is not a finite number
    // (in its unit or the other): its figures would be infinite or undefined.
    const std::optional<NonFiniteError>& NonFinite() const { return m_nonFinite; }

    FigureValue Value(const Figure& figure) const;
    // A value of the figure's kind in the errors' unit (a difference, say), with
    // its interval, as Value shows a figure: pixels and metres, areas squared.
    FigureValue Shown(const Figure& figure, std::optional<double> value, std::optional<Interval> interval) const;
    // A distance in the errors' unit in pixels, and in metres when there is a scale.
    double Pixels(double distance) const;
    std::optional<double> Metres(double distance) const;

private:
    ErrorUnit m_unit;
    Scale m_scale;
    PercentileMethod m_method;
    bool m_hasFloors;
    std::optional<double> m_penalty;
    std::vector<double> m_penalised;
    std::optional<NonFiniteError> m_nonFinite;
    // Before m_errors, which takes the errors over: the intervals need them row by row.
    std::vector<std::pair<Figure, Interval>> m_intervals;
    ErrorSample m_errors;
    ErrorSample m_penalisedSample;
    std::optional<double> m_floorHit;
    std::optional<double> m_inWall, m_crossesWall, m_zoneHit, m_buildingHit;
    std::optional<VectorFigures> m_vector;
};
