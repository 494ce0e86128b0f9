// One per-row quantity (the errors of a run, its penalised errors, the
// differences between two runs, an error vector's x part) sorted once, and
// its figures over the rows weighted by how often a resample drew each:
// every bootstrap resample and every jackknife sample is such a weighting, so
// no resample is ever copied or sorted.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "data/percentile.h"

// The figures of one weighting of a column.
struct ColumnSummary {
    double total = 0;           // the sum of the weights, N
    double shift = 0;           // the column's shift: the mean of its values
    double shiftedSum = 0;      // sum of w (v - shift)
    double shiftedSquares = 0;  // sum of w (v - shift)^2
    double squares = 0;         // sum of w v^2
    double min = 0, max = 0;     // when NeedExtremes or any order statistic was asked
    std::vector<double> percentiles;  // one per NeedPercentile slot
    double mad = 0;                   // when NeedMad was called

    double Mean() const { return shift + shiftedSum / total; }
    // The variance and the standard deviation with `ddof` taken from N in the
    // denominator; 0 when N <= ddof.
    double Variance(int ddof) const;
    double Std(int ddof) const { return std::sqrt(Variance(ddof)); }
};

class WeightedColumn {
public:
    // One value per row; the shift (for sums without cancellation) is their mean.
    explicit WeightedColumn(std::vector<double> values);

    std::size_t Rows() const { return m_values.size(); }
    double Shift() const { return m_shift; }
    const std::vector<double>& Values() const { return m_values; }

    // The slot of the percent's percentile in every summary (asked once each).
    std::size_t NeedPercentile(Percent percent, PercentileMethod method);
    // Adds the median absolute deviation from the median, both medians by `method`.
    void NeedMad(PercentileMethod method);
    // Adds the smallest and the largest value.
    void NeedExtremes() { m_extremes = true; }

    // The figures of the rows weighted by `weights` (one per row, summing to
    // `total` > 0). Not for two threads at once on one column (it keeps its
    // walk's sums between calls).
    void Summarize(const std::vector<std::uint32_t>& weights, std::size_t total, ColumnSummary& out) const;

private:
    struct Need {
        Percent percent;
        PercentileMethod method;
    };
    // The value at a weighted 0-based position, from m_before.
    double ValueAt(std::size_t position) const;
    double Mad(std::size_t total, double median) const;

    std::vector<double> m_values;  // by row
    std::vector<double> m_sorted;
    std::vector<std::uint32_t> m_rowOf;  // the row of each sorted value
    double m_shift = 0;
    std::vector<Need> m_needs;
    bool m_mad = false;
    bool m_extremes = false;
    // The weight of the sorted values before each (m_before[k] for values 0 .. k - 1), per summary.
    mutable std::vector<std::uint64_t> m_before;
    PercentileMethod m_madMethod = PercentileMethod::Linear;
};
