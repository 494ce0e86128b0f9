// A weighting of the rows gives the figures of the sample in which each row
// is repeated as often as its weight: held against that sample written out.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "data/bootstrap.h"
#include "data/metric_set.h"
#include "data/random_stream.h"
#include "data/weighted_column.h"

namespace {

using M = PercentileMethod;

constexpr M kMethods[] = {M::InvertedCdf, M::AveragedInvertedCdf, M::ClosestObservation, M::InterpolatedInvertedCdf,
                          M::Hazen,       M::Weibull,             M::Linear,             M::MedianUnbiased,
                          M::NormalUnbiased};
constexpr double kPercents[] = {0, 2.5, 25, 28, 50, 75, 90, 97.5, 100};

double Median(std::vector<double> values, M method) { return Percentile(std::move(values), Percent(50), method); }

double MadByDefinition(const std::vector<double>& values, M method) {
    const double median = Median(values, method);
    std::vector<double> deviations;
    for (double v : values) deviations.push_back(std::abs(v - median));
    return Median(deviations, method);
}

std::vector<std::vector<double>> Samples() {
    RandomStream random(3);
    std::vector<std::vector<double>> samples = {{5}, {2, 2, 2}, {1, 2, 4, 7}, {0, 0, 1, 1e9}};
    for (std::size_t n : {2, 7, 25, 100, 1023}) {
        std::vector<double> values(n);
        for (double& v : values) v = n == 25 ? double(random.Below(5)) : double(random.Next() >> 11) * 0x1p-50;
        samples.push_back(values);
    }
    return samples;
}

TEST(WeightedColumn, GivesTheFiguresOfTheRowsRepeatedByTheirWeights) {
    RandomStream random(5);
    for (const std::vector<double>& values : Samples()) {
        for (int round = 0; round < 4; ++round) {
            WeightedColumn column(values);
            std::vector<std::size_t> slots;
            for (M method : kMethods)
                for (double percent : kPercents) slots.push_back(column.NeedPercentile(Percent(percent), method));
            const M madMethod = kMethods[std::size_t(round) * 2];
            column.NeedMad(madMethod);
            // Round 0 weighs every row once (the figures themselves), round 1
            // leaves one row out (a jackknife sample), the others are resamples.
            std::vector<std::uint32_t> weights(values.size(), 1);
            if (round == 1 && values.size() > 1) weights[values.size() / 2] = 0;
            if (round >= 2) DrawResample(random, values.size(), round == 3 ? 3 : 1, weights);
            std::vector<double> repeated;
            for (std::size_t row = 0; row < values.size(); ++row) repeated.insert(repeated.end(), weights[row], values[row]);
            ColumnSummary summary;
            column.Summarize(weights, repeated.size(), summary);

            const ErrorSample sample(repeated);
            const double scale = std::max(1.0, sample.Max());
            EXPECT_NEAR(summary.Mean(), sample.Mean(), 1e-12 * scale);
            EXPECT_NEAR(summary.Std(0), sample.Std(), 1e-9 * scale);
            EXPECT_NEAR(summary.Std(1), sample.Std1(), 1e-9 * scale);
            EXPECT_NEAR(std::sqrt(summary.squares / summary.total), sample.Rmse(), 1e-12 * scale);
            EXPECT_EQ(summary.min, sample.Min());
            EXPECT_EQ(summary.max, sample.Max());
            std::size_t slot = 0;
            for (M method : kMethods)
                for (double percent : kPercents)
                    EXPECT_EQ(summary.percentiles[slots[slot++]], sample.Percentile(Percent(percent), method))
                        << MethodName(method) << " p" << percent << " of " << repeated.size() << " round " << round;
            EXPECT_EQ(summary.mad, MadByDefinition(repeated, madMethod)) << MethodName(madMethod) << " round " << round;
        }
    }
}

TEST(DrawResample, DrawsEveryRowCountOnceInAllAndBlocksOfConsecutiveRows) {
    RandomStream random(9);
    std::vector<std::uint32_t> weights;
    for (std::size_t block : {1, 4, 10, 50}) {
        DrawResample(random, 10, block, weights);
        std::uint32_t total = 0;
        for (std::uint32_t w : weights) total += w;
        EXPECT_EQ(total, 10u) << block;
    }
    DrawResample(random, 10, 10, weights);  // one block of every row
    EXPECT_EQ(weights, std::vector<std::uint32_t>(10, 1));
    DrawResample(random, 10, 25, weights);  // longer than the rows: the same
    EXPECT_EQ(weights, std::vector<std::uint32_t>(10, 1));
    // Blocks of 5 of 12 rows: 3 blocks, the last cut to 2 rows; each block's
    // rows are consecutive, so a resample has at most 3 runs of drawn rows.
    for (int round = 0; round < 20; ++round) {
        DrawResample(random, 12, 5, weights);
        int runs = 0;
        for (std::size_t i = 0; i < weights.size(); ++i) runs += weights[i] > 0 && (i == 0 || weights[i - 1] == 0);
        EXPECT_LE(runs, 3);
    }
}

TEST(RandomStream, GivesTheSameNumbersEverywhere) {
    // The first outputs of xoshiro256** seeded through SplitMix64 from 1, and
    // draws below bounds, as any conforming build computes them.
    RandomStream random(1);
    const std::uint64_t first = random.Next(), second = random.Next();
    RandomStream again(1);
    EXPECT_EQ(again.Next(), first);
    EXPECT_EQ(again.Next(), second);
    EXPECT_EQ(first, 0xb3f2af6d0fc710c5ULL);
    EXPECT_EQ(second, 0x853b559647364ceaULL);
    RandomStream bounded(2);
    for (std::uint64_t bound : {1ULL, 2ULL, 3ULL, 1023ULL, 1ULL << 63}) EXPECT_LT(bounded.Below(bound), bound);
}

}  // namespace
