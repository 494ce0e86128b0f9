// quivale-plot's lines on standard error stay one line each and whole: a
// NUL, a line break or another control character from a name or a field is
// shown escaped; warnings found before a failure come before it; names in
// the CSV outputs are written as the JSON writes them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "plot_tool_run.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

const std::string kHeader = "x_true,y_true,x_est,y_est\n";

struct LineCase {
    const char* name;
    std::string file;     // made with `content` when not empty
    std::string content;
    std::vector<std::string> args;
    std::string err;      // the whole of standard error
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class MessageLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    TempDir dir;
};

TEST_P(MessageLineTest, IsOneWholeLine) {
    const LineCase& c = GetParam();
    WriteFile("plan.yaml", "resolution: 0.05\norigin: [0, 0]\n");
    WriteFile("results.txt", "0 0 3 4\n");
    if (!c.file.empty()) WriteFile(c.file, c.content);
    const ToolRun run = RunTool(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLineTest,
    ::testing::Values(
        LineCase{"NulInAField", "nul.csv", kHeader + std::string("1,1,a\0b,2\n", 10), {"nul.csv", "--frame", "plan.yaml", "--stats"},
                 "quivale-plot: points file 'nul.csv' line 2: 'a\\0b' in column x_est is not a number\n"},
        LineCase{"LineBreakInAField", "break.csv", kHeader + "1,1,\"a\nb\",2\n", {"break.csv", "--frame", "plan.yaml", "--stats"},
                 "quivale-plot: points file 'break.csv' line 2: 'a\\nb' in column x_est is not a number\n"},
        LineCase{"LineBreakAndTabInAName", "", "", {"no\nsuch\t.txt", "--stats"},
                 "quivale-plot: cannot read results file 'no\\nsuch\\t.txt': No such file or directory\n"},
        // The warning about the floors file comes before the failure it led to.
        LineCase{"WarningsBeforeTheFailure", "u16.txt", std::string("\xFF\xFE" "0\0 \0" "0\0\n\0", 10),
                 {"results.txt", "--floors", "u16.txt", "--stats"},
                 "quivale-plot: warning: floors file 'u16.txt' is UTF-16; only ASCII or UTF-8 text is read, so it "
                 "gives nothing\nquivale-plot: floors file 'u16.txt' has 0 usable lines for 1 row\n"}),
    CaseNamed());

// The same run's JSON, rows CSV and table CSV name a file whose name is no
// UTF-8 the same way: U+FFFD for the bad byte.
TEST(CsvNames, AreWrittenAsTheJsonWritesThem) {
    TempDir dir;
    const std::string name = "a\xff" "b.txt";
    WriteFile(name, "0 0 3 4\n");
    WriteFile("c.txt", "0 0 6 8\n");
    const ToolRun json = RunTool({name, "c.txt", "--stats-json", "-"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const std::string written = nlohmann::json::parse(json.out)["files"][0]["name"].get<std::string>();
    EXPECT_EQ(written, "a\xEF\xBF\xBD" "b.txt");
    const ToolRun rows = RunTool({name, "c.txt", "--rows-csv", "-"});
    EXPECT_EQ(rows.out.substr(rows.out.find('\n') + 1, written.size() + 1), written + ",");
    const ToolRun table = RunTool({name, "c.txt", "--table-csv", "-"});
    EXPECT_EQ(table.out.substr(table.out.find('\n') + 1, written.size() + 1), written + ",");
}

}  // namespace
