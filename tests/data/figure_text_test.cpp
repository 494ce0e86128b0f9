// The figure lines as --stats prints them: today's six lines byte for byte,
// every value in one column however long the names, counts, fractions and
// distances each in their own form.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/error_stats.h"
#include "data/figure_text.h"
#include "data/file_reading.h"

namespace {

using K = FigureKind;

// Reads the example file through the program's own opening and reading code, then computes one
// distance per row. QUIVALE_DOCS must be a string literal, since it is joined to the file name at
// compile time.
std::vector<double> ExampleErrors() {
    const std::string path = QUIVALE_DOCS "/example-results.txt";
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::RegularOnly, outcome);
    EXPECT_GE(fd, 0) << path;
    // ASSERT_GE cannot be used in a function that returns a value, so the failure is recorded
    // above and an empty list is returned.
    if (fd < 0) return {};
    ResultTable table{};
    outcome = ReadResultRows(fd, table);
    close(fd);
    std::vector<double> errors;
    // Stops at the number of rows read or at an x1 of -1, whichever comes first; the latter is the
    // end value ShownRows obeys too.
    for (int i = 0; i < outcome.count && table.x1[std::size_t(i)] != -1; ++i)
        errors.push_back(PointDistance(table.x1[std::size_t(i)], table.y1[std::size_t(i)], table.x2[std::size_t(i)],
                                       table.y2[std::size_t(i)]));
    return errors;
}

// Splits at line feeds and drops them. Text after the last line feed is not returned but fails the
// check below, as start then falls short of the text's size.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends in a line feed";
    return lines;
}

// What the README shows quivale-plot printing for the example file at 20
// pixels per metre.
TEST(FigureLines, GiveTodaysStatsLinesForTheExampleFile) {
    const std::vector<double> errors = ExampleErrors();
    const ErrorFigures scaled(errors, ErrorUnit::Pixels, Scale::FromPixelsPerMetre(20), PercentileMethod::Linear);
    EXPECT_EQ(FigureLines(StatsFigures({}, false), scaled),
              "rows               19\n"
              "mean           14.092 px         0.705 m\n"
              "median         14.213 px         0.711 m\n"
              "rmse           15.723 px         0.786 m\n"
              "p90            17.999 px         0.900 m\n"
              "max            33.242 px         1.662 m\n");
    const ErrorFigures plain(errors, ErrorUnit::Pixels, Scale(), PercentileMethod::Linear);
    EXPECT_EQ(FigureLines(StatsFigures({}, false), plain),
              "rows               19\n"
              "mean           14.092 px\n"
              "median         14.213 px\n"
              "rmse           15.723 px\n"
              "p90            17.999 px\n"
              "max            33.242 px\n");
}

TEST(FigureLines, WithoutRowsOnlyTheRowsLine) {
    const std::vector<FloorPair> floors;
    const ErrorFigures none({}, ErrorUnit::Pixels, Scale::FromPixelsPerMetre(20), PercentileMethod::Linear, &floors, 15.0);
    std::vector<Figure> figures = StatsFigures({75}, true);
    figures.push_back({K::FloorHit});
    figures.push_back({K::ScoreIpin});
    EXPECT_EQ(FigureLines(figures, none), std::string(FigureLabelWidth(figures), ' ').replace(0, 4, "rows") +
                                                    "             0\n");
}

// Long names widen the label column for every line, so the values stay in
// one column; a fraction has no unit, a count no decimals.
TEST(FigureLines, LineUpTheValuesOfLongNames) {
    // The second row's floor is one off: penalised errors 1, 17, 3, 10.
    const std::vector<FloorPair> floors = {{0, 0}, {0, 1}, {2, 2}, {1, 1}};
    const ErrorFigures values({1, 2, 3, 10}, ErrorUnit::Pixels, Scale::FromPixelsPerMetre(2), PercentileMethod::Linear,
                              &floors, 15.0);
    const std::vector<Figure> figures = {{K::Rows}, {K::Max}, {K::FloorHit}, {K::Mean, 0, true},
                                         {K::ScoreMeanPenalised}};
    ASSERT_EQ(FigureLabelWidth(figures), std::string("score_mean_penalised").size() + 1);
    const std::vector<std::string> lines = Lines(FigureLines(figures, values));
    const std::vector<std::string> expected = {
        "rows                              4",
        "max                          10.000 px         5.000 m",
        "floor_hit                     0.750",
        "pen_mean                      7.750 px         3.875 m",
        "score_mean_penalised          7.750 px         3.875 m",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
