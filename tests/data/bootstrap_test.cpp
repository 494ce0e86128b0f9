// The bootstrap intervals against scipy.stats.bootstrap: the ends of one
// interval within one order statistic of SciPy's (n >= 50) for the
// percentiles, whose ends are the data's values; for the figures of sums,
// whose ends fall anywhere, within the resampling's own error; and the coverage
// of a known value over many simulated samples within the simulation's error
// of SciPy's coverage on the same samples. Percentile and BCa.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/bootstrap.h"
#include "data/normal_distribution.h"
#include "data/random_stream.h"
#include "data/run_comparison.h"
#include "support/python_peer.h"
#include "support/temp_dir.h"

namespace {

using M = PercentileMethod;

// Dropping 11 bits of a 64-bit draw leaves 53, as many as a double's significand holds. The added
// half keeps the result above 0: a draw whose kept bits are all zero gives 2^-54, so the logarithm
// the coverage test takes of it stays finite.
double Uniform(RandomStream& random) { return (double(random.Next() >> 11) + 0.5) * 0x1p-53; }

// Errors with a long tail, as positioning errors have.
std::vector<double> Errors(RandomStream& random, std::size_t n) {
    // Inverse transform: the normal quantile of a uniform draw is a standard normal deviate z, and
    // exp(0.8 z) has median 1 and a tail to the right; z = 1 gives about 2.23, z = 2 about 4.95.
    // Each value takes one draw, so a changed n shifts every later sample taken from the same
    // stream.
    std::vector<double> values(n);
    for (double& v : values) v = std::exp(0.8 * NormalQuantile(Uniform(random)));
    return values;
}

// The name has to be a key of the peer script's F, and the callable has to compute the same figure
// from the column's summary.
struct Named {
    const char* name;  // SciPy's statistic in the peer
    SummaryStatistic statistic;
};

// The statistics of a one-column sample, each its own slot.
std::vector<Named> Statistics(WeightedColumn& column) {
    // The percentiles are asked for on the column itself, and the slots returned are captured by
    // the lambdas below, so a statistic belongs to the column it was made from. Linear
    // interpolation is also what np.percentile and np.median do.
    const std::size_t median = column.NeedPercentile(Percent(50), M::Linear);
    const std::size_t p90 = column.NeedPercentile(Percent(90), M::Linear);
    // The order is a contract: Ask::statistic, the test for 1 and 2 in the first test and the
    // truth array of the second all index this list. Every statistic reads s[0], as the tests pass
    // one column at a time.
    return {{"mean", [](const auto& s) { return s[0].Mean(); }},
            {"median", [median](const auto& s) { return s[0].percentiles[median]; }},
            {"p90", [p90](const auto& s) { return s[0].percentiles[p90]; }},
            {"rmse", [](const auto& s) { return std::sqrt(s[0].squares / s[0].total); }},
            {"std", [](const auto& s) { return s[0].Std(0); }}};
}

// Reads two lines per question, a header such as "median BCa 10000 50" and the values, reshaped to
// one sample per matrix row. It answers with one line per question holding low and high of each
// sample in turn; %r prints doubles so that they read back exactly. The last element of the split
// is the empty text after the final newline, hence len(lines) - 1. The fixed generator seed keeps
// the answers the same from run to run.
constexpr const char* kPeer = R"(
import sys, warnings
import numpy as np
from scipy import stats
warnings.simplefilter("ignore")
F = {"mean": lambda a, axis: np.mean(a, axis=axis),
     "median": lambda a, axis: np.median(a, axis=axis),
     "p90": lambda a, axis: np.percentile(a, 90, axis=axis),
     "rmse": lambda a, axis: np.sqrt(np.mean(a * a, axis=axis)),
     "std": lambda a, axis: np.std(a, axis=axis)}
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 2):
    name, method, resamples, rows = lines[i].split()
    x = np.array([float(t) for t in lines[i + 1].split()]).reshape(-1, int(rows))
    ci = stats.bootstrap((x,), F[name], n_resamples=int(resamples), method=method, axis=-1, vectorized=True,
                         random_state=np.random.default_rng(1)).confidence_interval
    print(" ".join("%r %r" % (float(l), float(h)) for l, h in zip(np.atleast_1d(ci.low), np.atleast_1d(ci.high))))
)";

// One question to the peer. The number of values must be a multiple of rows, or the script's
// reshape fails; 24000 values at 12 rows are 2000 samples and bring back 4000 numbers.
struct Ask {
    std::vector<double> values;  // one or more samples of `rows`, one after the other
    std::size_t rows;
    // Index into the list Statistics returns, also used to look up the name for the peer.
    std::size_t statistic;
    IntervalMethod method;
    std::size_t resamples;
};

// The method words are SciPy's own spellings. No line end is added after the values, so NumberLine
// has to bring it; otherwise the next header would run into the numbers and the script's steps of
// two lines would slip.
std::string PeerInput(const std::vector<Ask>& asks, const std::vector<const char*>& names) {
    std::string input;
    for (const Ask& a : asks)
        input += std::string(names[a.statistic]) + (a.method == IntervalMethod::Bca ? " BCa " : " percentile ") +
                 std::to_string(a.resamples) + " " + std::to_string(a.rows) + "\n" + NumberLine(a.values);
    return input;
}

// The pointers go to string literals, so they outlive the list, which callers pass as a temporary.
std::vector<const char*> NamesOf(const std::vector<Named>& statistics) {
    std::vector<const char*> names;
    for (const Named& s : statistics) names.push_back(s.name);
    return names;
}

// How many of the values lie strictly between a and b.
std::size_t Between(const std::vector<double>& values, double a, double b) {
    std::size_t count = 0;
    // The ends may come in either order. Strict comparison leaves out the ends themselves, so
    // equal ends and neighbouring values both count 0; of 1, 2, 3, 4 only the 2 lies between 1.5
    // and 3.
    for (double v : values) count += v > std::min(a, b) && v < std::max(a, b);
    return count;
}

TEST(BootstrapAgainstSciPy, EndsLieWithinOneOrderStatisticOfSciPys) {
    TempDir dir;
    RandomStream random(21);
    std::vector<Ask> asks;
    // Makes 24 questions: five statistics by two methods at 50 and at 300 rows, but only mean and
    // median at 1023. Each pair of size and method draws a fresh sample, which its statistics
    // share.
    for (std::size_t n : {50, 300, 1023})
        for (IntervalMethod method : {IntervalMethod::Percentile, IntervalMethod::Bca}) {
            const std::vector<double> values = Errors(random, n);
            for (std::size_t s = 0; s < 5; ++s)
                if (n < 1023 || s < 2) asks.push_back({values, n, s, method, 10000});
        }
    // This column only serves to get the names, which do not depend on its data.
    WeightedColumn probe(asks[0].values);
    const std::vector<std::string> lines = RunPythonPeer(kPeer, PeerInput(asks, NamesOf(Statistics(probe))), 300);
    // Answers are matched to questions by position, so a missing line has to stop the test before
    // the loop.
    ASSERT_EQ(lines.size(), asks.size());
    std::size_t worst = 0;
    double worstInErrors = 0;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const Ask& a = asks[i];
        // The statistics are made from the column inside the vector, because that is the one
        // resampled and the one whose percentile slots they read.
        std::vector<WeightedColumn> columns = {WeightedColumn(a.values)};
        const std::vector<Named> statistics = Statistics(columns[0]);
        BootstrapOptions options;
        options.method = a.method;
        const auto ours = BootstrapIntervals(columns, {statistics[a.statistic].statistic}, options)[0];
        ASSERT_TRUE(ours.has_value());
        const std::vector<double> scipy = ParseNumberLine(lines[i]);
        const std::string what = std::string(statistics[a.statistic].name) + " of " + std::to_string(a.rows) +
                                 " by " + IntervalMethodName(a.method) + ": ours [" + std::to_string(ours->lo) + ", " +
                                 std::to_string(ours->hi) + "], SciPy's [" + std::to_string(scipy[0]) + ", " +
                                 std::to_string(scipy[1]) + "]";
        // Replicates of a percentile repeat the same few data values, so the slope estimated below
        // could come out as 0 and allow no difference at all. These two are judged by counting
        // data values instead.
        if (a.statistic == 1 || a.statistic == 2) {  // median, p90
            const std::size_t lo = Between(a.values, ours->lo, scipy[0]), hi = Between(a.values, ours->hi, scipy[1]);
            worst = std::max({worst, lo, hi});
            EXPECT_LE(std::max(lo, hi), 1u) << what;
            continue;
        }
        // The standard error of an end estimated from B replicates is
        // sqrt(q (1 - q) / B) / f, f the replicates' density there; twice
        // that variance for the difference of two such estimates.
        std::vector<double> replicates =
            BootstrapReplicates(columns, {statistics[a.statistic].statistic}, options)[0];
        // Both the binary search for q and the quantile lookup need the replicates in order.
        std::sort(replicates.begin(), replicates.end());
        const double b = double(replicates.size());
        for (auto [end, theirs] : {std::pair{ours->lo, scipy[0]}, std::pair{ours->hi, scipy[1]}}) {
            // The share of our replicates below the end; SciPy's end is then measured by the
            // spread found at this place.
            const double q = double(std::lower_bound(replicates.begin(), replicates.end(), end) - replicates.begin()) / b;
            // Quantile by truncated index. The clamp lets q - 0.01 and q + 0.01 run past the ends
            // and read the first or last replicate.
            const auto at = [&](double share) { return replicates[std::size_t(std::clamp(share, 0.0, 1.0) * (b - 1))]; };
            // The slope of the quantile function, which is 1 / f. The divisor shrinks with the
            // clamped window: at q = 0.005 it is 0.015 - 0, not 0.02.
            const double spread = (at(q + 0.01) - at(q - 0.01)) / (std::min(q + 0.01, 1.0) - std::max(q - 0.01, 0.0));
            // The floor of 1 / b keeps the error from vanishing when the end lies at or beyond the
            // outermost replicate. With b = 10000, q = 0.025 gives about 0.0022 times the spread
            // and q = 0 about 0.00014 times.
            const double error = std::sqrt(2 * std::max(q * (1 - q), 1 / b) / b) * spread;
            worstInErrors = std::max(worstInErrors, std::abs(end - theirs) / error);
            EXPECT_LE(std::abs(end - theirs), 5 * error) << what;
        }
    }
    // The worst cases are printed for the reader; the checks themselves are made in the loop.
    std::printf("SciPy peer: %zu intervals; at most %zu values between a percentile's end and SciPy's; the other "
                "ends at most %.2f standard errors of the resampling from SciPy's\n",
                asks.size(), worst, worstInErrors);
}

TEST(BootstrapAgainstSciPy, CoverageIsSciPysWithinTheSimulationsError) {
    TempDir dir;
    RandomStream random(33);
    // Twelve rows is small enough for coverage to fall visibly short of the nominal level, so
    // agreement here says more than it would on large samples.
    constexpr std::size_t kSamples = 2000, kRows = 12, kResamples = 1000;
    std::vector<double> all;
    // Inverse transform again. The samples lie one after the other, sample k in the values from 12
    // k up to 12 (k + 1), which is how the peer reshapes them and how the loop below cuts them.
    for (std::size_t i = 0; i < kSamples * kRows; ++i) all.push_back(-std::log(Uniform(random)));  // exponential, rate 1
    // The mean (1) and the median (ln 2) of the distribution.
    const double truth[] = {1.0, std::log(2.0)};
    std::vector<Ask> asks;
    // Four questions over the same data, so the methods and statistics are compared on identical
    // samples.
    for (IntervalMethod method : {IntervalMethod::Percentile, IntervalMethod::Bca})
        for (std::size_t s : {0, 1}) asks.push_back({all, kRows, s, method, kResamples});
    WeightedColumn probe(all);
    const std::vector<std::string> lines = RunPythonPeer(kPeer, PeerInput(asks, NamesOf(Statistics(probe))), 300);
    ASSERT_EQ(lines.size(), asks.size());
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const Ask& a = asks[i];
        const std::vector<double> scipy = ParseNumberLine(lines[i]);
        // Two ends per sample, low at 2 k and high at 2 k + 1.
        ASSERT_EQ(scipy.size(), 2 * kSamples);
        std::size_t oursCovered = 0, scipyCovered = 0;
        BootstrapOptions options;
        options.method = a.method;
        options.resamples = kResamples;
        for (std::size_t k = 0; k < kSamples; ++k) {
            std::vector<WeightedColumn> columns = {
                WeightedColumn(std::vector<double>(all.begin() + std::ptrdiff_t(k * kRows),
                                                   all.begin() + std::ptrdiff_t((k + 1) * kRows)))};
            const std::vector<Named> statistics = Statistics(columns[0]);
            // A seed of its own for each sample keeps the resampling errors from being the same
            // draw repeated 2000 times.
            options.seed = k + 1;
            const auto ours = BootstrapIntervals(columns, {statistics[a.statistic].statistic}, options)[0];
            const double t = truth[a.statistic];
            // An interval that could not be formed counts as not covering. The same holds for
            // SciPy's, since a comparison with NaN is false.
            oursCovered += ours && ours->lo <= t && t <= ours->hi;
            scipyCovered += scipy[2 * k] <= t && t <= scipy[2 * k + 1];
        }
        const double c1 = double(oursCovered) / kSamples, c2 = double(scipyCovered) / kSamples;
        // Four standard errors of the difference of two independent shares
        // (the two share their samples, so the real error is smaller).
        const double allowed = 4 * std::sqrt(2 * c2 * (1 - c2) / kSamples);
        std::printf("coverage of the %s by %s: ours %.4f, SciPy's %.4f (allowed difference %.4f)\n",
                    a.statistic == 0 ? "mean" : "median", IntervalMethodName(a.method), c1, c2, allowed);
        EXPECT_LE(std::abs(c1 - c2), allowed);
    }
}

// Two runs on different test points: the BCa interval of each figure's
// difference is SciPy's BCa of the two samples (scipy.stats._resampling's
// _bca_interval: z0 from the replicates, the acceleration from the jackknife
// over each sample) over the same replicates, the baseline's resamples from
// the seed and the other's from seed + 1; to 1e-12 of the replicates' spread.
constexpr const char* kTwoSamplePeer = R"(
import sys, warnings
import numpy as np
from scipy.stats._resampling import _bca_interval
warnings.simplefilter("ignore")
F = {"mean": lambda a, axis: np.mean(a, axis=axis),
     "median": lambda a, axis: np.median(a, axis=axis),
     "p75": lambda a, axis: np.percentile(a, 75, axis=axis),
     "rmse": lambda a, axis: np.sqrt(np.mean(a * a, axis=axis)),
     "std": lambda a, axis: np.std(a, axis=axis)}
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 4):
    name = lines[i]
    a, b, theta = (np.array([float(t) for t in lines[i + k].split()]) for k in (1, 2, 3))
    f = F[name]
    low, high, accel = _bca_interval((a, b), lambda x, y, axis: f(y, axis) - f(x, axis), axis=-1, alpha=0.025,
                                     theta_hat_b=theta, batch=None)
    print("%r %r %r" % tuple(float(v) for v in (np.percentile(theta, low * 100), np.percentile(theta, high * 100), accel)))
)";

TEST(BootstrapAgainstSciPy, UnpairedBcaIsSciPysBcaOfTwoSamples) {
    TempDir dir;
    RandomStream random(45);
    // Kept parallel to the names below, which are the keys of the second script's F.
    const std::vector<Figure> figures = {{FigureKind::Mean}, {FigureKind::Median}, {FigureKind::Percentile, 75},
                                         {FigureKind::Rmse}, {FigureKind::Std}};
    const char* names[] = {"mean", "median", "p75", "rmse", "std"};
    BootstrapOptions options;
    options.method = IntervalMethod::Bca;
    options.resamples = 2000;
    // The differences are kept after being sent to the peer, because their range sets the
    // tolerance in the last loop.
    struct Runs {
        RunRows baseline, other;
        std::vector<std::vector<double>> differences;  // per figure, per resample
    };
    std::vector<Runs> runs;
    std::string input;
    // Unequal sizes, down to a run of two rows, where the jackknife leaves a single value.
    for (auto [n1, n2] : {std::pair{60, 85}, std::pair{200, 150}, std::pair{2, 9}}) {
        Runs r;
        r.baseline.errors = Errors(random, std::size_t(n1));
        r.other.errors = Errors(random, std::size_t(n2));
        for (double& e : r.other.errors) e *= 0.9;
        // The replicates as the comparison draws them: each run from its own stream.
        const auto replicates = [&](const RunRows& rows, std::uint64_t seed) {
            FigureStatistics statistics(M::Linear);
            statistics.AddRun(rows);
            BootstrapOptions drawn = options;
            drawn.seed = seed;
            return BootstrapReplicates(statistics.Columns(), statistics.Ask(0, figures).statistics, drawn);
        };
        // These seeds must stay those DifferenceIntervals uses, or the peer would be given other
        // replicates than ours.
        const auto base = replicates(r.baseline, options.seed), changed = replicates(r.other, options.seed + 1);
        for (std::size_t f = 0; f < figures.size(); ++f) {
            std::vector<double> d(options.resamples);
            // Other minus baseline, the same sign as the script's f(y) - f(x).
            for (std::size_t k = 0; k < d.size(); ++k) d[k] = changed[f][k] - base[f][k];
            // Four lines per figure, matching the script's step of 4: name, baseline, other,
            // replicates. The differences are written out before the move below empties them.
            input += std::string(names[f]) + "\n" + NumberLine(r.baseline.errors) + NumberLine(r.other.errors) + NumberLine(d);
            r.differences.push_back(std::move(d));
        }
        runs.push_back(std::move(r));
    }
    const std::vector<std::string> lines = RunPythonPeer(kTwoSamplePeer, input);
    ASSERT_EQ(lines.size(), runs.size() * figures.size());
    double worst = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const auto ours = DifferenceIntervals(runs[r].baseline, runs[r].other, false, figures, M::Linear, options);
        for (std::size_t f = 0; f < figures.size(); ++f) {
            const std::vector<double> scipy = ParseNumberLine(lines[r * figures.size() + f]);
            const std::string what = std::string(names[f]) + " of " + std::to_string(runs[r].baseline.errors.size()) +
                                     " and " + std::to_string(runs[r].other.errors.size()) + " rows";
            ASSERT_TRUE(ours[f].has_value()) << what;
            const auto [low, high] = std::minmax_element(runs[r].differences[f].begin(), runs[r].differences[f].end());
            // Both sides work from the same replicates, so only rounding separates them; scaling
            // by the range makes the tolerance independent of the figure's size.
            const double spread = *high - *low;
            for (auto [mine, theirs] : {std::pair{ours[f]->lo, scipy[0]}, std::pair{ours[f]->hi, scipy[1]}}) {
                worst = std::max(worst, std::abs(mine - theirs) / spread);
                EXPECT_LE(std::abs(mine - theirs), 1e-12 * spread) << what << ": ours " << mine << ", SciPy " << theirs
                                                                   << " (acceleration " << scipy[2] << ")";
            }
        }
    }
    std::printf("SciPy peer: %zu unpaired BCa intervals; ends at most %.3g of the replicates' spread apart\n",
                lines.size(), worst);
}

}  // namespace
