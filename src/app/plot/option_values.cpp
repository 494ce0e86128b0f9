/*
 * Reads the command line and the values of its options, and turns every refusal into a usage error
 * that names the option. ReadCommandLine maps the parser's problems to messages and hands on the
 * parsed line. SingleValue is the base of NumberValue and uses an empty string for "not given",
 * while ListItems allows an option to be repeated.
 */
#include "app/plot/option_values.h"

#include <algorithm>
#include <cctype>

#include "app/plot/plot_error.h"
#include "data/number_text.h"

namespace {

// A decimal number with blanks around it allowed: "20", " 20 ", "0.5", "2e1".
bool ParseDecimal(const std::string& text, double& value) {
    // Only the outer blanks are cut off; a blank inside, as in "2 0", still reaches ParseNumber.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t");
    return ParseNumber(std::string_view(text).substr(first, last - first + 1), value);
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv, const std::vector<KnownOption>& known) {
    const CommandLineOutcome read = ParseCommandLine(argc, argv, known);
    switch (read.problem) {
        case CommandLineProblem::None: break;
        case CommandLineProblem::UnknownOption: {
            // A name that starts fewer than two known options is not ambiguous, so it is reported
            // as unknown.
            if (read.startOf.size() < 2) throw UsageError("unknown option '" + read.option + "'");
            std::string names;
            for (const std::string& name : read.startOf) names += (names.empty() ? "" : ", ") + name;
            throw UsageError("option '" + read.option + "' is ambiguous: it starts " + names);
        }
        case CommandLineProblem::MissingValue: throw UsageError("option '" + read.argument + "' needs a value");
        case CommandLineProblem::ValueNotTaken: throw UsageError("option '" + read.option + "' takes no value");
    }
    return read.line;
}

std::string SingleValue(const CommandLine& line, const std::string& name) {
    const std::vector<std::string> values = line.Values(name);
    if (values.size() > 1) throw UsageError("--" + name + " given more than once");
    // Callers take an empty result to mean the option is absent, so an empty value that was given
    // must be refused here or it would be silently ignored.
    if (!values.empty() && values[0].empty()) throw UsageError("--" + name + " needs a non-empty value");
    return values.empty() ? std::string() : values[0];
}

std::optional<double> NumberValue(const CommandLine& line, const std::string& name, bool zeroAllowed) {
    const std::string text = SingleValue(line, name);
    if (text.empty()) return std::nullopt;
    double value = 0;
    if (!ParseDecimal(text, value) || value < 0 || (value == 0 && !zeroAllowed))
        throw UsageError("--" + name + ": '" + text + "' is not a " + (zeroAllowed ? "number of 0 or more" : "positive number"));
    return value;
}

std::vector<std::string> ListItems(const CommandLine& line, const std::string& name) {
    std::vector<std::string> items;
    for (const std::string& list : line.Values(name)) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = list.find(',', start);
            // At the last item comma is npos, and substr cuts the oversized count at the end of
            // the text. Empty items are kept: "a,,b" gives "a", "" and "b", and an empty list
            // gives one empty item.
            items.push_back(list.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return items;
}

bool EndsWith(const std::string& name, const std::string& ending) {
    // Without this the start of the comparison would lie before the beginning of a shorter name.
    if (name.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), name.end() - std::ptrdiff_t(ending.size()), [](char a, char b) {
        // The casts are needed because tolower is undefined for a negative char, which bytes of
        // non-ASCII names can be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
