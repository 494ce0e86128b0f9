// What the side windows show of the loaded results: the rows worst first
// with the columns the known facts allow, the figure lines with floors and
// a scale or without, and the error CDF.
#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/side_content.h"

namespace {

using Rows = std::vector<std::array<int, 4>>;
using Cells = std::vector<std::vector<std::string>>;

// The sources with a scale of that many pixels per metre (none: no scale).
SideSources Sources(const std::string& name, std::optional<double> pixelsPerMetre,
                    std::optional<std::vector<FloorPair>> floors = std::nullopt) {
    // A missing scale goes in as 0. The cases below expect 0 to count as no scale, as they do a
    // negative number, so nullopt and 0.0 lead to the same headings and columns.
    return {name, Scale::FromPixelsPerMetre(pixelsPerMetre.value_or(0)), std::move(floors), {}, nullptr, {}, {}};
}

// A state whose results table holds `rows`, the end value behind them, and
// a further row after the end that must never count.
void Fill(PlotData& state, const Rows& rows) {
    // Declared outside the loop because its last value, the number of rows, is where the end value
    // goes. With no rows that is index 0.
    std::size_t i = 0;
    for (; i < rows.size(); ++i) {
        state.m_nX1[i] = rows[i][0];
        state.m_nY1[i] = rows[i][1];
        state.m_nX2[i] = rows[i][2];
        state.m_nY2[i] = rows[i][3];
    }
    // The end value sits in the first x alone. Filling the same state again with fewer rows also
    // works, since the new end value cuts off whatever older rows lie behind it.
    state.m_nX1[i] = PlotData::kEnd;
    state.m_nY1[i] = state.m_nX2[i] = state.m_nY2[i] = 0;
    // The row behind the end has an error of about 1414 px, far above the 50 px that lead
    // WorstFirst. Code that read past the end would list it at the top and count one row too many.
    const std::size_t after = i + 1;
    state.m_nX1[after] = 0;
    state.m_nY1[after] = 0;
    state.m_nX2[after] = 1000;
    state.m_nY2[after] = 1000;
}

// Takes the heading texts out of the columns, so that a case can state its columns as plain
// strings and one comparison checks both their choice and their order.
std::vector<std::string> Headings(const RowTable& table) {
    std::vector<std::string> headings;
    for (const ListColumn& c : table.columns) headings.push_back(c.heading);
    return headings;
}

// One table of results and the list expected from it. `cells` holds the texts as shown, where the
// row number counts from 1, while `ids` holds the index into the results table, which counts from
// 0: row "2" has id 1. `scale` is in pixels per metre, and `floors` holds one pair per row, true
// floor first.
struct WorstCase {
    const char* name;
    Rows rows;
    std::optional<double> scale;
    std::optional<std::vector<FloorPair>> floors;
    std::vector<std::string> headings;
    Cells cells;
    std::vector<int> ids;
    std::vector<bool> marked = {};  // as listed; empty: none
};

// GoogleTest finds this by argument lookup and prints the name when a case fails; without it the
// message would show the raw bytes of the struct.
void PrintTo(const WorstCase& c, std::ostream* os) { *os << c.name; }

// The columns when there is neither a scale nor a usable set of floors. It has to stand above the
// tables that copy it, because objects in one source file are initialised in the order of their
// definition.
const std::vector<std::string> kPlain = {"row", "error (px)", "first point", "second point"};

// The error is the straight distance: 10, 20 to 13, 24 gives 5.000 px. With floors and a scale
// each floor apart adds 15 m, so row 4 of the penalised case, 1 px off and two floors apart, has
// 0.1 + 30 = 30.100 m and beats row 1 with its 5 m. At the 32-bit limits the floors are 4294967295
// apart, which gives 64424509425 + 10 m; a difference taken in 32 bits would overflow. The lowest
// int is written as a subtraction because 2147483648 does not fit an int.
const WorstCase kWorstCases[] = {
    {"NoRows", {}, std::nullopt, std::nullopt, kPlain, {}, {}},
    {"OneRow", {{10, 20, 13, 24}}, std::nullopt, std::nullopt, kPlain, {{"1", "5.000", "10, 20", "13, 24"}}, {0}},
    {"WorstFirst",
     {{0, 0, 3, 4}, {0, 0, 30, 40}, {0, 0, 0, 1}},
     std::nullopt,
     std::nullopt,
     kPlain,
     {{"2", "50.000", "0, 0", "30, 40"}, {"1", "5.000", "0, 0", "3, 4"}, {"3", "1.000", "0, 0", "0, 1"}},
     {1, 0, 2}},
    {"TiesByRowNumber",
     {{0, 0, 0, 2}, {5, 5, 8, 9}, {1, 1, 1, 3}, {0, 0, 4, 3}, {9, 9, 9, 11}},
     std::nullopt,
     std::nullopt,
     kPlain,
     {{"2", "5.000", "5, 5", "8, 9"},
      {"4", "5.000", "0, 0", "4, 3"},
      {"1", "2.000", "0, 0", "0, 2"},
      {"3", "2.000", "1, 1", "1, 3"},
      {"5", "2.000", "9, 9", "9, 11"}},
     {1, 3, 0, 2, 4}},
    {"WithAScale",
     {{0, 0, 3, 4}, {0, 0, 0, 40}},
     20.0,
     std::nullopt,
     {"row", "error (px)", "error (m)", "first point", "second point"},
     {{"2", "40.000", "2.000", "0, 0", "0, 40"}, {"1", "5.000", "0.250", "0, 0", "3, 4"}},
     {1, 0}},
    {"AScaleNotAboveZeroIsNone", {{0, 0, 3, 4}}, 0.0, std::nullopt, kPlain, {{"1", "5.000", "0, 0", "3, 4"}}, {0}},
    // Without a scale there is no penalty: ranked by the error, the wrong
    // floors marked.
    {"WithFloors",
     {{0, 0, 3, 4}, {0, 0, 0, 40}},
     std::nullopt,
     std::vector<FloorPair>{{1, 1}, {-2, 3}, {7, 7}},
     {"row", "error (px)", "floors", "first point", "second point"},
     {{"2", "40.000", "-2, 3", "0, 0", "0, 40"}, {"1", "5.000", "1, 1", "0, 0", "3, 4"}},
     {1, 0},
     {true, false}},
    // 15 m a floor apart at 10 px per metre: 150 px a floor.
    {"WithFloorsAndAScaleByThePenalisedError",
     {{0, 0, 30, 40}, {100, 100, 100, 110}, {200, 200, 230, 200}, {0, 0, 0, 1}},
     10.0,
     std::vector<FloorPair>{{2, 2}, {1, 2}, {3, 3}, {0, 2}},
     {"row", "penalised (m)", "error (px)", "error (m)", "floors", "first point", "second point"},
     {{"4", "30.100", "1.000", "0.100", "0, 2", "0, 0", "0, 1"},
      {"2", "16.000", "10.000", "1.000", "1, 2", "100, 100", "100, 110"},
      {"1", "5.000", "50.000", "5.000", "2, 2", "0, 0", "30, 40"},
      {"3", "3.000", "30.000", "3.000", "3, 3", "200, 200", "230, 200"}},
     {3, 1, 0, 2},
     {true, true, false, false}},
    {"FloorsAtThe32BitLimits",
     {{0, 0, 0, 10}, {0, 0, 0, 20}},
     1.0,
     std::vector<FloorPair>{{-2147483647 - 1, 2147483647}, {0, 0}},
     {"row", "penalised (m)", "error (px)", "error (m)", "floors", "first point", "second point"},
     {{"1", "64424509435.000", "10.000", "10.000", "-2147483648, 2147483647", "0, 0", "0, 10"},
      {"2", "20.000", "20.000", "20.000", "0, 0", "0, 0", "0, 20"}},
     {0, 1},
     {true, false}},
    {"TooFewFloorsAreNotShown",
     {{0, 0, 3, 4}, {0, 0, 0, 40}},
     std::nullopt,
     std::vector<FloorPair>{{1, 1}},
     kPlain,
     {{"2", "40.000", "0, 0", "0, 40"}, {"1", "5.000", "0, 0", "3, 4"}},
     {1, 0}},
    {"PointsAtThe32BitLimits",
     {{-2147483647, -2147483647 - 1, 2147483647, 2147483647}},
     std::nullopt,
     std::nullopt,
     kPlain,
     {{"1", "6074000997.831", "-2147483647, -2147483648", "2147483647, 2147483647"}},
     {0}},
};

class WorstRowsTest : public ::testing::TestWithParam<WorstCase> {};

// Builds the list once per case and compares headings, cells, ids and marks apart from each other.
// The checks do not stop the test, so one run shows which of the parts differ.
TEST_P(WorstRowsTest, ListsTheRowsWorstFirst) {
    const WorstCase& c = GetParam();
    PlotData state;
    Fill(state, c.rows);
    const RowTable table = WorstRows(state, Sources("run.txt", c.scale, c.floors));
    EXPECT_EQ(Headings(table), c.headings);
    // Cells and ids are gathered separately because they number the rows differently, and a wrong
    // id would not show in the texts.
    Cells cells;
    std::vector<int> ids;
    for (const ListRow& row : table.rows) {
        cells.push_back(row.cells);
        ids.push_back(row.id);
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(ids, c.ids);
    std::vector<bool> marked;
    for (const ListRow& row : table.rows) marked.push_back(row.marked);
    // A case that leaves `marked` empty expects no row marked, so it is compared with as many
    // false values as there are rows listed. A case with floors states the marks in listed order,
    // not in table order.
    EXPECT_EQ(marked, c.marked.empty() ? std::vector<bool>(table.rows.size(), false) : c.marked);
    // Numbers to the right, points to the left.
    for (const ListColumn& column : table.columns)
        EXPECT_EQ(column.alignRight, column.heading.find("point") == std::string::npos) << column.heading;
}

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WorstRowsTest, ::testing::ValuesIn(kWorstCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The heading says what the rows are ranked by, and how many are on a wrong floor.
TEST(WorstRowsHeading, SaysWhatRanksTheRows) {
    PlotData state;
    Fill(state, {{0, 0, 3, 4}, {0, 0, 0, 40}});
    // The second row is five floors off, from -2 to 3, yet adds one to the count in the heading:
    // rows on a wrong floor are counted, not the floors between.
    const std::vector<FloorPair> floors = {{1, 1}, {-2, 3}};
    EXPECT_EQ(WorstRows(state, Sources("run.txt", 20.0)).heading, "run.txt: 2 rows, worst first by the error");
    EXPECT_EQ(WorstRows(state, Sources("run.txt", 20.0, floors)).heading,
              "run.txt: 2 rows, worst first by the penalised error (the error + 15 m per floor apart)\n"
              "floors: true, estimated; 1 on a wrong floor, in red");
    EXPECT_EQ(WorstRows(state, Sources("run.txt", std::nullopt, floors)).heading,
              "run.txt: 2 rows, worst first by the error (no scale: no floor penalty)\n"
              "floors: true, estimated; 1 on a wrong floor, in red");
    // Floors that are not one per row are not used, as in the figures.
    EXPECT_EQ(WorstRows(state, Sources("", 20.0, std::vector<FloorPair>{{1, 2}})).heading,
              "results: 2 rows, worst first by the error");
    // The same state is filled again with a single row. The end value now lies at index 1, over
    // the earlier second row, and the heading has to change to the singular "1 row".
    Fill(state, {{0, 0, 3, 4}});
    EXPECT_EQ(WorstRows(state, Sources("run.txt", std::nullopt)).heading, "run.txt: 1 row, worst first by the error");
}

// --- the figures ------------------------------------------------------------

struct FiguresCase {
    // Names the test and is what PrintTo shows when the case fails.
    const char* name;
    Rows rows;
    std::optional<double> scale;
    std::optional<std::vector<FloorPair>> floors;
    // Compared whole, so it also fixes the order of the parts: name, row count, scale, and
    // "floors" only when the floors are used.
    std::string heading;
    std::vector<std::string> lines;  // that must be there, in this order, runs of spaces as one
    // Looked for anywhere in the raw text, not only as labels at the start of a line. That is why
    // PixelsOnly can list " m": the space keeps it from matching "mean" or "max" at the start of a
    // line, while a value in metres would match.
    std::vector<std::string> absent;  // labels that must not
};

void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

// Errors 5 and 10 px; at 10 px per metre the second row's floor, off by one,
// adds 150 px: penalised errors 5 and 160.
const Rows kTwoRows = {{0, 0, 3, 4}, {0, 0, 6, 8}};
// Errors up to 199.2 px whose vectors spread both ways: the 95 % ellipse's
// semi-major axis, 309.2 px, is longer than any error.
const Rows kSpreadRows = {{0, 0, 3, 4}, {10, 10, 200, -50}, {5, 5, 5, 90}};

// Percentiles are interpolated between the sorted errors: for 5 and 10 px, p75 is 5 + 0.75 * 5 =
// 8.75 and p90 is 9.5. `std` divides by the number of rows, giving 2.5, but the covariance divides
// by one less: for the spread rows the squares in x sum to 23692.67, and half of that is
// 11846.333. In the last case 199.2 * 7e305 m still fits a double, about 1.39e308, while the axis,
// 309.2 * 7e305, does not. At 1e-200 px per metre the lengths fit and only the squares overflow.
const FiguresCase kFiguresCases[] = {
    {"NoRows", {}, std::nullopt, std::nullopt, "run.txt: 0 rows, no scale", {"rows 0"}, {"mean", "max"}},
    {"OneRow",
     {{0, 0, 3, 4}},
     std::nullopt,
     std::nullopt,
     "run.txt: 1 row, no scale",
     {"rows 1", "mean 5.000 px", "std1 0.000 px", "ce95 5.000 px"},
     {"floor_hit", "pen_mean"}},
    {"PixelsOnly",
     kTwoRows,
     std::nullopt,
     std::nullopt,
     "run.txt: 2 rows, no scale",
     {"rows 2", "mean 7.500 px", "median 7.500 px", "p75 8.750 px",
      "p90 9.500 px", "max 10.000 px", "std 2.500 px", "min 5.000 px"},
     {"floor_hit", " m"}},
    {"WithAScale",
     kTwoRows,
     10.0,
     std::nullopt,
     "run.txt: 2 rows, 10 px per metre",
     {"mean 7.500 px 0.750 m", "max 10.000 px 1.000 m"},
     {"floor_hit", "pen_mean"}},
    {"FloorsWithoutAScaleGiveTheFloorHitOnly",
     kTwoRows,
     std::nullopt,
     std::vector<FloorPair>{{0, 0}, {1, 0}},
     "run.txt: 2 rows, no scale, floors",
     {"floor_hit 0.500", "no scale: no penalised figures"},
     {"pen_mean", "score_ipin"}},
    {"FloorsAndAScaleGiveThePenalisedFiguresAndScores",
     kTwoRows,
     10.0,
     std::vector<FloorPair>{{0, 0}, {1, 0}},
     "run.txt: 2 rows, 10 px per metre, floors",
     {"mean 7.500 px 0.750 m", "floor_hit 0.500",
      "pen_mean 82.500 px 8.250 m", "pen_max 160.000 px 16.000 m",
      "score_ipin 160.000 px 16.000 m",
      "score_mean_penalised 82.500 px 8.250 m"},
     {"no scale"}},
    {"TooFewFloorsAreNotUsed",
     kTwoRows,
     10.0,
     std::vector<FloorPair>{{0, 0}},
     "run.txt: 2 rows, 10 px per metre",
     {"max 10.000 px 1.000 m", "floors: 1 for 2 rows, not used"},
     {"floor_hit", "pen_mean"}},
    // Squares and the ellipse's axis beyond the doubles in metres: shown in
    // pixels alone, as without a scale, never as inf.
    {"CovarianceBeyondTheDoublesInSquareMetres",
     kSpreadRows,
     1e-200,
     std::nullopt,
     "run.txt: 3 rows, 1e-200 px per metre",
     {"cov_xx 11846.333 px2", "cov_xy -6626.833 px2", "cov_yy 5280.333 px2"},
     {"inf", "nan"}},
    {"EllipseAxisBeyondTheDoublesInMetres",
     kSpreadRows,
     1 / 7e305,
     std::nullopt,
     "run.txt: 3 rows, 1.42857e-306 px per metre",
     {"cov_yy 5280.333 px2", "ell95_a 309.219 px"},
     {"inf", "nan"}},
};

class FiguresTextTest : public ::testing::TestWithParam<FiguresCase> {};

// The lines of `text`, each run of spaces as one: which figures and values,
// not the column widths, which the figure line tests hold.
std::vector<std::string> Lines(const std::string& text) {
    // Only text that ends in a newline counts as a line; anything after the last newline is
    // dropped.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        // The predicate holds for two neighbouring spaces alone, so doubled letters or digits such
        // as "00" stay. std::unique moves the kept characters forward, and the erase cuts off what
        // is left behind them. "mean     7.500 px" becomes "mean 7.500 px".
        line.erase(std::unique(line.begin(), line.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                   line.end());
        lines.push_back(line);
    }
    return lines;
}

// Checks the heading exactly, then the wanted lines, then the absent labels. Further lines may
// stand between the wanted ones, so a case names just the figures it is about.
TEST_P(FiguresTextTest, ListsWhatTheFactsAllow) {
    const FiguresCase& c = GetParam();
    PlotData state;
    Fill(state, c.rows);
    const FiguresContent content = BuildFigures(state, Sources("run.txt", c.scale, c.floors));
    EXPECT_EQ(content.heading, c.heading);
    const std::vector<std::string> lines = Lines(content.text);
    // Each search starts behind the line found before, which makes the order count: "max" listed
    // after "mean" is not found if the text has it earlier.
    auto from = lines.begin();
    for (const std::string& wanted : c.lines) {
        const auto found = std::find(from, lines.end(), wanted);
        EXPECT_NE(found, lines.end()) << "no line \"" << wanted << "\" (in order) in\n" << content.text;
        // A line that is missing leaves the start where it was, so the later lines are still
        // searched for and one gap is reported as one failure.
        if (found != lines.end()) from = found + 1;
    }
    // Searches the text before its spaces are joined, so a label with single spaces inside matches
    // only where the text has them so too.
    for (const std::string& label : c.absent)
        EXPECT_EQ(content.text.find(label), std::string::npos) << label << " in\n" << content.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, FiguresTextTest, ::testing::ValuesIn(kFiguresCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(FiguresHeading, NamesUnnamedResultsAndAnyScale) {
    // The empty braces stand for no rows, so only the name and the scale vary here. Results
    // without a name are called "results", and a scale below zero counts as none.
    EXPECT_EQ(FiguresHeading({}, Sources("", std::nullopt)), "results: 0 rows, no scale");
    EXPECT_EQ(FiguresHeading({}, Sources("a.txt", 42.5)), "a.txt: 0 rows, 42.5 px per metre");
    EXPECT_EQ(FiguresHeading({}, Sources("a.txt", -3.0)), "a.txt: 0 rows, no scale");
}

// --- the chart --------------------------------------------------------------

TEST(ErrorCdf, OneCurveInMetresWithAScaleMarkedAtTheMedianAndP75) {
    // The fifth number of a row is its error in pixels and is given by hand here, so it has to
    // agree with the points: 3 and 4 give 5, 6 and 8 give 10, 0 and 30 give 30.
    const std::vector<ResultRow> rows = {{0, 0, 3, 4, 5}, {0, 0, 6, 8, 10}, {0, 0, 0, 30, 30}};
    const CdfCurve pixels = ErrorCdfCurve(rows, Sources("run.txt", std::nullopt));
    EXPECT_EQ(pixels.name, "run.txt");
    EXPECT_EQ(pixels.values, (std::vector<double>{5, 10, 30}));
    ASSERT_EQ(pixels.markers.size(), 2u);
    // With three sorted errors the median is the middle one, and p75 lies at position 0.75 * 2 =
    // 1.5, halfway between 10 and 30. The label has two decimals.
    EXPECT_EQ(pixels.markers[0].label, "median 10.00");
    EXPECT_EQ(pixels.markers[0].x, 10);
    EXPECT_EQ(pixels.markers[1].label, "p75 20.00");
    EXPECT_EQ(pixels.markers[1].x, 20);
    EXPECT_EQ(ErrorCdfTitles(Sources("run.txt", std::nullopt)).x, "error (px)");

    // At 4 px per metre each error is divided by four, 5 px to 1.25 m, and the markers move with
    // the values: p75 goes from 20 px to 5 m. The axis title has to change its unit too, or the
    // numbers would be misread.
    const CdfCurve metres = ErrorCdfCurve(rows, Sources("run.txt", 4.0));
    EXPECT_EQ(metres.values, (std::vector<double>{1.25, 2.5, 7.5}));
    ASSERT_EQ(metres.markers.size(), 2u);
    EXPECT_EQ(metres.markers[0].label, "median 2.50");
    EXPECT_EQ(metres.markers[1].label, "p75 5.00");
    EXPECT_EQ(ErrorCdfTitles(Sources("run.txt", 4.0)).x, "error (m)");
    // Without rows there is no median or p75 to mark, so the curve comes without markers.
    EXPECT_TRUE(ErrorCdfCurve({}, Sources("run.txt", 4.0)).markers.empty());
}

// The chart comes at the size asked, drawn by the chart layer (the same
// pixels as its own CDF of that curve), with rows or without.
TEST(ErrorCdf, IsTheChartLayersCdfAtTheAskedSize) {
    // The empty table is included because a chart without rows still has to come out at full size,
    // not be left away.
    for (const Rows& rows : {Rows{}, kTwoRows}) {
        PlotData state;
        Fill(state, rows);
        const SideSources sources = Sources("run.txt", 10.0);
        const ChartStyle style{300, 200, 11};
        const FiguresContent content = BuildFigures(state, sources, style);
        // These stop the test, since comparing the pixels of charts of different sizes would tell
        // nothing.
        ASSERT_EQ(content.chart.width, 300);
        ASSERT_EQ(content.chart.height, 200);
        const ChartPixels direct =
            DrawCdfPixels({ErrorCdfCurve(ShownRows(state), sources)}, ErrorCdfTitles(sources), style, ErrorCdfOptions(sources));
        EXPECT_EQ(content.chart.pixels, direct.pixels);
        // Counts the pixels that equal the first one. If that were all of them, the chart would be
        // a single colour, and two blank charts would pass the comparison above.
        EXPECT_NE(std::count(direct.pixels.begin(), direct.pixels.end(), direct.pixels.front()),
                  std::ptrdiff_t(direct.pixels.size()))
            << "a blank chart";
    }
}

TEST(ErrorCdf, AChartThatCannotBeDrawnLeavesTheFiguresAndSaysWhy) {
    PlotData state;
    Fill(state, kTwoRows);
    // A width of 0 makes the chart fail while the rows are good, so the figures still have to be
    // written.
    const FiguresContent content = BuildFigures(state, Sources("run.txt", std::nullopt), {0, 200, 11});
    EXPECT_EQ(content.chart.width, 0);
    EXPECT_TRUE(content.chart.pixels.empty());
    // Searched in the raw text with its column spacing, unlike the figure cases above, which join
    // the spaces. The reason for the missing chart stands in the same text.
    EXPECT_NE(content.text.find("mean               7.500 px\n"), std::string::npos) << content.text;
    EXPECT_NE(content.text.find("chart not drawn: chart size 0 x 200"), std::string::npos) << content.text;
}

}  // namespace
