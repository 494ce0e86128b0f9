/*
 * Checks point distances, the percentile and other figures of an error sample, and the cutting of
 * a plot table into result rows, against values worked out by hand. Two parameterised tests run
 * tables of cases, one for PointDistance and one for Percentile; the plain tests build an
 * ErrorSample or a PlotData directly. No state is shared between the tests. The extreme inputs are
 * coordinates at both ends of int, an empty sample and a table filled to its last slot.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "data/error_stats.h"
#include "data/metric_set.h"

namespace {

struct DistanceCase {
    int x1, y1, x2, y2;
    double expected;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case prints its
// points rather than raw bytes; it has to stay in the same namespace as the struct.
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ") to (" << c.x2 << "," << c.y2 << ")";
}

class PointDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PointDistanceTest, MatchesTheHandComputedValue) {
    const DistanceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(PointDistance(c.x1, c.y1, c.x2, c.y2), c.expected);
}

// The last ones overflow 32-bit differences (and 64-bit squares of them).
INSTANTIATE_TEST_SUITE_P(Table, PointDistanceTest,
                         ::testing::Values(DistanceCase{0, 0, 3, 4, 5.0}, DistanceCase{3, 4, 0, 0, 5.0},
                                           DistanceCase{-5, -12, 0, 0, 13.0}, DistanceCase{7, 7, 7, 7, 0.0},
                                           DistanceCase{INT_MIN, 0, INT_MAX, 0, 4294967295.0},
                                           DistanceCase{0, INT_MAX, 0, INT_MIN, 4294967295.0},
                                           DistanceCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX,
                                                        6074000998.537886}));

struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;
};

void PrintTo(const PercentileCase& c, std::ostream* os) {
    *os << "p" << c.percent << " of";
    for (double v : c.values) *os << " " << v;
}

class PercentileTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(PercentileTest, InterpolatesBetweenClosestRanks) {
    const PercentileCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Percentile(c.values, Percent(c.percent)), c.expected);
}

// Worked by hand: rank h = (n - 1) p, p the percent / 100, on the sorted values.
INSTANTIATE_TEST_SUITE_P(
    Table, PercentileTest,
    ::testing::Values(PercentileCase{{5}, 0, 5}, PercentileCase{{5}, 90, 5}, PercentileCase{{5}, 100, 5},
                      PercentileCase{{1, 2, 3, 4}, 0, 1},                       // h = 0
                      PercentileCase{{1, 2, 3, 4}, 50, 2.5},                     // h = 1.5
                      PercentileCase{{1, 2, 3, 4}, 90, 3.7},                     // h = 2.7
                      PercentileCase{{1, 2, 3, 4}, 100, 4},                       // h = 3
                      PercentileCase{{20, 0, 10}, 50, 10},                       // unsorted; h = 1
                      PercentileCase{{20, 0, 10}, 90, 18},                       // h = 1.8: 10 + 0.8 * 10
                      PercentileCase{{3, 3, 3, 100}, 90, 70.9},                  // h = 2.7: 3 + 0.7 * 97
                      PercentileCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9.1},  // h = 8.1
                      PercentileCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5.5},  // h = 4.5
                      PercentileCase{{2, 2}, 90, 2}));

// Sorted, the sample is 0 5 5 10 13. The median has h = 4 * 0.5 = 2, the third value, so 5; p90
// has h = 3.6, so 10 + 0.6 * 3 = 11.8.
TEST(ErrorFigures, MatchHandComputedFigures) {
    // Sum 33, squares 319; p90 at h = 3.6 between 10 and 13.
    const ErrorSample s({13, 5, 0, 10, 5});
    EXPECT_EQ(s.Count(), 5u);
    EXPECT_DOUBLE_EQ(s.Mean(), 6.6);
    EXPECT_DOUBLE_EQ(s.Percentile(Percent(50), PercentileMethod::Linear), 5);
    EXPECT_DOUBLE_EQ(s.Rmse(), 7.987490219086343);  // sqrt(63.8)
    EXPECT_DOUBLE_EQ(s.Percentile(Percent(90), PercentileMethod::Linear), 11.8);
    EXPECT_DOUBLE_EQ(s.Max(), 13);
}

// Only the count is asked of an empty sample; no mean or percentile is taken from it.
TEST(ErrorFigures, NoDistancesGiveZeroRows) { EXPECT_EQ(ErrorSample({}).Count(), 0u); }

TEST(ErrorFigures, FarApartPointsKeepTheirSize) {
    // The square of this distance is about 3.7e19, past the range of 64-bit integers, and the sum
    // of three is about 1.1e20, so the squares have to be summed in floating point for the RMSE to
    // come back as the distance.
    const double far = PointDistance(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    const ErrorSample s({far, far, far});
    EXPECT_DOUBLE_EQ(s.Mean(), far);
    EXPECT_DOUBLE_EQ(s.Rmse(), far);
    EXPECT_DOUBLE_EQ(s.Max(), far);
}

// Writes one row across the four parallel columns; i has to be below PlotData::kSlots, as nothing
// here checks it.
void SetRow(PlotData& s, int i, int x1, int y1, int x2, int y2) {
    s.m_nX1[i] = x1;
    s.m_nY1[i] = y1;
    s.m_nX2[i] = x2;
    s.m_nY2[i] = y2;
}

TEST(ShownRows, EndAtTheFirstEndValueInTheFirstColumnOnly) {
    PlotData state;
    SetRow(state, 0, 0, 0, 3, 4);
    SetRow(state, 1, 1, -1, -1, -1);  // -1 elsewhere than x1 does not end the table
    SetRow(state, 2, -1, 9, 9, 9);
    SetRow(state, 3, 5, 5, 5, 5);  // after the end: not shown
    const std::vector<ResultRow> rows = ShownRows(state);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].x2, 3);
    EXPECT_DOUBLE_EQ(rows[0].distance, 5);
    EXPECT_EQ(rows[1].x1, 1);
    // From (1,-1) to (-1,-1) is 2 along x and 0 along y.
    EXPECT_DOUBLE_EQ(rows[1].distance, 2);
}

TEST(ShownRows, StopAtTheLastRowSlot) {
    PlotData state;
    // No x1 written here is -1, so the row limit alone has to end the table, with x1 = kMaxRows -
    // 1 in the last row shown.
    for (int i = 0; i < PlotData::kSlots; ++i) SetRow(state, i, i, 0, i, 1);
    const std::vector<ResultRow> rows = ShownRows(state);
    ASSERT_EQ(rows.size(), std::size_t(PlotData::kMaxRows));
    EXPECT_EQ(rows.back().x1, PlotData::kMaxRows - 1);
}

TEST(ShownRows, EmptyTableHasNoRows) {
    PlotData state;
    EXPECT_TRUE(ShownRows(state).empty());
}

}  // namespace
