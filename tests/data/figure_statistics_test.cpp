// Each figure as a statistic of weighted rows, weighted once per row, is the
// figure itself: held against the figure table's own evaluation.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "data/figure_statistics.h"
#include "data/random_stream.h"

namespace {

using K = FigureKind;

// The other columns stay empty, which is how a run without floors, walls or error vectors looks to
// FigureStatistics.
RunRows ErrorsOnly(std::vector<double> errors) {
    RunRows rows;
    rows.errors = std::move(errors);
    return rows;
}

// One figure for each entry of the table, but four for the percentile, including the lowest end at
// 0, followed by the penalised forms of them. An entry added to kFigureTable is thus tested
// without a change here.
std::vector<Figure> EveryKind() {
    std::vector<Figure> figures;
    for (const FigureDefinition& d : kFigureTable) {
        if (d.kind == K::Percentile) {
            for (double percent : {0.0, 28.0, 90.0, 99.5}) figures.push_back({d.kind, percent});
        } else {
            figures.push_back({d.kind});
        }
    }
    for (const Figure& f : PenalisedFigures(figures)) figures.push_back(f);
    return figures;
}

TEST(FigureStatistics, OnceEachRowTheyAreTheFiguresOfTheTable) {
    RandomStream random(4);
    for (std::size_t n : {1, 2, 25, 1023}) {
        RunRows rows;
        std::vector<double> hits;
        for (std::size_t i = 0; i < n; ++i) {
            rows.errors.push_back(double(random.Next() >> 11) * 0x1p-45);
            const bool hit = random.Below(4) != 0;
            rows.floorHits.push_back(hit ? 1 : 0);
            // A row on the wrong floor gets a flat 300 on top of its error, so 12 becomes 312; a
            // right one keeps its error.
            rows.penalised.push_back(rows.errors.back() + (hit ? 0 : 300));
            rows.dx.push_back(double(random.Below(200)) - 100);
            rows.dy.push_back(double(random.Below(50)) - 10);
            // About one row in five is in a wall, two in three hit the zone and six in seven the
            // building. As the shares differ, columns taken for one another would show in the
            // larger samples.
            rows.inWalls.push_back(random.Below(5) == 0 ? 1 : 0);
            rows.zoneHits.push_back(random.Below(3) == 0 ? 0 : 1);
            rows.buildingHits.push_back(random.Below(7) == 0 ? 0 : 1);
        }
        const VectorFigures vector = VectorFiguresOf(ErrorVectors{rows.dx, rows.dy});
        for (PercentileMethod method : {PercentileMethod::Linear, PercentileMethod::InvertedCdf, PercentileMethod::Weibull}) {
            FigureStatistics statistics(method);
            statistics.AddRun(rows);
            const ErrorSample errors(rows.errors), penalised(rows.penalised);
            // The shares are built up by adding 1/n for each marked row, so they carry rounding of
            // their own.
            double hitShare = 0, wallShare = 0, zoneShare = 0, buildingShare = 0;
            for (std::size_t i = 0; i < n; ++i) {
                hitShare += rows.floorHits[i] / double(n);
                wallShare += rows.inWalls[i] / double(n);
                zoneShare += rows.zoneHits[i] / double(n);
                buildingShare += rows.buildingHits[i] / double(n);
            }
            // The inputs hold pointers to penalised and vector, which therefore have to outlive
            // the evaluations below.
            FigureInputs inputs{errors, method, &penalised, hitShare, &vector};
            inputs.inWall = wallShare;
            inputs.zoneHit = zoneShare;
            inputs.buildingHit = buildingShare;
            std::vector<SummaryStatistic> asked;
            std::vector<double> expected;
            for (const Figure& figure : EveryKind()) {
                const auto statistic = statistics.Of(0, figure);
                // Neither varies over resamples of rows: the count, and the
                // share of the steps between rows.
                if (figure.kind == K::Rows || figure.kind == K::CrossesWall) {
                    EXPECT_FALSE(statistic.has_value());
                    continue;
                }
                ASSERT_TRUE(statistic.has_value()) << FigureName(figure);
                // Both lists grow together, after the figures without a statistic are skipped, so
                // that index i means the same figure in each.
                asked.push_back(*statistic);
                expected.push_back(*Evaluate(figure, inputs));
            }
            const std::vector<double> ours = PointEstimates(statistics.Columns(), asked);
            // The tolerance is absolute up to 1 and relative beyond: 1e-12 for a share, 2e-10 for
            // an error of 200.
            for (std::size_t i = 0; i < ours.size(); ++i)
                EXPECT_NEAR(ours[i], expected[i], 1e-12 * std::max(1.0, std::abs(expected[i])))
                    << "figure " << i << " of " << n << " by " << MethodName(method);
        }
    }
}

TEST(FigureStatistics, RunsWithoutFloorsOrRowsHaveNoSuchStatistic) {
    FigureStatistics statistics(PercentileMethod::Linear);
    statistics.AddRun(ErrorsOnly({1, 2, 3}));
    EXPECT_FALSE(statistics.Of(0, {K::FloorHit}).has_value());
    // The third field asks for the penalised mean, which needs penalised errors that this run
    // lacks.
    EXPECT_FALSE(statistics.Of(0, {K::Mean, 0, true}).has_value());
    EXPECT_FALSE(statistics.Of(0, {K::ScoreIpin}).has_value());
    EXPECT_FALSE(statistics.Of(0, {K::BiasX}).has_value());  // no error vectors
    EXPECT_TRUE(statistics.Of(0, {K::Mean}).has_value());
    FigureStatistics empty(PercentileMethod::Linear);
    // A run with no rows has not even a mean, although it has been added and has the index 0.
    empty.AddRun({});
    EXPECT_FALSE(empty.Of(0, {K::Mean}).has_value());
}

TEST(FigureStatistics, ADifferenceIsTheOtherRunsFigureLessTheBaselines) {
    FigureStatistics statistics(PercentileMethod::Linear);
    statistics.AddRun(ErrorsOnly({1, 2, 3, 10}));
    statistics.AddRun(ErrorsOnly({2, 2, 5, 4}));
    // The first index is the baseline and the second the other run. The medians are 2.5 and 3, the
    // means 4 and 3.25, so the differences are 0.5 and -0.75: the sign tells which way the other
    // run moved.
    const auto median = statistics.Difference(0, 1, {K::Median});
    const auto mean = statistics.Difference(0, 1, {K::Mean});
    const std::vector<double> values = PointEstimates(statistics.Columns(), {*median, *mean});
    EXPECT_DOUBLE_EQ(values[0], 3.0 - 2.5);
    EXPECT_DOUBLE_EQ(values[1], 3.25 - 4.0);
}

}  // namespace
