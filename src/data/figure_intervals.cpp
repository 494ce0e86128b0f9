/*
 * Gives a run's figures their bootstrap intervals. RowsOfRun turns the run's data into per-row
 * numbers, FigureIntervals makes them the only run of a FigureStatistics and asks for its figures,
 * and IntervalsOfAsked resamples and puts each interval back in its figure's place.
 */
#include "data/figure_intervals.h"

RunRows RowsOfRun(const std::vector<double>& errors, const std::vector<double>& penalised,
                  const std::vector<FloorPair>* floors, const ErrorVectors* vectors, const RowShares& shares) {
    RunRows rows{errors, penalised, {}, {}, {}, {}, {}, {}};
    if (vectors) {
        rows.dx = vectors->dx;
        rows.dy = vectors->dy;
    }
    // Indexed by the errors' rows, so the floors need at least as many entries. Hits are 1 or 0 so
    // that their mean is the share of hits: 3 of 4 gives 0.75.
    if (floors)
        for (std::size_t i = 0; i < errors.size(); ++i)
            rows.floorHits.push_back((*floors)[i].trueFloor == (*floors)[i].estimatedFloor ? 1.0 : 0.0);
    if (shares.walls)
        for (bool in : shares.walls->inWall) rows.inWalls.push_back(in ? 1.0 : 0.0);
    if (shares.inZone)
        for (bool in : *shares.inZone) rows.zoneHits.push_back(in ? 1.0 : 0.0);
    if (shares.buildings)
        for (const BuildingPair& b : *shares.buildings)
            rows.buildingHits.push_back(b.trueBuilding == b.estimatedBuilding ? 1.0 : 0.0);
    return rows;
}

std::vector<std::optional<Interval>> FigureIntervals(const RunRows& rows, PercentileMethod method,
                                                     const std::vector<Figure>& figures,
                                                     const BootstrapOptions& options) {
    std::vector<std::optional<Interval>> intervals(figures.size());
    if (rows.errors.empty()) return intervals;
    FigureStatistics statistics(method);
    statistics.AddRun(rows);
    // Run 0 is the one just added.
    return IntervalsOfAsked(statistics, statistics.Ask(0, figures), figures.size(), options);
}

std::vector<std::optional<Interval>> IntervalsOfAsked(const FigureStatistics& statistics,
                                                      const FigureStatistics::Asked& asked, std::size_t figures,
                                                      const BootstrapOptions& options) {
    std::vector<std::optional<Interval>> intervals(figures);
    if (asked.statistics.empty()) return intervals;
    const std::vector<std::optional<Interval>> found = BootstrapIntervals(statistics.Columns(), asked.statistics, options);
    // With mean, crosses_wall and max asked, asked.figure is {0, 2}: found[1] goes to place 2, and
    // place 1 stays empty.
    for (std::size_t k = 0; k < found.size(); ++k) intervals[asked.figure[k]] = found[k];
    return intervals;
}
