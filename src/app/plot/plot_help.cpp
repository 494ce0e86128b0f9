/*
 * Builds the --help text as one string, which ParsePlotCommand's ShowHelp action asks for.
 * Paragraphs written out by hand alternate with parts fetched from where the options are defined:
 * the output options come from kOutputTable through OutputHelp and HelpLine, the layer names and
 * the chart and error map options from functions of their own. An output added to the table thus
 * shows up here by itself, while an option listed by hand in RunOptions needs its line written
 * here too. Fetched and hand-written lines share one layout, with the descriptions starting at the
 * same column.
 */
#include "app/plot/plot_options.h"

#include <algorithm>

#include "data/layers.h"

namespace {

// Counted from zero, so 27 characters stand before a description. The hand-written entries in
// PlotHelpText reach this column with literal blanks, for example 20 characters of "
// --samples FILE" and 7 blanks, so changing the number here moves only the lines made by HelpLine.
constexpr std::size_t kHelpColumn = 27;

// "  -o, --output PNG         draw ...", the text's further lines indented to the help column.
std::string HelpLine(char shortOption, const std::string& option, const std::string& value, const std::string& text) {
    // An option without a short letter gets four blanks where "-o, " would stand, which keeps the
    // "--" of all lines in one column. An empty value adds nothing, not even the blank before it.
    // With 'o', "output" and "PNG" the line is 2 + 4 + 8 + 4 = 18 characters long at this point.
    std::string line = std::string("  ") + (shortOption ? std::string{'-', shortOption, ',', ' '} : "    ") + "--" +
                       option + (value.empty() ? "" : " " + value);
    // Pads to the help column, but leaves at least two blanks after a long option. 18 characters
    // grow to 27, and so do 25; 26 characters grow to 28, so that the description starts one
    // column late instead of touching the option. The new size is always larger than the old one,
    // so resize never cuts the option off.
    line.resize(std::max(kHelpColumn, line.size() + 2), ' ');
    // Both branches have to be a std::string for the conditional to have one type. Further lines
    // go to the fixed help column even when a long option pushed the first line past it. A newline
    // at the very end of the text would leave a line of 27 blanks.
    for (const char c : text) line += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    // The closing newline is added here, so the help texts in the table carry none at their end.
    return line + "\n";
}

// The help lines of the outputs of one kind, in the table's order.
std::string OutputHelp(OutputKind kind) {
    std::string text;
    // PlotHelpText calls this once each for Picture, Text and Chart. A row of some further kind
    // would be parsed like the others but appear nowhere in the help until a call for that kind is
    // added.
    for (const OutputRow& row : kOutputTable)
        if (row.kind == kind) text += HelpLine(row.shortOption, row.option, row.valueName, row.help);
    return text;
}

}  // namespace

// Limits and defaults such as 1023 rows, 10000 resamples or the penalties of 15 and 50 metres are
// plain text here, not taken from the constants the program works with, so a change to one of
// those has to be repeated in this text. The convert command has its own meaning for -o (a results
// file), which is why its usage line spells it out although the table describes -o as the picture.
std::string PlotHelpText() {
    // The first literal is wrapped in a std::string so that each + after it joins strings; adding
    // two bare literals would not compile. Literals that follow one another without a + are joined
    // by the compiler, so a + is needed only around the function calls. Hand-written entries
    // follow HelpLine's rule as well: "--percentile-method M" ends at 27 characters, so its
    // description starts at 29.
    return std::string(
               "Usage: quivale-plot RESULTS... [options]\n"
               "       quivale-plot convert --frame PLAN.yaml POINTS.csv -o RESULTS [--floors-out FLOORS]\n"
               "       quivale-plot compare BASELINE OTHER... [--unpaired] [options]\n"
               "\n"
               "Draws the plot of a results file exactly as the QUIVALE Results Viewer shows it, and\n"
               "reports the distances between each row's first and second point (the position errors):\n"
               "their figures, competition scores and charts, for one file or several side by side.\n"
               "At least one output is needed.\n"
               "\n"
               "Inputs:\n"
               "  RESULTS...               results files: one row \"x1 y1 x2 y2\" per line; with --frame, a\n"
               "                           name ending in .csv is a points file in metres\n"
               "                           (x_true,y_true,x_est,y_est[,floor_true,floor_est])\n"
               "      --samples FILE       draw the samples of this file (\"x,y\" per line) too\n"
               "      --map IMAGE          draw over this floor plan (PNG or BMP) instead of the built-in\n"
               "                           one; the plot takes its size\n"
               "      --frame FILE         the plan frame (YAML: resolution, origin, image, floor) that\n"
               "                           places points in metres on the plan and gives the scale\n"
               "      --points FILE        a points file whatever its name (a pipe too); needs --frame;\n"
               "                           read after the RESULTS, in the order given\n"
               "      --label TEXT         a run's name in every output, once per input in order (default:\n"
               "                           the file name without its folder)\n"
               "      --floors FILE        \"true_floor estimated_floor\" per row; once for each results\n"
               "                           file, in the same order\n"
               "\n"
               "The plot:\n") +
           OutputHelp(OutputKind::Picture) +
           "      --hide LAYERS        switch layers off, a comma-separated list of:\n"
           "                           " +
           LayerNameList() +
           "\n"
           "                           and of the error map: " + ErrorMapLayerList() + "\n"
           "\n"
           "Figures:\n"
           "      --stats              print rows, mean, median, RMSE, 90th percentile and maximum of\n"
           "                           the distances (a block \"== NAME\" for each of several files)\n"
           "      --stats-all          add std, std1, min, ce50 and ce95\n"
           "      --percentiles LIST   percentiles in place of p90, e.g. 50,75,90,99.5\n"
           "      --percentile-method M  linear (default, as NumPy), hazen (as MATLAB), inverted-cdf,\n"
           "                           averaged-inverted-cdf, closest-observation, interpolated-inverted-cdf,\n"
           "                           weibull, median-unbiased, normal-unbiased, or the type number 1-9\n"
           "      --pixels-per-metre N give the distances in metres too, at N pixels to the metre\n"
           "      --floor-penalty M    metres added per floor wrong (default 15; needs a scale)\n"
           "      --floor-penalty-px P the same in pixels\n"
           "      --buildings          the floors files' 3rd and 4th columns are the buildings: building_hit\n"
           "      --building-penalty M metres added for a wrong building (default 50; needs a scale)\n"
           "      --by floor|COLUMN    every figure once more for each true floor (needs floors), or for\n"
           "                           each value of a points file's column COLUMN (a track, a device)\n"
           "      --score NAME         print a competition score: ipin (75th percentile by hazen of\n"
           "                           the penalised error) or mean-penalised (its mean)\n"
           "      --ci LEVEL           a confidence interval for every figure, e.g. 95: the bootstrap\n"
           "                           over rows, the same on every machine\n"
           "      --bootstrap N        resamples (default 10000)\n"
           "      --seed S             the resampling's seed (default 20240611)\n"
           "      --ci-method M        percentile (default) or bca\n"
           "      --block L            resample blocks of L consecutive rows (rows along a walk)\n" +
           OutputHelp(OutputKind::Text) +
           "\n"
           "Charts (.png, .svg or .pdf by the name's ending; - is PNG on standard output):\n" +
           OutputHelp(OutputKind::Chart) + ChartOptionsHelp() +
           "\n" +
           WhereHelpText() +
           "\n"
           "Compare (first argument \"compare\"): each run after the first against the first, row i\n"
           "being the same test point in all (checked): every figure's difference with its interval\n"
           "(--ci), the Wilcoxon signed-rank and sign tests, Mann-Whitney U and Kolmogorov-Smirnov\n"
           "as SciPy computes them; Holm-adjusted with three runs or more. Writes --stats,\n"
           "--stats-json, --table-csv and --cdf.\n"
           "      --unpaired           runs on different test points: Mann-Whitney U and K-S only\n"
           "\n"
           "Convert (first argument \"convert\"): writes the points file's rows as a results file in\n"
           "plan pixels, and with --floors-out FILE its floors as a floors file. The plan's height\n"
           "is its frame's image's, or that of --map IMAGE, or the built-in plan's.\n"
           "\n"
           "      --sync               wait until every output is on the disk (fsync) before ending;\n"
           "                           for plot and convert alike\n"
           "  -h, --help               show this help and stop\n"
           "  -v, --version            show the version and stop\n"
           "\n"
           "Any output may be - (standard output), but one at most, and only --rows-csv may share it\n"
           "with --stats or --score.\n"
           "\n"
           "Limits, as in the viewer: at most 1023 rows (those before the first row whose x1 is -1)\n"
           "and 1024 samples are read; a map may have at most 25 million pixels. A pipe or device\n"
           "that gives 64 MiB without a usable line is refused. A points file may have any number\n"
           "of rows that the memory holds: each keeps 8 bytes (16 with floors, 56 where its pixels\n"
           "are needed), and a file of S bytes with F fields a record, which holds at most S / (2 F)\n"
           "rows, is refused after its header when they could need more than the memory available.\n"
           "Its plot shows its first 1023 rows.\n"
           "\n"
           "Exit codes: 0 done; 1 a file could not be read or written; 2 bad usage.\n";
}
