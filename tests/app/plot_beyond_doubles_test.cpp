// Figures beyond the doubles in a unit, although every row's error is
// finite (a covariance in m2 at a huge resolution, an ellipse's axis or an
// interval's end just past the largest double, a points file's squares): each
// output shows them as a figure without a value in that unit (no line or no
// metres, null, an empty cell, "--"), never inf or nan, and standard error
// says which once a figure.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_cases.h"

namespace {

// Errors 5, 85 and 199.2 px whose vectors spread both ways: the 95 % ellipse's
// semi-major axis (309.2 px, interval up to 337.8 px) is longer than any error.
const char* const kWalk = "0 0 3 4\n10 10 200 -50\n5 5 5 90\n";
// Two errors of 1e160 m: finite in metres and pixels, their squares not.
const char* const kFarPoints = "x_true,y_true,x_est,y_est\n0,0,1e160,0\n0,0,0,-1e160\n0,0,3,4\n";

struct Beyond {
    std::string figure;
    std::string what;  // as the warning says it: "in m2", "interval in m", "value"
};

struct BeyondCase {
    std::string name;
    std::string resolution;          // metres per pixel of the plan frame
    std::vector<std::string> input;  // the input's arguments, and --ci
    std::vector<Beyond> beyond;      // in the order of the figures
};

void PrintTo(const BeyondCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Beyond> kCovariances = {{"cov_xx", "in m2"}, {"cov_xy", "in m2"}, {"cov_yy", "in m2"}};

std::vector<Beyond> With(std::vector<Beyond> beyond, const Beyond& more) {
    beyond.push_back(more);
    return beyond;
}

class BeyondDoublesTest : public ::testing::TestWithParam<BeyondCase> {
protected:
    void SetUp() override {
        WriteFile("frame.yaml", "resolution: " + GetParam().resolution + "\norigin: [0, 0]\n");
        WriteFile("walk.txt", kWalk);
        WriteFile("far.csv", kFarPoints);
    }
    TempDir dir;
};

bool InUnit(const Beyond& b) { return b.what.rfind("in ", 0) == 0; }
bool InPixels(const Beyond& b) { return b.what.rfind("in px", 0) == 0 || b.what == "value"; }

// The cell of `figure` in the table's one row.
std::string Cell(const std::string& csv, const std::string& figure) {
    const auto fields = [](const std::string& line) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t end; (end = line.find(',', start)) != std::string::npos; start = end + 1)
            cells.push_back(line.substr(start, end - start));
        cells.push_back(line.substr(start));
        return cells;
    };
    const std::size_t newline = csv.find('\n');
    const std::vector<std::string> names = fields(csv.substr(0, newline));
    const std::vector<std::string> row = fields(csv.substr(newline + 1, csv.find('\n', newline + 1) - newline - 1));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == figure) return i < row.size() ? row[i] : "(no cell)";
    return "(no column)";
}

// The line of --stats that starts with the figure's name; empty if none.
std::string StatsLine(const std::string& out, const std::string& figure) {
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        if (out.compare(start, figure.size() + 1, figure + " ") == 0) return out.substr(start, end - start);
    return "";
}

TEST_P(BeyondDoublesTest, EveryOutputShowsNoValueAndOneWarningSaysWhy) {
    const BeyondCase& c = GetParam();
    std::vector<std::string> args = c.input;
    for (const char* arg : {"--frame", "frame.yaml", "--stats", "--stats-all", "--stats-json", "figures.json",
                            "--table-csv", "table.csv", "--table-tex", "table.tex"})
        args.push_back(arg);
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string warnings;
    for (const Beyond& b : c.beyond)
        warnings += "quivale-plot: warning: " + b.figure + (InUnit(b) ? " " : "'s ") + b.what +
                    " is not a finite number (beyond the range of doubles): shown as no value\n";
    EXPECT_EQ(run.err, warnings);

    const std::string csv = ReadFile("table.csv"), tex = ReadFile("table.tex");
    const std::regex notANumber(R"(\b(inf|nan)\b)", std::regex::icase);
    for (const std::string* text : {&run.out, &csv, &tex}) EXPECT_FALSE(std::regex_search(*text, notANumber)) << *text;

    const nlohmann::json figures = nlohmann::json::parse(ReadFile("figures.json"))["files"][0]["figures"];
    for (const Beyond& b : c.beyond) {
        SCOPED_TRACE(b.figure + " " + b.what);
        const nlohmann::json& figure = figures[b.figure];
        const std::string line = StatsLine(run.out, b.figure);
        if (InPixels(b)) {
            EXPECT_TRUE(figure.is_null()) << figure;
            EXPECT_EQ(line, "");
            EXPECT_EQ(Cell(csv, b.figure), "");
        } else if (InUnit(b)) {  // in metres: the pixels as they are
            EXPECT_TRUE(figure["px"].is_number()) << figure;
            EXPECT_TRUE(figure["m"].is_null()) << figure;
            EXPECT_NE(line, "");
            EXPECT_EQ(line.find(" m"), std::string::npos) << line;
            EXPECT_EQ(Cell(csv, b.figure), "");  // the table is in metres
        } else {  // the interval in metres: the value in metres and its interval in pixels stay
            EXPECT_TRUE(figure["m"].is_number()) << figure;
            EXPECT_TRUE(figure["ci"]["hi"]["px"].is_number()) << figure;
            EXPECT_TRUE(figure["ci"]["hi"]["m"].is_null()) << figure;
            EXPECT_NE(Cell(csv, b.figure), "");
            EXPECT_EQ(Cell(csv, b.figure + "_lo") + Cell(csv, b.figure + "_hi"), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, BeyondDoublesTest,
    ::testing::Values(
        BeyondCase{"CovarianceInSquareMetres", "1e200", {"walk.txt"}, kCovariances},
        // 199.2 px is 1.4e308 m, 309.2 px beyond the doubles.
        BeyondCase{"EllipseAxisInMetres", "7e305", {"walk.txt"}, With(kCovariances, {"ell95_a", "in m"})},
        // 309.2 px is 1.7e308 m, the interval's 337.8 px beyond.
        BeyondCase{"IntervalInMetres", "5.5e305", {"walk.txt", "--ci", "95"},
                   With(kCovariances, {"ell95_a", "interval in m"})},
        BeyondCase{"PointsSquaresInBothUnits", "0.5", {"--points", "far.csv"},
                   {{"cov_xx", "in px2 and m2"}, {"cov_xy", "in px2 and m2"}, {"cov_yy", "in px2 and m2"},
                    {"ell95_a", "in px and m"}, {"ell95_b", "in px and m"}, {"ell95_deg", "value"}}}),
    CaseNamed());

}  // namespace
