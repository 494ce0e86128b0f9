// A points file's own columns: its error vectors' figures (bias, covariance,
// the ellipse) from its metres, held to exact fractions and NumPy; --by
// COLUMN, each value's figures those of its rows alone; --buildings from its
// building_true and building_est columns.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_cases.h"
#include "support/python_peer.h"
#include "support/uniform.h"

namespace {

using Json = nlohmann::json;

// A frame of 1 pixel a metre, so that the pixels are the metres.
void WriteFrame() { WriteFile("frame.yaml", "resolution: 1\norigin: [-100000, -100000, 0]\n"); }

// The points of a case, each coordinate as the text written to the file.
struct PointsCase {
    std::string name;
    std::vector<std::vector<std::string>> rows;  // x_true, y_true, x_est, y_est
};

std::string Decimal(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Rows where sums in doubles lose digits (an offset a hundred thousand
// times the spread, a bias far beyond it), ordinary rows, one row, two.
std::vector<PointsCase> Cases() {
    RandomStream random(18);
    const auto uniform = [&] { return Uniform(random); };
    std::vector<PointsCase> cases;
    PointsCase ordinary{"300 ordinary rows", {}};
    for (int i = 0; i < 300; ++i) {
        const double x = 40 * uniform(), y = 25 * uniform(), dx = 3 * (uniform() - 0.5);
        ordinary.rows.push_back({Decimal(x, 3), Decimal(y, 3), Decimal(x + dx, 3),
                                 Decimal(y + 0.6 * dx + uniform() - 0.3, 3)});
    }
    cases.push_back(ordinary);
    PointsCase far{"far from the origin, biased", {}};
    for (int i = 0; i < 2000; ++i) {
        const double x = 90000 + uniform(), y = -90000 - uniform();
        far.rows.push_back({Decimal(x, 6), Decimal(y, 6), Decimal(x + 1000 + 1e-3 * uniform(), 6),
                            Decimal(y - 7 + 1e-3 * uniform(), 6)});
    }
    cases.push_back(far);
    cases.push_back({"one row", {{"1", "2", "4", "-2"}}});
    cases.push_back({"two rows", {{"0.1", "0.2", "0.3", "0.1"}, {"5", "5", "5.7", "4.1"}}});
    return cases;
}

std::string CsvOf(const PointsCase& c) {
    std::string text = "x_true,y_true,x_est,y_est\n";
    for (const auto& row : c.rows) text += row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "\n";
    return text;
}

// Each case as four lines of the coordinates' texts; the vectors are the
// doubles' differences, as the tool takes them; bias and covariance in
// fractions (exact, rounded once), the ellipse by NumPy.
constexpr const char* kPeer = R"(
import math, sys
from fractions import Fraction as F
import numpy as np
lines = open(sys.argv[1]).read().split("\n")
for i in range(0, len(lines) - 1, 4):
    xt, yt, xe, ye = ([float(t) for t in lines[i + k].split()] for k in range(4))
    dx = [b - a for a, b in zip(xt, xe)]
    dy = [b - a for a, b in zip(yt, ye)]
    n = len(dx)
    fx, fy = [F(v) for v in dx], [F(v) for v in dy]
    sx, sy = sum(fx), sum(fy)
    out = [sx / n, sy / n]
    for a, b, sa, sb in ((fx, fx, sx, sx), (fx, fy, sx, sy), (fy, fy, sy, sy)):
        out.append((n * sum(p * q for p, q in zip(a, b)) - sa * sb) / (n * (n - 1)) if n > 1 else F(0))
    out = [float(v) for v in out]
    if n > 1:
        values, vectors = np.linalg.eigh(np.cov(dx, dy))
        angle = math.degrees(math.atan2(vectors[1, 1], vectors[0, 1]))
        angle = angle - 180 if angle > 90 else angle + 180 if angle <= -90 else angle
        out += [math.sqrt(5.991464547107979 * values[1]), math.sqrt(5.991464547107979 * max(values[0], 0)), angle]
    else:
        out += [0, 0, 0]
    print(" ".join(repr(float(x)) for x in out))
)";

Json FiguresOf(const std::vector<std::string>& args) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? Json::parse(run.out)["files"][0]["figures"] : Json();
}

double Metres(const Json& figures, const char* name) {
    const Json& value = figures[name];
    // a distance {"px", "m"}, an angle a bare number or with --ci {"value", "ci"}
    if (value.is_number()) return value.get<double>();
    return (value.contains("m") ? value.at("m") : value.at("value")).get<double>();
}

// Read as the sums of the whole file (no vectors kept), and with --ci (the
// vectors kept for the bootstrap): both the exact values rounded once.
TEST(PointsVectorFigures, AreTheExactFiguresOfTheMetresRoundedOnce) {
    TempDir dir;
    WriteFrame();
    const std::vector<PointsCase> cases = Cases();
    std::string input;
    for (const PointsCase& c : cases)
        for (int k = 0; k < 4; ++k) {
            std::string line;
            for (const auto& row : c.rows) line += (line.empty() ? "" : " ") + row[std::size_t(k)];
            input += line + "\n";
        }
    const std::vector<std::string> lines = RunPythonPeer(kPeer, input);
    ASSERT_EQ(lines.size(), cases.size());
    const char* exact[] = {"bias_x", "bias_y", "cov_xx", "cov_xy", "cov_yy"};
    const char* numpy[] = {"ell95_a", "ell95_b", "ell95_deg"};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        WriteFile("p.csv", CsvOf(cases[k]));
        const std::vector<double> peer = ParseNumberLine(lines[k]);
        const Json plain = FiguresOf({"--frame", "frame.yaml", "p.csv", "--stats-json", "-"});
        const Json kept = FiguresOf({"--frame", "frame.yaml", "p.csv", "--ci", "95", "--bootstrap", "50", "--stats-json", "-"});
        for (const Json* figures : {&plain, &kept}) {
            SCOPED_TRACE(cases[k].name + (figures == &kept ? " with --ci" : ""));
            for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Metres(*figures, exact[i]), peer[i]) << exact[i];
            EXPECT_EQ(Metres(*figures, "bias"), std::hypot(peer[0], peer[1]));
            const double scale = peer[5];
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_LE(RelativeDifference(Metres(*figures, numpy[i]), peer[5 + i], i < 2 ? scale : 90), 1e-9)
                    << numpy[i] << ": " << Metres(*figures, numpy[i]) << " NumPy " << peer[5 + i];
        }
    }
}

class ColumnGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFrame();
        const std::string header = "x_true,y_true,x_est,y_est,track,floor_true,floor_est,building_true,building_est\n";
        const std::vector<std::string> rows = {"0,0,1,0.5,A,1,1,1,1\n",      "1,1,1.5,2,B,1,2,1,2\n",
                                               "2,2,2.2,1.1,A,2,2,1,1\n",    "3,3,3.3,3.9,\"B, x\",2,2,2,2\n",
                                               "4,4,4.9,4.1,B,1,1,2,1\n",    "5,1,5.5,0.2,A,2,1,2,2\n"};
        std::string all = header;
        for (const std::string& row : rows) all += row;
        WriteFile("p.csv", all);
        // Each value's rows alone, in the file's order.
        WriteFile("A.csv", header + rows[0] + rows[2] + rows[5]);
        WriteFile("B.csv", header + rows[1] + rows[4]);
        WriteFile("Bx.csv", header + rows[3]);
    }
    TempDir dir;
};

// Every figure, the penalised ones, building_hit and the intervals (the
// same resamples of the same rows) included.
TEST_F(ColumnGroupsTest, EachValuesFiguresAreThoseOfItsRowsAlone) {
    const std::vector<std::string> figures = {"--stats-all", "--buildings", "--building-penalty", "20",
                                              "--ci",        "90",          "--bootstrap",        "300",
                                              "--stats-json", "-"};
    std::vector<std::string> args = {"--frame", "frame.yaml", "p.csv", "--by", "track"};
    args.insert(args.end(), figures.begin(), figures.end());
    const ToolRun run = RunTool(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json file = Json::parse(run.out)["files"][0];
    EXPECT_EQ(file["by"], "track");
    ASSERT_EQ(file["groups"].size(), 3u);
    const std::pair<const char*, const char*> alone[] = {{"A", "A.csv"}, {"B", "B.csv"}, {"B, x", "Bx.csv"}};
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::string> one = {"--frame", "frame.yaml", alone[i].second};
        one.insert(one.end(), figures.begin(), figures.end());
        EXPECT_EQ(file["groups"][i]["value"], alone[i].first);
        EXPECT_EQ(file["groups"][i]["figures"], FiguresOf(one)) << alone[i].first;
    }
    EXPECT_EQ(file["groups"][1]["figures"]["building_hit"]["value"], 0.0);  // B: both rows in the wrong building
}

TEST_F(ColumnGroupsTest, LinesAndTableNameEachValue) {
    const ToolRun lines = RunTool({"--frame", "frame.yaml", "p.csv", "--by", "track", "--stats"});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    EXPECT_NE(lines.out.find("\n-- track A\nrows                    3\n"), std::string::npos) << lines.out;
    EXPECT_NE(lines.out.find("\n-- track B, x\nrows                    1\n"), std::string::npos) << lines.out;
    const ToolRun table = RunTool({"--frame", "frame.yaml", "p.csv", "--by", "track", "--table-csv", "-"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out.substr(0, 25), "name,track,unit,rows,mean");
    EXPECT_NE(table.out.find("\np.csv,,m,6,"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\np.csv,B,m,2,"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\np.csv,\"B, x\",m,1,"), std::string::npos) << table.out;
}

// Errors 5, 10, 1, 2 m; row 2 in the wrong building, row 3 on the wrong
// floor; 15 m a floor, 50 a building (or 20 as given): as the same rows of a
// results file with the buildings in its floors file.
TEST(PointsBuildings, AWrongBuildingAddsItsPenaltyAndBuildingHitCountsTheRight) {
    TempDir dir;
    WriteFrame();
    WriteFile("p.csv",
              "x_true,y_true,x_est,y_est,floor_true,floor_est,building_true,building_est\n"
              "0,0,3,4,1,1,5,5\n0,0,6,8,1,1,5,6\n0,0,1,0,1,2,5,5\n0,0,0,2,1,1,5,5\n");
    const ToolRun run = RunTool({"--frame", "frame.yaml", "p.csv", "--buildings", "--table-csv", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(",0.75,0.75,20.75,"), std::string::npos) << run.out;  // floor_hit, building_hit, pen_mean
    const ToolRun given = RunTool({"--frame", "frame.yaml", "p.csv", "--buildings", "--building-penalty", "20",
                                   "--score", "mean-penalised"});
    EXPECT_NE(given.out.find("13.250 px"), std::string::npos) << given.out;
    // Without --buildings the columns are others, ignored as ever.
    const ToolRun plain = RunTool({"--frame", "frame.yaml", "p.csv", "--score", "mean-penalised"});
    EXPECT_NE(plain.out.find("8.250 px"), std::string::npos) << plain.out;
}

TEST(PointsColumns, WhatTheColumnsCannotGiveIsRefused) {
    TempDir dir;
    WriteFrame();
    WriteFile("run.txt", RowsOfErrors({3, 4}));
    WriteFile("p.csv", "x_true,y_true,x_est,y_est,track\n0,0,1,1,a\n");
    WriteFile("b.csv", "x_true,y_true,x_est,y_est,building_true,building_est\n0,0,1,1,1,2.5\n");
    const ToolFailure cases[] = {
        {"", {"run.txt", "--by", "track", "--stats"}, 2, "--by track groups the rows of points files by their column"},
        {"", {"--frame", "frame.yaml", "p.csv", "--by", "device", "--stats"}, 1,
         "points file 'p.csv' line 1: no column device in the header to group the rows by"},
        {"", {"--frame", "frame.yaml", "p.csv", "--buildings", "--stats"}, 1,
         "points file 'p.csv' line 1: no column building_true in the header"},
        {"", {"--frame", "frame.yaml", "b.csv", "--buildings", "--stats"}, 1,
         "points file 'b.csv' line 2: '2.5' in column building_est is not an integer building"},
    };
    for (const ToolFailure& c : cases) ExpectFailure(c, dir.Path());
}

}  // namespace
