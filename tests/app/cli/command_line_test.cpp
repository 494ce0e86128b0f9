// The command line both programs read: what is an option, a value or a
// positional, and which argument a problem is in, wherever it stands.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cli/command_line.h"
#include "support/case_name.h"

namespace {

// Feeds a table of command lines to ParseCommandLine and compares the outcome: the problem, the
// argument and option it names, and what was read. The known options overlap: "stats" is both a
// full name and the start of "stats-all", while "floor" starts two names without being one. Each
// row goes through one parameterised test, which flattens the parsed line into strings so that a
// row can state it as a plain list.
const std::vector<KnownOption> kKnown = {
    {"output", 'o', true}, {"stats", 0, false}, {"stats-all", 0, false}, {"floors", 0, true},
    {"floor-penalty", 0, true}, {"help", 'h', false}, {"pixels-per-metre", 0, true},
};

struct LineCase {
    const char* name;
    std::vector<std::string> args;  // after the program's name
    // Names of options that end the reading. With "help" here, "--he" resolves to help and the
    // "--zoom" after it is not reported, yet a "--zoom" before it still is. The positional a.txt
    // ahead of "--he" is absent from the expected result too.
    std::vector<std::string> stopAt;
    // What was read: "name=value" per use in the order of the names, then the positionals.
    std::vector<std::string> read;
    CommandLineProblem problem;
    const char* argument;
    // The option alone, where `argument` is the whole word typed: "-hqx" gives "-q", "--zoom=2"
    // gives "--zoom". Both are empty when there is no problem.
    const char* option;
    std::vector<std::string> startOf = {};  // an ambiguous prefix: the options it starts
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

using P = CommandLineProblem;

const LineCase kCases[] = {
    {"OptionsAroundPositionals", {"a.txt", "--stats", "b.txt", "-o", "x.png"}, {},
     {"output=x.png", "stats=", "a.txt", "b.txt"}, P::None, "", ""},
    {"ValueAfterAnEqualsSign", {"--output=x.png", "a"}, {}, {"output=x.png", "a"}, P::None, "", ""},
    {"UniquePrefix", {"--pix", "20", "--stats-a"}, {}, {"pixels-per-metre=20", "stats-all="}, P::None, "", ""},
    {"ExactNameBeforePrefixes", {"--stats"}, {}, {"stats="}, P::None, "", ""},
    {"EveryUseKept", {"--floors", "f1", "--floors=f2"}, {}, {"floors=f1", "floors=f2"}, P::None, "", ""},
    {"DoubleDashEndsOptions", {"--", "--stats", "-"}, {}, {"--stats", "-"}, P::None, "", ""},
    {"ShortCluster", {"-ho", "x"}, {}, {"help=", "output=x"}, P::None, "", ""},
    {"UnknownLong", {"a.txt", "--zoom=2"}, {}, {}, P::UnknownOption, "--zoom=2", "--zoom"},
    {"AmbiguousPrefix", {"--floor", "1"}, {}, {}, P::UnknownOption, "--floor", "--floor", {"--floors", "--floor-penalty"}},
    {"UnknownShortInACluster", {"a.txt", "-hqx"}, {}, {}, P::UnknownOption, "-hqx", "-q"},
    {"UnknownShortAlone", {"-q", "-hx"}, {}, {}, P::UnknownOption, "-q", "-q"},
    {"MissingValueAfterAPositional", {"a.txt", "--floors"}, {}, {}, P::MissingValue, "--floors", "--floors"},
    {"MissingShortValue", {"-ho"}, {}, {}, P::MissingValue, "-ho", "-o"},
    {"SwitchWithAValue", {"--stats=3"}, {}, {}, P::ValueNotTaken, "--stats=3", "--stats"},
    {"StopAtHelp", {"a.txt", "--he", "--zoom"}, {"help"}, {"help="}, P::None, "", ""},
    {"ProblemBeforeTheStop", {"--zoom", "--help"}, {"help"}, {}, P::UnknownOption, "--zoom", "--zoom"},
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsOptionsValuesAndPositionals) {
    const LineCase& c = GetParam();
    // argv points into these strings, so the vector is complete before the first pointer is taken;
    // growing it afterwards could move them.
    std::vector<std::string> args = {"program"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const CommandLineOutcome outcome = ParseCommandLine(int(args.size()), argv.data(), kKnown, c.stopAt);
    EXPECT_EQ(outcome.problem, c.problem);
    EXPECT_EQ(outcome.argument, c.argument);
    EXPECT_EQ(outcome.option, c.option);
    EXPECT_EQ(outcome.startOf, c.startOf);
    if (c.problem != P::None) return;
    std::vector<std::string> read;
    // A switch shows up as "stats=" only if its use is stored as one empty value; a name without
    // values would add nothing.
    for (const auto& [name, values] : outcome.line.values)
        for (const std::string& value : values) read.push_back(name + "=" + value);
    read.insert(read.end(), outcome.line.positionals.begin(), outcome.line.positionals.end());
    EXPECT_EQ(read, c.read);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(kCases), CaseNamed());

}  // namespace
