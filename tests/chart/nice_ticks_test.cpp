/*
 * Checks tick positions and tick labels against tables worked by hand. Each row of the first table
 * is a range with limits on the ticks, and its test compares the step and both ends with the row,
 * then checks the rules that hold for every row. Each row of the second table pairs a value with
 * the step of its axis, because the step decides how many decimals the label shows. Special
 * ranges, such as empty, backwards or not finite ones, are rows of the same table and must obey
 * the same rules.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/nice_ticks.h"

namespace {

// A minStep of 0 sets no lower limit; 1 keeps a row axis to whole numbers.
struct TicksCase {
    double low, high;
    int maxIntervals;
    double minStep;
    double step, first, last;  // worked by hand
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// TicksCase.
void PrintTo(const TicksCase& c, std::ostream* out) {
    *out << "[" << c.low << ", " << c.high << "] in at most " << c.maxIntervals << " steps of at least " << c.minStep;
}

class NiceTicksTest : public ::testing::TestWithParam<TicksCase> {};

// Every value is a whole number of steps, the step is 1, 2 or 5 times a power
// of ten, and the ticks cover the range.
TEST_P(NiceTicksTest, CoverTheRangeInRoundSteps) {
    const TicksCase& c = GetParam();
    const NiceTicks ticks = MakeNiceTicks(c.low, c.high, c.maxIntervals, c.minStep);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    // ASSERT, because front and back below are undefined on an empty vector.
    ASSERT_GE(ticks.values.size(), 2u);
    EXPECT_DOUBLE_EQ(ticks.values.front(), c.first);
    EXPECT_DOUBLE_EQ(ticks.values.back(), c.last);
    // There is one interval fewer than there are ticks: -5, 0, 5, 10, 15 are five ticks and 4
    // intervals.
    EXPECT_LE(int(ticks.values.size()) - 1, c.maxIntervals);
    for (std::size_t i = 1; i < ticks.values.size(); ++i)
        EXPECT_NEAR(ticks.values[i] - ticks.values[i - 1], ticks.step, ticks.step * 1e-9) << "tick " << i;
    // Divides the step by its power of ten: 200 has a log10 of about 2.3, so 200 / 100 leaves 2.
    // The added 1e-9 guards against a logarithm just below a whole number, which floor would take
    // one power too low, leaving 10 where 1 is meant.
    const double digit = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step) + 1e-9));
    EXPECT_TRUE(std::fabs(digit - 1) < 1e-9 || std::fabs(digit - 2) < 1e-9 || std::fabs(digit - 5) < 1e-9) << digit;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A row traced: 7 to 3 is widened to [7, 14], and 7 / 4 is 1.75 a step at least, so the step is 2
// and the ticks run from 6 to 14 in exactly 4 intervals. With minStep 1, the range 0 to 1 in 8
// would allow 0.2 but has to take 1.
INSTANTIATE_TEST_SUITE_P(
    Table, NiceTicksTest,
    ::testing::Values(TicksCase{0, 10.3, 8, 0, 2, 0, 12},      // 1.29 a step at least: 2
                      TicksCase{0, 1, 5, 0, 0.2, 0, 1},        // the CDF's fractions
                      TicksCase{0, 1, 10, 0, 0.1, 0, 1},       //
                      TicksCase{0, 0.7, 7, 0, 0.1, 0, 0.7},    // 0.7 / 0.1 is 6.999999999999999
                      TicksCase{0, 9.99, 10, 0, 1, 0, 10},     //
                      TicksCase{-3.7, 12.2, 5, 0, 5, -5, 15},  // 3.18 at least: 5; -5 to 15 is 4
                      TicksCase{0, 1023, 8, 0, 200, 0, 1200},  // rows
                      TicksCase{0, 1, 8, 1, 1, 0, 1},          // whole rows only
                      TicksCase{0, 3, 10, 1, 1, 0, 3},         //
                      TicksCase{99.5, 100.5, 4, 0, 0.5, 99.5, 100.5},
                      TicksCase{0.001, 1e9, 8, 0, 2e8, 0, 1e9},  // a huge range
                      TicksCase{1e-9, 3e-9, 4, 0, 5e-10, 1e-9, 3e-9},
                      TicksCase{0, 0, 5, 0, 0.2, 0, 1},     // empty: widened to [0, 1]
                      TicksCase{5, 5, 5, 0, 1, 5, 10},      // empty: widened to [5, 10]
                      TicksCase{7, 3, 4, 0, 2, 6, 14},      // backwards: widened to [7, 14]
                      TicksCase{kNaN, 1, 5, 0, 0.2, 0, 1},  // not finite: [0, 1]
                      TicksCase{0, kInf, 5, 0, 0.2, 0, 1}));

TEST(NiceTicks, ValuesAreTheDecimalNumbersNotSumsOfSteps) {
    const NiceTicks ticks = MakeNiceTicks(0, 0.7, 7);
    // Compares exactly, with no tolerance: 3 * 0.1 is 0.30000000000000004 in doubles and would
    // fail against 0.3.
    EXPECT_EQ(ticks.values, (std::vector<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}));
}

struct LabelCase {
    double value, step;
    std::string expected;
};

// The shortest text that reads back as `value`: 0.30000000000000004 stays apart from 0.3.
std::string Shortest(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no final zero, so the string is built up to the returned pointer.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << Shortest(c.value) << " in steps of " << Shortest(c.step);
}

class TickLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TickLabelTest, HasTheStepsDecimalsOrAShortExponent) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(TickLabel(c.value, c.step), c.expected) << c.value << " by " << c.step;
}

// Plain labels are padded to the step's decimals, so 1 in steps of 0.2 is "1.0"; exponent labels
// are not, so 1e9 in steps of 2e8 is "1e9" beside "1.2e9". Zero stays "0" even where its
// neighbours have exponents.
INSTANTIATE_TEST_SUITE_P(Table, TickLabelTest,
                         ::testing::Values(LabelCase{0, 0.2, "0.0"}, LabelCase{0.2, 0.2, "0.2"},
                                           LabelCase{1, 0.2, "1.0"}, LabelCase{15, 5, "15"},
                                           LabelCase{-5, 5, "-5"}, LabelCase{0.005, 0.005, "0.005"},
                                           LabelCase{0.30000000000000004, 0.1, "0.3"},
                                           LabelCase{-0.0, 1, "0"},       // no "-0"
                                           LabelCase{-1e-17, 0.1, "0.0"},  // next to zero is zero
                                           LabelCase{1000000, 200000, "1000000"},
                                           LabelCase{12000000, 2000000, "1.2e7"},
                                           LabelCase{2e8, 2e8, "2e8"}, LabelCase{1e9, 2e8, "1e9"},
                                           LabelCase{1.2e9, 2e8, "1.2e9"}, LabelCase{0, 2e8, "0"},
                                           LabelCase{1.5e-7, 5e-8, "1.5e-7"},
                                           LabelCase{-2.5e-7, 5e-8, "-2.5e-7"}));

}  // namespace
