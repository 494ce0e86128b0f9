/*
 * Checks how error figures are named, which of them are listed, and what values they get. In the
 * worked example raw and penalised errors become two ErrorSamples, which go with a percentile
 * method and a floor hit rate into FigureInputs, and Evaluate turns a Figure and these inputs into
 * an optional value. The remaining tests cover inputs that are empty or absent, where the optional
 * must be empty, and samples whose size or closeness would spoil a naive sum of squares.
 */
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/floors_file.h"
#include "data/metric_set.h"

namespace {

using K = FigureKind;
using M = PercentileMethod;

// Lists are compared by name, in order, so a misplaced figure fails as well as a missing one.
std::vector<std::string> Names(const std::vector<Figure>& figures) {
    std::vector<std::string> names;
    for (const Figure& f : figures) names.push_back(FigureName(f));
    return names;
}

TEST(FigureTable, NamesEveryKindOnceUnderADistinctName) {
    std::set<std::string> names;
    for (const FigureDefinition& d : kFigureTable) {
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
        // A kind listed twice under different names fails here, because the lookup by kind can
        // give only one of them.
        EXPECT_EQ(DefinitionOf(d.kind).name, d.name);
        EXPECT_GT(std::string(d.definition).size(), 10u) << d.name;
    }
}

// A Figure is a kind, a percentage and a penalised flag. Members left out are 0 and false, so a
// penalised mean has to spell out the unused 0 to reach the flag.
TEST(FigureName, IsTheLabelKeyAndColumn) {
    const std::pair<Figure, const char*> cases[] = {
        {{K::Mean}, "mean"},           {{K::Percentile, 99.5}, "p99.5"}, {{K::Percentile, 75, true}, "pen_p75"},
        {{K::Mean, 0, true}, "pen_mean"}, {{K::Std1}, "std1"},              {{K::FloorHit}, "floor_hit"},
        {{K::ScoreIpin}, "score_ipin"}, {{K::ScoreMeanPenalised}, "score_mean_penalised"}};
    for (const auto& [figure, name] : cases) EXPECT_EQ(FigureName(figure), name);
}

TEST(StatsFigures, KeepTodaysSixLinesAndAddWhatIsAsked) {
    using Labels = std::vector<std::string>;
    // With no percentiles asked for, p90 stands in; the next case shows that asked ones replace
    // it, in the same place before max.
    EXPECT_EQ(Names(StatsFigures({}, false)), (Labels{"rows", "mean", "median", "rmse", "p90", "max"}));
    EXPECT_EQ(Names(StatsFigures({50, 99.5}, false)), (Labels{"rows", "mean", "median", "rmse", "p50", "p99.5", "max"}));
    EXPECT_EQ(Names(StatsFigures({}, true)), (Labels{"rows", "mean", "median", "rmse", "p90", "max", "std", "std1",
                                                     "min", "ce50", "ce95"}));
    EXPECT_EQ(Names(StandardFigures()), (Labels{"iqr", "mad", "bias_x", "bias_y", "bias", "cov_xx", "cov_xy", "cov_yy",
                                                "ell95_a", "ell95_b", "ell95_deg"}));
    // The row count has no penalised form, so six figures become five.
    EXPECT_EQ(Names(PenalisedFigures(StatsFigures({75}, false))),
              (Labels{"pen_mean", "pen_median", "pen_rmse", "pen_p75", "pen_max"}));
}

struct FigureCase {
    Figure figure;
    // In the order of the methods in the test's loop, which pairs them by position.
    double linear, hazen, invertedCdf;
};

// GoogleTest finds this by the argument's type and shows the figure's name in failures instead of
// raw bytes.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << FigureName(c.figure); }

// The figure's name in CamelCase, a test name: "pen_p90" is "PenP90".
std::string CaseName(const ::testing::TestParamInfo<FigureCase>& tested) {
    std::string name;
    bool upper = true;
    for (char c : FigureName(tested.param.figure)) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values other than EOF, which a plain char may hold;
        // digits pass through unchanged. The dot of a name like "p99.5" would stay too, and
        // GoogleTest refuses it in a test name.
        name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

// The README's example: errors 1, 2, 4, 7; floors (0 0) (1 1) (1 0) (2 2)
// with a penalty of 15, so the penalised errors are 1, 2, 19, 7.
class WorkedExample : public ::testing::TestWithParam<FigureCase> {
protected:
    // Errors and floor pairs belong together by index: the third pair differs by one floor, so 4
    // becomes 4 + 15 = 19.
    const std::vector<double> errors = {1, 2, 4, 7};
    const std::vector<FloorPair> floors = {{0, 0}, {1, 1}, {1, 0}, {2, 2}};
};

TEST_P(WorkedExample, GivesTheHandComputedFigure) {
    const FigureCase& c = GetParam();
    const ErrorSample sample(errors);
    const ErrorSample penalised(PenalisedErrors(errors, floors, 15));
    const double expected[] = {c.linear, c.hazen, c.invertedCdf};
    int i = 0;
    for (M method : {M::Linear, M::Hazen, M::InvertedCdf}) {
        // Three of the four pairs match, so the hit rate is 0.75.
        const FigureInputs inputs{sample, method, &penalised, FloorHitRate(floors, errors.size())};
        const std::optional<double> value = Evaluate(c.figure, inputs);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(value.has_value()) << FigureName(c.figure);
        EXPECT_DOUBLE_EQ(*value, expected[i++]) << FigureName(c.figure) << " by " << MethodName(method);
    }
}

// Percentiles by hand, with positions counted from 0 in the sorted errors 1, 2, 4, 7. For p75,
// linear takes 0.75 * 3 = 2.25, so 4 + 0.25 * 3 = 4.75; hazen takes 0.75 * 4 - 0.5 = 2.5, so 5.5;
// the inverted CDF takes the third value, 4. Hazen p90 lands at 3.1, past the end, and gives the
// largest error. The score of 13 is hazen p75 of 1, 2, 7, 19: 7 + 0.5 * 12.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkedExample,
    ::testing::Values(FigureCase{{K::Rows}, 4, 4, 4}, FigureCase{{K::Mean}, 3.5, 3.5, 3.5},
                      FigureCase{{K::Median}, 3, 3, 2}, FigureCase{{K::Rmse}, std::sqrt(17.5), std::sqrt(17.5), std::sqrt(17.5)},
                      FigureCase{{K::Percentile, 90}, 6.1, 7, 7}, FigureCase{{K::Percentile, 75}, 4.75, 5.5, 4},
                      FigureCase{{K::Max}, 7, 7, 7}, FigureCase{{K::Min}, 1, 1, 1},
                      FigureCase{{K::Std}, std::sqrt(5.25), std::sqrt(5.25), std::sqrt(5.25)},  // 21 / 4
                      FigureCase{{K::Std1}, std::sqrt(7.0), std::sqrt(7.0), std::sqrt(7.0)},    // 21 / 3
                      FigureCase{{K::Ce50}, 3, 3, 2}, FigureCase{{K::Ce95}, 6.55, 7, 7},
                      FigureCase{{K::FloorHit}, 0.75, 0.75, 0.75},
                      FigureCase{{K::Mean, 0, true}, 7.25, 7.25, 7.25},
                      FigureCase{{K::Median, 0, true}, 4.5, 4.5, 2},             // of 1, 2, 7, 19
                      FigureCase{{K::Percentile, 90, true}, 15.4, 19, 19},      // h 2.7 | h 3.1 | 4th
                      FigureCase{{K::Max, 0, true}, 19, 19, 19},
                      // The scores follow their rules whatever the method: hazen p75, the mean.
                      FigureCase{{K::ScoreIpin}, 13, 13, 13}, FigureCase{{K::ScoreMeanPenalised}, 7.25, 7.25, 7.25}),
    CaseName);

TEST(Evaluate, NoRowsGiveOnlyTheRowCount) {
    const ErrorSample none({});
    const ErrorSample penalisedNone({});
    // The penalised sample is present but empty, so a missing score here comes from having no
    // rows, not from a null pointer.
    const FigureInputs inputs{none, M::Linear, &penalisedNone, std::nullopt};
    for (const Figure& f : StatsFigures({50}, true)) {
        const std::optional<double> value = Evaluate(f, inputs);
        if (f.kind == K::Rows) {
            // An empty optional never equals 0.0, so this checks that a value is there as well.
            EXPECT_EQ(value, 0.0);
        } else {
            EXPECT_FALSE(value.has_value()) << FigureName(f);
        }
    }
    EXPECT_FALSE(Evaluate({K::ScoreIpin}, inputs).has_value());
    EXPECT_FALSE(Evaluate({K::FloorHit}, inputs).has_value());
}

TEST(Evaluate, WithoutPenalisedErrorsThereAreNoPenalisedFiguresOrScores) {
    const ErrorSample sample({3, 4});
    const FigureInputs inputs{sample, M::Linear, nullptr, 1.0};
    for (const Figure& f : {Figure{K::Mean, 0, true}, Figure{K::ScoreIpin}, Figure{K::ScoreMeanPenalised}})
        EXPECT_FALSE(Evaluate(f, inputs).has_value()) << FigureName(f);
    // The hit rate is taken from the inputs and needs no penalised errors.
    EXPECT_EQ(Evaluate({K::FloorHit}, inputs), 1.0);
    EXPECT_EQ(Evaluate({K::Mean}, inputs), 3.5);
}

TEST(ErrorSample, OneErrorHasNoSpread) {
    const ErrorSample one({5});
    EXPECT_EQ(one.Std(), 0);
    EXPECT_EQ(one.Std1(), 0);  // defined as 0, as MATLAB's std gives (NumPy gives nan)
    // The hazen position, 0.95 * 1 - 0.5 = 0.45, lies past the only index, 0, and is held at that
    // value.
    EXPECT_EQ(one.Percentile(Percent(95), M::Hazen), 5);
}

// Errors of 3e200, 1e-300 and 1e200 (finite; their squares are not): by
// their definitions, in units of 1e200 with the tiny one as 0, mean 4/3,
// rmse sqrt(10/3), squared deviations 25/9 + 16/9 + 1/9 = 42/9, std
// sqrt(42/27), std1 sqrt(42/18): numbers, not inf or nan.
TEST(ErrorSample, ErrorsWhoseSquaresOverflowStillGiveTheirFigures) {
    const ErrorSample sample({3e200, 1e-300, 1e200});
    const auto near = [](double value, double expected) {
        // Compared as a ratio, since an absolute tolerance means nothing near 1e200; 1e-15 allows
        // a few rounding steps.
        EXPECT_NEAR(value / expected, 1, 1e-15) << value << " for " << expected;
    };
    near(sample.Mean(), 4e200 / 3);
    near(sample.Rmse(), std::sqrt(10.0 / 3) * 1e200);
    near(sample.Std(), std::sqrt(42.0 / 27) * 1e200);
    near(sample.Std1(), std::sqrt(42.0 / 18) * 1e200);
    EXPECT_EQ(sample.Max(), 3e200);
    // Must come back untouched: scaled by the largest error and back, 1e-300 would underflow to 0.
    EXPECT_EQ(sample.Min(), 1e-300);
}

TEST(ErrorSample, LargeCloseErrorsKeepTheirSpread) {
    // Around 1e9 with a spread of 1: a one-pass sum of squares would lose it.
    const ErrorSample sample({1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4});
    // The mean is 1e9 + 2.5 and the squared deviations sum to 2.25 + 0.25 + 0.25 + 2.25 = 5, hence
    // 5 / 4 and 5 / 3. The squares themselves are near 1e18, where neighbouring doubles lie 128
    // apart.
    EXPECT_DOUBLE_EQ(sample.Std(), std::sqrt(1.25));
    EXPECT_DOUBLE_EQ(sample.Std1(), std::sqrt(5.0 / 3));
}

}  // namespace
