// Each figure of the figure table as a statistic of weighted rows, so that
// the bootstrap gives it an interval: the columns of a run (its errors, its
// penalised errors, its floor hits) and the statistic of each figure over them.
#pragma once

#include <optional>
#include <vector>

#include "data/bootstrap.h"
#include "data/error_vector.h"
#include "data/metric_set.h"

// The per-row values of one run, all of one length.
struct RunRows {
    std::vector<double> errors;
    std::vector<double> penalised;  // empty without floors and a penalty
    std::vector<double> floorHits;  // 1 where the estimated floor is the true one, else 0; empty without floors
    std::vector<double> dx, dy;     // the error vectors, estimate minus truth; empty without them
    std::vector<double> inWalls;    // 1 where the estimate lies on a wall, else 0; empty without walls
    std::vector<double> zoneHits;   // 1 where the estimate lies in the rows' zone, else 0; empty but for a zone
    std::vector<double> buildingHits;  // 1 where the estimated building is the true one, else 0; empty without
};

class FigureStatistics {
public:
    explicit FigureStatistics(PercentileMethod method) : m_method(method) {}

    // Adds the columns of a run (of as many rows as the runs before); its index.
    std::size_t AddRun(const RunRows& rows);
    // Adds a column of per-row values (the differences of two runs); its index.
    std::size_t AddColumn(std::vector<double> values);

    // The statistic of the figure over run `run`, or nothing when the run
    // lacks its inputs (rows has none: it does not vary).
    std::optional<SummaryStatistic> Of(std::size_t run, const Figure& figure);
    // The figure of run `other` less that of run `baseline`.
    std::optional<SummaryStatistic> Difference(std::size_t baseline, std::size_t other, const Figure& figure);
    // The percentile of a column added by AddColumn, by the method.
    SummaryStatistic PercentileOfColumn(std::size_t column, Percent percent);

    const std::vector<WeightedColumn>& Columns() const { return m_columns; }

    // The statistics of those of `figures` run `run` has (or, with
    // `other`, their differences), and the index of the figure each is of.
    struct Asked {
        std::vector<SummaryStatistic> statistics;
        std::vector<std::size_t> figure;
    };
    Asked Ask(std::size_t run, const std::vector<Figure>& figures, std::optional<std::size_t> other = std::nullopt);

private:
    struct RunColumns {
        std::optional<std::size_t> errors, penalised, floorHits, inWalls, zoneHits, buildingHits;
        std::optional<ErrorVectorColumns> vectors;
    };
    std::optional<SummaryStatistic> OverColumn(std::size_t column, const Figure& figure, PercentileMethod method);

    PercentileMethod m_method;
    std::vector<WeightedColumn> m_columns;
    std::vector<RunColumns> m_runs;
};
