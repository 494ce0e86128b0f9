// The LaTeX table: its rules and columns for a run worked by hand, each
// figure and interval the CSV table's to two decimals, names escaped.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/plot/table_tex.h"
#include "data/number_text.h"
#include "plot_cases.h"

namespace {

// Checks the LaTeX table that the tool prints to standard output. One test compares the whole text
// for a small run; the next runs the tool twice with the same figures asked for, once as LaTeX and
// once as CSV, and matches them cell by cell. The last calls the escaping function directly. Run
// reports a failing exit code but still returns the output, so the comparison after it fails too.
class TableTexTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("run_1.txt", RowsOfErrors({1, 2, 4, 7}));
        WriteFile("none.txt", "-1 -1 -1 -1\n");
    }
    std::string Run(const std::vector<std::string>& args) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
    TempDir dir;
};

// Errors 0.5, 1, 2, 3.5 m: mean 1.75, median 1.5, rmse sqrt(17.5) / 2, p90 3.05, max 3.5.
TEST_F(TableTexTest, IsATabularWithBooktabsRules) {
    // At 2 pixels per metre the pixel errors 1, 2, 4 and 7 are halved. The p90 lies at rank 0.9 *
    // 3 = 2.7, so 2 + 0.7 * 1.5 = 3.05. The second file opens with the end value, so it has no
    // rows and shows dashes.
    EXPECT_EQ(Run({"run_1.txt", "none.txt", "--pixels-per-metre", "2", "--table-tex", "-"}),
              "% quivale-plot --table-tex: needs \\usepackage{booktabs}\n"
              "\\begin{tabular}{lrrrrrr}\n"
              "\\toprule\n"
              "run & rows & mean (m) & median (m) & rmse (m) & p90 (m) & max (m) \\\\\n"
              "\\midrule\n"
              "run\\_1.txt & 4 & 1.75 & 1.50 & 2.09 & 3.05 & 3.50 \\\\\n"
              "none.txt & 0 & -- & -- & -- & -- & -- \\\\\n"
              "\\bottomrule\n"
              "\\end{tabular}\n");
}

// Keeps empty parts: "a,,b" by "," gives "a", "" and "b". The separator must not be empty, or the
// loop would not move on.
std::vector<std::string> Split(const std::string& line, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(by, start)) != std::string::npos; start = at + by.size())
        parts.push_back(line.substr(start, at - start));
    parts.push_back(line.substr(start));
    return parts;
}

// Counts from 0.
std::string Line(const std::string& text, int index) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i <= index; ++i) std::getline(in, line);
    return line;
}

// With --ci every figure but rows is "value [lo, hi]": the CSV table's
// numbers of the same run, to two decimals (three for a fraction).
TEST_F(TableTexTest, FiguresCarryTheIntervalsOfTheCsvTable) {
    WriteFile("floors.txt", "0 0\n1 1\n0 1\n2 2\n");
    const std::vector<std::string> common = {"run_1.txt", "--floors", "floors.txt", "--pixels-per-metre", "2",
                                             "--ci", "90", "--bootstrap", "500", "--stats-all"};
    std::vector<std::string> tex = common, csv = common;
    tex.insert(tex.end(), {"--table-tex", "-"});
    csv.insert(csv.end(), {"--table-csv", "-"});
    const std::string texText = Run(tex), csvText = Run(csv);
    const std::vector<std::string> header = Split(Line(csvText, 0), ","), values = Split(Line(csvText, 1), ",");
    std::string row = Line(texText, 5);
    row = row.substr(0, row.size() - 3);  // " \\"
    const std::vector<std::string> cells = Split(row, " & ");
    ASSERT_EQ(cells[0], "run\\_1.txt");
    EXPECT_EQ(cells[1], "4");
    // The CSV table gives a figure three columns: value, low and high end. Cell 2 starts at column
    // 3, cell 3 at column 6.
    std::size_t column = 3;  // after name, unit, rows
    for (std::size_t i = 2; i < cells.size(); ++i, column += 3) {
        ASSERT_LT(column + 2, values.size());
        const int decimals = header[column] == "floor_hit" ? 3 : 2;
        const auto shown = [&](const std::string& v) { return ShortNumber(std::stod(v), decimals); };
        EXPECT_EQ(cells[i], shown(values[column]) + " [" + shown(values[column + 1]) + ", " + shown(values[column + 2]) + "]")
            << header[column];
    }
    // The loop follows the LaTeX cells, so this catches CSV figures that have no cell.
    EXPECT_EQ(column, values.size());
}

TEST(TexText, EscapesWhatLatexReadsAsCommands) {
    EXPECT_EQ(TexText("a_b&c%d#e$f{g}h"), "a\\_b\\&c\\%d\\#e\\$f\\{g\\}h");
    // The braces end the command's name; without them LaTeX would read \textbackslashslash.
    EXPECT_EQ(TexText("back\\slash ~ ^"), "back\\textbackslash{}slash \\textasciitilde{} \\textasciicircum{}");
    // The two bytes of a valid UTF-8 letter stay, while a stray byte and a tab each become U+FFFD.
    EXPECT_EQ(TexText("caf\xC3\xA9 bad\xFF tab\t"), "caf\xC3\xA9 bad\xEF\xBF\xBD tab\xEF\xBF\xBD");
}

}  // namespace
