/*
 * Turns sorted values into the corners of a step curve, walking from the left edge of the plot to
 * the right one pixel column at a time. Steps drives the walk: it asks StepWalk for the index
 * range of the next column that holds a value, then adds corners for each step or, when there are
 * too many, merged runs through Collapsed. Both public curve functions share this path and differ
 * only in the template flag.
 */
#include "chart/cdf_steps.h"

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

class StepWalk {
public:
    StepWalk(const std::vector<double>& sorted, const ChartLayout& layout)
        : m_sorted(sorted), m_layout(layout), m_count(double(sorted.size())) {}

    double X(std::size_t i) const { return m_layout.X(m_sorted[i]); }
    // The share of values before index i, so i may equal the count, which gives 1. For {1, 2, 2,
    // 5}, Fraction(1) is 0.25 and Fraction(3) is 0.75: the two ends of the step at 2.
    double Fraction(std::size_t i) const { return double(i) / m_count; }
    // The first index in [from, to) whose value lies at or after `limit` across.
    std::size_t FirstAtOrAfter(std::size_t from, std::size_t to, double limit) const {
        return Index(std::partition_point(Begin() + from, Begin() + to, [&](double v) { return m_layout.X(v) < limit; }));
    }
    std::size_t FirstAfter(std::size_t from, std::size_t to, double limit) const {
        return Index(std::partition_point(Begin() + from, Begin() + to, [&](double v) { return m_layout.X(v) <= limit; }));
    }
    // Past the values equal to value i.
    std::size_t TieEnd(std::size_t i) const { return Index(std::upper_bound(Begin() + i, End(), m_sorted[i])); }
    // Back to the first of the values equal to value `i`, not before `from`.
    std::size_t TieStart(std::size_t from, std::size_t i) const {
        return Index(std::lower_bound(Begin() + from, Begin() + i, m_sorted[i]));
    }
    void Exact(std::size_t from, std::size_t to, std::vector<StepCorner>& corners) const {
        for (std::size_t k = from; k < to;) {
            const std::size_t next = TieEnd(k);
            corners.push_back({X(k), Fraction(k)});
            corners.push_back({X(k), Fraction(next)});
            k = next;
        }
    }

private:
    using Iterator = std::vector<double>::const_iterator;
    Iterator Begin() const { return m_sorted.begin(); }
    Iterator End() const { return m_sorted.end(); }
    std::size_t Index(Iterator at) const { return std::size_t(at - m_sorted.begin()); }

    // Held by reference, so the values and the layout must outlive the walk.
    const std::vector<double>& m_sorted;
    const ChartLayout& m_layout;
    double m_count;
};

// Stops counting at the first step too many, so a dense column costs at most `most` + 1 searches.
bool MoreStepsThan(const StepWalk& walk, std::size_t from, std::size_t to, std::size_t most) {
    std::size_t steps = 0;
    for (std::size_t k = from; k < to; k = walk.TieEnd(k))
        if (++steps > most) return true;
    return false;
}

// The runs of a dense column, each within kTolerance of the steps it stands for.
void Collapsed(const StepWalk& walk, std::size_t from, std::size_t to, double rowsPerTolerance,
               std::vector<StepCorner>& corners) {
    for (std::size_t k = from; k < to;) {
        const double at = walk.X(k);
        const std::size_t across = walk.FirstAfter(k, to, at + kTolerance);
        // The minimum is taken as doubles, so the cast never sees more than the rows left.
        std::size_t upTo = across + std::size_t(std::min(rowsPerTolerance, double(to - across)));
        // A run must not end inside a tie, or its top would be a level the curve never rests at.
        // Going back no further than `across`, which lies past k, keeps the loop moving.
        if (upTo < to) upTo = walk.TieStart(across, upTo);
        corners.push_back({at, walk.Fraction(k)});
        corners.push_back({at, walk.Fraction(upTo)});
        k = upTo;
    }
}

template <bool kCollapse>
std::vector<StepCorner> Steps(const std::vector<double>& sorted, const ChartLayout& layout) {
    if (sorted.empty()) return {};
    const StepWalk walk(sorted, layout);
    const std::size_t n = sorted.size();
    const double right = layout.X(layout.x.high);
    const double unitsPerFraction = (layout.bottom - layout.top) / (layout.y.high - layout.y.low);
    // How many rows make up a rise of kTolerance: at 400 units per whole fraction and 100000
    // values, 0.1 / 400 * 100000 = 25.
    const double rowsPerTolerance = std::max(0.0, kTolerance / unitsPerFraction * double(n));
    std::size_t i = walk.FirstAtOrAfter(0, n, layout.left);
    std::vector<StepCorner> corners{{layout.X(layout.x.low), walk.Fraction(i)}};
    while (i < n && walk.X(i) <= right) {
        const double column = std::floor(walk.X(i));
        std::size_t end = std::min(walk.FirstAtOrAfter(i, n, column + 1), walk.FirstAfter(i, n, right));
        end = std::max(end, walk.TieEnd(i));  // at least a step, whatever rounding did
        if (kCollapse && MoreStepsThan(walk, i, end, kMostExactSteps))
            Collapsed(walk, i, end, rowsPerTolerance, corners);
        else
            walk.Exact(i, end, corners);
        i = end;
    }
    // The closing level is below 1 when values lie past the right end: with 2 of 10 beyond it,
    // 0.8.
    corners.push_back({right, walk.Fraction(i)});
    return corners;
}

}  // namespace

std::vector<StepCorner> CdfSteps(const std::vector<double>& sorted, const ChartLayout& layout) {
    return Steps<true>(sorted, layout);
}

std::vector<StepCorner> ExactCdfSteps(const std::vector<double>& sorted, const ChartLayout& layout) {
    return Steps<false>(sorted, layout);
}

// Needs at least one value, as the count is divided by the size.
double FractionAtOrBelow(const std::vector<double>& sorted, double x) {
    return double(std::upper_bound(sorted.begin(), sorted.end(), x) - sorted.begin()) / double(sorted.size());
}

}  // namespace chart
