/*
 * Turns the confidence interval options into one set of bootstrap settings, with --ci as the
 * switch for the rest. IntervalKnownOptions gives the parser the five names, each taking a value,
 * and ReadIntervalOptions reads the same names from the parsed line. Whole numbers pass through
 * one strict reader, and an option not given keeps its default.
 */
#include "app/plot/interval_options.h"

#include <charconv>

#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"

namespace {

// A whole number from `least` to `most`, digits only.
std::optional<std::uint64_t> WholeValue(const CommandLine& line, const char* name, std::uint64_t least,
                                        std::uint64_t most) {
    const std::string text = SingleValue(line, name);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses what a partial read would let through: "1e4" stops at the "e" with 1
    // read, which is in range for --bootstrap. A number too large for 64 bits comes back as an
    // error, not wrapped round.
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most || text[0] == '+')
        throw UsageError(std::string("--") + name + ": '" + text + "' is not a whole number from " +
                         std::to_string(least) + " to " + std::to_string(most));
    return value;
}

}  // namespace

std::vector<KnownOption> IntervalKnownOptions() {
    return {{"ci", 0, true}, {"bootstrap", 0, true}, {"seed", 0, true}, {"ci-method", 0, true}, {"block", 0, true}};
}

std::optional<BootstrapOptions> ReadIntervalOptions(const CommandLine& line) {
    const std::string level = SingleValue(line, "ci");
    if (level.empty()) {
        // Without a level these would have no effect, so they are refused rather than ignored.
        for (const char* other : {"bootstrap", "seed", "ci-method", "block"})
            if (line.IsSet(other)) throw UsageError(std::string("--") + other + " needs --ci LEVEL");
        return std::nullopt;
    }
    const std::optional<Percent> parsed = ParseConfidenceLevel(level);
    if (!parsed)
        throw UsageError("--ci: '" + level + "' is not a confidence level in percent above 0 and below 100 (e.g. 95)");
    BootstrapOptions options;
    options.level = *parsed;
    options.resamples = WholeValue(line, "bootstrap", 1, 10000000).value_or(options.resamples);
    // A seed of 0 counts as given: the optional holds 0, so the default does not replace it.
    options.seed = WholeValue(line, "seed", 0, UINT64_MAX).value_or(options.seed);
    options.block = WholeValue(line, "block", 1, UINT32_MAX).value_or(1);
    const std::string method = SingleValue(line, "ci-method");
    if (method == "bca") {
        options.method = IntervalMethod::Bca;
    } else if (!method.empty() && method != "percentile") {
        throw UsageError("--ci-method: '" + method + "' is none of percentile, bca");
    }
    return options;
}
