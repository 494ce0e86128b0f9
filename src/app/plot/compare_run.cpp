/*
 * Compares the first run, the baseline, with each later one: intervals of the differences in their
 * figures, and tests between their errors. CompareInputs fills one Comparison per later run and
 * then, with several, adjusts the p-values together. A paired comparison matches rows by their
 * index, which is what CheckSameTestPoints verifies; CompareInputs does not call it, so it has to
 * run beforehand.
 */
#include "app/plot/compare_run.h"

#include "app/plot/plot_error.h"
#include "data/figure_intervals.h"

namespace {

std::string PointText(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// Only the tests that were made add an entry. The names also group the p-values in AdjustByHolm
// and are the keys of `holm`, and the prefix keeps the penalised tests apart from the plain ones.
void AddP(std::vector<std::pair<std::string, double>>& p, const std::string& prefix, const ErrorTests& tests) {
    if (tests.wilcoxon) p.emplace_back(prefix + "wilcoxon_p", tests.wilcoxon->p);
    if (tests.sign) p.emplace_back(prefix + "sign_p", tests.sign->p);
    if (tests.mannWhitney) p.emplace_back(prefix + "mannwhitney_p", tests.mannWhitney->p);
    if (tests.kolmogorovSmirnov) p.emplace_back(prefix + "ks_p", tests.kolmogorovSmirnov->p);
}

// Holm's adjustment of each test's p-values over the comparisons that have it.
void AdjustByHolm(std::vector<Comparison>& comparisons) {
    // Each p-value is kept with the index of its comparison, because a test may be absent from
    // some of them.
    std::map<std::string, std::vector<std::pair<std::size_t, double>>> byTest;
    for (std::size_t c = 0; c < comparisons.size(); ++c)
        for (const auto& [name, p] : PValues(comparisons[c])) byTest[name].emplace_back(c, p);
    for (const auto& [name, found] : byTest) {
        std::vector<double> p;
        for (const auto& entry : found) p.push_back(entry.second);
        // Holm's method multiplies the smallest of n p-values by n, the next by n - 1, and so on:
        // 0.01 and 0.04 become 0.02 and 0.04. The results are taken in the order of the input, so
        // adjusted[i] belongs to found[i].
        const std::vector<double> adjusted = HolmAdjusted(p);
        for (std::size_t i = 0; i < found.size(); ++i) comparisons[found[i].first].holm[name] = adjusted[i];
    }
}

}  // namespace

// Needs at least one input, as front() is taken unchecked.
void CheckSameTestPoints(const RunInputs& run) {
    const RunInput& baseline = run.inputs.front();
    for (std::size_t k = 1; k < run.inputs.size(); ++k) {
        const RunInput& other = run.inputs[k];
        if (other.errors.size() != baseline.errors.size())
            throw PlotError(kExitFile, "compare: '" + other.name + "' has " + std::to_string(other.errors.size()) +
                                           " rows and '" + baseline.name + "' " +
                                           std::to_string(baseline.errors.size()) +
                                           "; runs on the same test points have as many (or give --unpaired)");
        // Stops at the shorter of the two row lists, so for an input without rows only the number
        // of errors is compared.
        for (std::size_t i = 0; i < other.rows.size() && i < baseline.rows.size(); ++i) {
            const ResultRow &a = baseline.rows[i], &b = other.rows[i];
            if (a.x1 == b.x1 && a.y1 == b.y1) continue;
            throw PlotError(kExitFile, "compare: row " + std::to_string(i + 1) + " of '" + other.name + "' is at " +
                                           PointText(b.x1, b.y1) + " and of '" + baseline.name + "' at " +
                                           PointText(a.x1, a.y1) +
                                           ": not the same test point (give --unpaired for runs on different points)");
        }
    }
}

// `figures` runs parallel to run.inputs: entry i holds the figures of input i.
std::vector<Comparison> CompareInputs(const RunInputs& run, const std::vector<InputFigures>& figures,
                                      const PlotOptions& options) {
    const bool paired = !options.unpaired;
    const auto rowsOf = [&](std::size_t i) {
        const RunInput& input = run.inputs[i];
        const std::optional<ErrorVectors> vectors = VectorsOf(input);
        // Floors and vectors go in as pointers, null when the input has none.
        return RowsOfRun(input.errors, figures[i].PenalisedErrors(), input.floors ? &*input.floors : nullptr,
                         vectors ? &*vectors : nullptr);
    };
    const RunRows baseline = rowsOf(0);
    std::vector<Comparison> comparisons;
    for (std::size_t k = 1; k < run.inputs.size(); ++k) {
        Comparison c;
        c.other = k;
        // Counts matched pairs, so it stays 0 for unpaired runs, whose rows have no partners.
        c.rows = paired ? baseline.errors.size() : 0;
        c.figures = EveryFigure(options);
        const RunRows other = rowsOf(k);
        // Without intervals the list still gets one default entry per figure, so that it can be
        // indexed like c.figures.
        if (options.intervals)
            c.differenceIntervals =
                DifferenceIntervals(baseline, other, paired, c.figures, options.method, *options.intervals);
        else
            c.differenceIntervals.resize(c.figures.size());
        c.errors = TestsBetween(baseline.errors, other.errors, paired, options.method, options.intervals);
        // Needs penalised errors on both sides; otherwise c.penalised stays unset and PValues
        // leaves out the "pen_" names.
        if (!baseline.penalised.empty() && !other.penalised.empty())
            c.penalised = TestsBetween(baseline.penalised, other.penalised, paired, options.method, options.intervals);
        comparisons.push_back(std::move(c));
    }
    // Holm leaves a single p-value as it is, so with two runs `holm` stays empty.
    if (comparisons.size() > 1) AdjustByHolm(comparisons);
    return comparisons;
}

std::vector<std::pair<std::string, double>> PValues(const Comparison& comparison) {
    std::vector<std::pair<std::string, double>> p;
    AddP(p, "", comparison.errors);
    if (comparison.penalised) AddP(p, "pen_", *comparison.penalised);
    return p;
}
