// Which figures are shown, once for every output that shows them (the
// figures window, quivale-plot's text, table and JSON), and the penalty per
// floor when none is given.
#pragma once

#include <optional>
#include <vector>

#include "data/metric_set.h"
#include "data/scale.h"

// The penalty per floor when none is given: the competitions' 15 m.
inline constexpr double kDefaultFloorPenaltyMetres = 15;

struct FigureSelection {
    bool stats = true;               // the figures of --stats; false: the scores only
    std::vector<double> percents;    // one pNN each in place of p90; empty: p90
    bool all = false;                // and std, std1, min, ce50, ce95 and the standard's figures
    std::vector<FigureKind> scores;  // ScoreIpin, ScoreMeanPenalised, in the order asked
    bool standard = false;           // the standard's figures even without `all` (the table, the JSON)
    bool walls = false;              // in_wall and crosses_wall, after floor_hit
    bool buildings = false;          // building_hit, after floor_hit
};

// In the order every output lists them: the figures of --stats, floor_hit
// with `floors`, in_wall and crosses_wall with walls, the penalised figures with `penalised`, then the scores
// asked, which are over the penalised errors, with `penalised`.
std::vector<Figure> SelectedFigures(const FigureSelection& selection, bool floors, bool penalised);

// The penalty per floor apart in `unit`: `pixels` when given; else `metres`
// (kDefaultFloorPenaltyMetres when not given) with a scale; none without one.
std::optional<double> FloorPenalty(std::optional<double> metres, std::optional<double> pixels, const Scale& scale,
                                   ErrorUnit unit);
