// Which figures every output shows, and the penalty per floor: the one rule
// the figures window and quivale-plot's text, table and JSON share.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/figure_selection.h"
#include "support/case_name.h"

namespace {

using K = FigureKind;

// Joins the names with single spaces, so one string comparison checks both which figures are
// chosen and their order. An empty list gives an empty string, as one of the cases expects.
std::string Names(const std::vector<Figure>& figures) {
    std::string names;
    for (const Figure& figure : figures) names += (names.empty() ? "" : " ") + FigureName(figure);
    return names;
}

// floors and penalised are handed to SelectedFigures beside the selection: whether there are
// floors, and whether there is a penalty for them.
struct SelectionCase {
    const char* name;
    FigureSelection selection;
    bool floors;
    bool penalised;
    const char* figures;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

// Given percents take the place of p90 instead of joining it, and the pen_ figures follow the same
// percents. Scores asked for without a penalty are dropped silently: the first case asks for one
// and does not get it. Floors without a penalty add floor_hit alone.
const SelectionCase kSelections[] = {
    {"Stats", {true, {}, false, {K::ScoreIpin}}, false, false, "rows mean median rmse p90 max"},
    {"PercentilesInPlaceOfP90", {true, {50, 99.5}, false, {}}, false, false, "rows mean median rmse p50 p99.5 max"},
    {"FloorsAddFloorHit", {true, {}, true, {}}, true, false,
     "rows mean median rmse p90 max std std1 min ce50 ce95 iqr mad bias_x bias_y bias cov_xx cov_xy cov_yy ell95_a ell95_b ell95_deg floor_hit"},
    // The table and the JSON: the standard's figures without --stats-all, pen_iqr and pen_mad too.
    {"StandardAlways", {true, {}, false, {}, true}, true, true,
     "rows mean median rmse p90 max iqr mad bias_x bias_y bias cov_xx cov_xy cov_yy ell95_a ell95_b ell95_deg floor_hit pen_mean pen_median pen_rmse pen_p90 pen_max pen_iqr "
     "pen_mad"},
    {"PenaltyAddsThePenalisedAndTheScores", {true, {75}, false, {K::ScoreMeanPenalised, K::ScoreIpin}}, true, true,
     "rows mean median rmse p75 max floor_hit pen_mean pen_median pen_rmse pen_p75 pen_max score_mean_penalised "
     "score_ipin"},
    {"ScoresAloneNeedAPenalty", {false, {}, false, {K::ScoreIpin}}, true, false, ""},
    {"ScoresAlone", {false, {}, false, {K::ScoreIpin}}, true, true, "score_ipin"},
};

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, ListsTheFiguresInTheOrderOfEveryOutput) {
    const SelectionCase& c = GetParam();
    EXPECT_EQ(Names(SelectedFigures(c.selection, c.floors, c.penalised)), c.figures);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionTest, ::testing::ValuesIn(kSelections), CaseNamed());

// A penalty may be given in metres, in pixels or not at all; unit is that of the errors, in which
// the expected penalty is stated.
struct PenaltyCase {
    const char* name;
    std::optional<double> metres, pixels;
    double pixelsPerMetre;  // 0: no scale
    ErrorUnit unit;
    std::optional<double> penalty;
};

void PrintTo(const PenaltyCase& c, std::ostream* os) { *os << c.name; }

// The default of 15 metres at 20 pixels per metre is 300 pixels, and 4.5 metres are 90. Going the
// other way, 30 pixels are 30 / 20 = 1.5 metres. Pixels for pixel errors need no scale, but the
// default in metres does, hence no penalty in NoneWithoutAScale.
const PenaltyCase kPenalties[] = {
    {"FifteenMetresByDefault", std::nullopt, std::nullopt, 20, ErrorUnit::Pixels, 300},
    {"InMetresForAPointsFile", std::nullopt, std::nullopt, 20, ErrorUnit::Metres, 15},
    {"MetresGiven", 4.5, std::nullopt, 20, ErrorUnit::Pixels, 90},
    {"PixelsGiven", std::nullopt, 30, 20, ErrorUnit::Pixels, 30},
    {"PixelsGivenForAPointsFile", std::nullopt, 30, 20, ErrorUnit::Metres, 1.5},
    {"PixelsGivenWithoutAScale", std::nullopt, 30, 0, ErrorUnit::Pixels, 30},
    {"NoneWithoutAScale", std::nullopt, std::nullopt, 0, ErrorUnit::Pixels, std::nullopt},
    {"ZeroIsAPenalty", 0.0, std::nullopt, 20, ErrorUnit::Pixels, 0},
};

class PenaltyTest : public ::testing::TestWithParam<PenaltyCase> {};

TEST_P(PenaltyTest, IsInTheErrorsUnit) {
    const PenaltyCase& c = GetParam();
    // Both sides are optionals, so a penalty of 0 and no penalty at all do not compare equal.
    EXPECT_EQ(FloorPenalty(c.metres, c.pixels, Scale::FromPixelsPerMetre(c.pixelsPerMetre), c.unit), c.penalty);
}

INSTANTIATE_TEST_SUITE_P(Cases, PenaltyTest, ::testing::ValuesIn(kPenalties), CaseNamed());

}  // namespace
