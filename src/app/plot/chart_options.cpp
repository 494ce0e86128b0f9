/*
 * Turns the chart options of a parsed command line into a ChartChoices, and refuses values out of
 * range or options with no chart to act on. ReadChartChoices reads and checks the values first and
 * only then whether the options have a use, so "--cdf-of foo" without --cdf is reported for its
 * name. ChartKnownOptions has to list an option before the parser can deliver it here.
 */
#include "app/plot/chart_options.h"

#include "app/plot/charts_on_demand.h"
#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"
#include "data/number_text.h"

namespace {

// "W,H": two whole numbers of points within the charts' limits.
ChartStyle SizeOf(const std::string& text) {
    // The missing comma must be tested first: npos + 1 wraps to 0, and the second substr would
    // then take the whole text as the height. "252,180" gives width 252 and height 180; both
    // limits are themselves allowed.
    const std::size_t comma = text.find(',');
    int width = 0, height = 0;
    if (comma == std::string::npos || !ParseInteger(std::string_view(text).substr(0, comma), width) ||
        !ParseInteger(std::string_view(text).substr(comma + 1), height) || width < kSmallestChart ||
        height < kSmallestChart || width > kLargestChart || height > kLargestChart)
        throw UsageError("--chart-size: '" + text + "' is not W,H: two whole numbers of points from " +
                         std::to_string(kSmallestChart) + " to " + std::to_string(kLargestChart) + ", e.g. 252,180");
    // The style comes from the charts module, which this call may load; a malformed size has
    // thrown before that.
    return Charts().styleOfSize(width, height);
}

CdfOf CdfOfNamed(const std::string& name) {
    // An empty name stands for the option not being given and means the default.
    if (name.empty() || name == "error") return CdfOf::Error;
    if (name == "penalised") return CdfOf::Penalised;
    throw UsageError("--cdf-of: '" + name + "' is neither error nor penalised");
}

}  // namespace

std::vector<KnownOption> ChartKnownOptions() {
    return {{"chart-size", 0, true}, {"x-max", 0, true}, {"log-x", 0, false}, {"cdf-of", 0, true}, {"cdf-band", 0, true}};
}

ChartChoices ReadChartChoices(const CommandLine& line, bool cdf, bool charts) {
    ChartChoices c;
    const std::string size = SingleValue(line, "chart-size");
    if (!size.empty()) c.style = SizeOf(size);
    c.xMax = NumberValue(line, "x-max", false);
    c.logX = line.IsSet("log-x");
    // A switch stores one empty value per use, so the size counts how often it was given.
    if (line.Values("log-x").size() > 1) throw UsageError("--log-x given more than once");
    c.cdfOf = CdfOfNamed(SingleValue(line, "cdf-of"));
    const std::optional<double> band = NumberValue(line, "cdf-band", false);
    // Written as a negated "less than" so that a NaN is refused along with 100 and above.
    if (band && !(*band < 100))
        throw UsageError("--cdf-band: '" + SingleValue(line, "cdf-band") + "' is not a level between 0 and 100 (e.g. 95)");
    c.bandLevel = band.value_or(0);
    // Tests whether the option was given, not its value: "--cdf-of error" without --cdf is refused
    // too, although it only names the default.
    for (const char* option : {"x-max", "log-x", "cdf-of", "cdf-band"})
        if (line.IsSet(option) && !cdf) throw UsageError(std::string("--") + option + " shapes the CDF: give --cdf FILE");
    if (line.IsSet("chart-size") && !charts) throw UsageError("--chart-size is the size of the charts: give a chart");
    return c;
}

std::string ChartOptionsHelp() {
    return "      --chart-size W,H     every chart W x H points (PNG: pixels), e.g. 252,180 for one\n"
           "                           column of a paper; the text stays readable (default 800,500)\n"
           "      --x-max VALUE        the CDF's x axis ends at VALUE; the curves are cut there\n"
           "      --log-x              the CDF's x axis in decades (errors of 0 at its left end)\n"
           "      --cdf-of WHICH       error (the default) or penalised: the CDF of the penalised\n"
           "                           error, whose 75th percentile is the IPIN score\n"
           "      --cdf-band LEVEL     the Dvoretzky-Kiefer-Wolfowitz band around each curve at that\n"
           "                           confidence in percent, e.g. 95\n";
}
