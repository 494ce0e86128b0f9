/*
 * Turns the command line into a checked WhereOptions for zones, walls and the error map's grid and
 * colours. ReadWhereOptions reads the values first and then refuses combinations that conflict or
 * lack the output they serve. It knows only whether a scale is given, so the cell's side in pixels
 * is worked out later by CellSidePixels, from the options and the scale itself. The layer names
 * sit in one list, shared by the check and the printed text.
 */
#include "app/plot/where_options.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"
#include "data/number_text.h"

bool WhereOptions::Hides(const std::string& layer) const {
    return std::find(hidden.begin(), hidden.end(), layer) != hidden.end();
}

namespace {

// The order here is the order ErrorMapLayerList prints. The name "map" is not in the list;
// ReadWhereOptions accepts it separately.
const std::vector<std::string> kErrorMapLayers = {"cells", "dots", "vectors", "zones", "walls", "legend"};

}  // namespace

bool IsErrorMapLayer(const std::string& name) {
    return std::find(kErrorMapLayers.begin(), kErrorMapLayers.end(), name) != kErrorMapLayers.end();
}

std::string ErrorMapLayerList() {
    std::string list;
    for (const std::string& name : kErrorMapLayers) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The last field is true for the options read with a value and false for the two that are only
// tested with IsSet. --hide is read by ReadWhereOptions too but is not listed here.
std::vector<KnownOption> WhereKnownOptions() {
    return {{"cell", 0, true},       {"cell-px", 0, true}, {"min-rows", 0, true},
            {"cell-figure", 0, true}, {"error-max", 0, true}, {"error-map-vectors", 0, false},
            {"zones", 0, true},       {"walls", 0, true},    {"walls-from-map", 0, false}};
}

namespace {

// A whole number from 1 to INT_MAX.
std::optional<int> WholeValue(const CommandLine& line, const std::string& name) {
    const std::optional<double> value = NumberValue(line, name, false);
    // An absent option gives no value, which lets the caller keep its default.
    if (!value) return std::nullopt;
    // The test must come before the cast, since converting a double beyond int's range is
    // undefined. 2.5 fails on its fraction; 3000000000 is whole but exceeds 2147483647.
    if (*value != std::floor(*value) || *value > double(std::numeric_limits<int>::max()))
        throw UsageError("--" + name + ": '" + SingleValue(line, name) + "' is not a whole number from 1 to " +
                         std::to_string(std::numeric_limits<int>::max()));
    return int(*value);
}

// Passes silently when the option is not given; `present` tells whether an output that uses it was
// asked for.
void Needs(const CommandLine& line, const std::string& option, bool present, const std::string& what) {
    if (line.IsSet(option) && !present) throw UsageError("--" + option + " needs " + what);
}

}  // namespace

WhereOptions ReadWhereOptions(const CommandLine& line, const std::vector<AskedOutput>& outputs, std::size_t inputs,
                              bool scale) {
    // An error map is itself made of cells, so asking for it satisfies the cell options just as
    // --cells-csv does.
    const bool errorMap = AsksFor(outputs, "error-map"), cells = errorMap || AsksFor(outputs, "cells-csv");
    // Only the map is limited to one input; --cells-csv alone passes this check with several.
    if (errorMap && inputs > 1)
        throw UsageError("--error-map draws one results file; " + std::to_string(inputs) +
                         " are given (draw each in a run of its own)");
    WhereOptions o;
    // Other names in --hide are passed over without an error here, because the option also serves
    // the plot's layers.
    for (const std::string& name : ListItems(line, "hide"))
        if (IsErrorMapLayer(name) || name == "map") o.hidden.push_back(name);
    o.cellMetres = NumberValue(line, "cell", false);
    o.cellPixels = WholeValue(line, "cell-px");
    if (const std::optional<int> minRows = WholeValue(line, "min-rows")) o.minRows = std::size_t(*minRows);
    const std::string figure = SingleValue(line, "cell-figure");
    if (!figure.empty()) {
        const std::optional<CellFigure> named = CellFigureNamed(figure);
        if (!named) throw UsageError("--cell-figure: '" + figure + "' is none of " + CellFigureNameList());
        o.cellFigure = *named;
    }
    o.errorMax = NumberValue(line, "error-max", false);
    o.vectors = line.IsSet("error-map-vectors");
    o.zones = SingleValue(line, "zones");
    o.walls = SingleValue(line, "walls");
    o.wallsFromMap = line.IsSet("walls-from-map");
    // ReadPlaces would let the plan's walls replace the file's, so giving both is refused here
    // instead of dropping one unnoticed.
    if (o.wallsFromMap && !o.walls.empty())
        throw UsageError("--walls and --walls-from-map both give the walls; give one");
    if (o.cellMetres && o.cellPixels) throw UsageError("--cell and --cell-px both give the cell's side; give one");
    if (o.cellMetres && !scale)
        throw UsageError("--cell is in metres and needs a scale: --pixels-per-metre N or --frame FILE (or give --cell-px)");
    const std::string cellOutputs = "--error-map FILE or --cells-csv FILE";
    // These checks follow the parsing, so a malformed value is reported before a missing output:
    // --min-rows 2.5 with no output complains about the number. The second group needs the map
    // itself, since a cell table has no colours or arrows.
    for (const char* option : {"cell", "cell-px", "min-rows", "cell-figure"}) Needs(line, option, cells, cellOutputs);
    for (const char* option : {"error-max", "error-map-vectors"}) Needs(line, option, errorMap, "--error-map FILE");
    return o;
}

// --cell-px wins whether or not there is a scale. Without either, the pixel default applies, and
// no --cell is lost that way because ReadWhereOptions refuses it when there is no scale. At 10
// pixels per metre the default 2 m comes to 20 pixels.
int CellSidePixels(const WhereOptions& options, const Scale& scale) {
    if (options.cellPixels) return *options.cellPixels;
    if (!scale.Has()) return kDefaultCellPixels;
    const double metres = options.cellMetres.value_or(kDefaultCellMetres);
    const std::optional<int> side = CellSideOfMetres(metres, scale);
    // No side comes back when the length is under a pixel, such as 0.04 m at 10 pixels per metre,
    // which is 0.4.
    if (!side)
        throw UsageError("--cell " + NumberText("%g", metres) + " comes to " + NumberText("%g", scale.Pixels(metres)) +
                         " plan pixels; a cell is at least one pixel");
    return *side;
}

// The defaults are written out as plain text, so a change to kDefaultCellMetres,
// kDefaultCellPixels, kDefaultMinRows or the default cell figure has to be repeated here.
std::string WhereHelpText() {
    return "Where in the building (the error map, zones and walls):\n"
           "      --cell METRES        the error map's cells (default 2 m with a scale), rounded to\n"
           "                           whole plan pixels\n"
           "      --cell-px N          the cells' side in plan pixels (default 20 without a scale)\n"
           "      --min-rows N         the fewest rows a cell needs to be shown (default 3)\n"
           "      --cell-figure F      what colours a cell: median (default), mean, p75, max,\n"
           "                           floor_hit or count\n"
           "      --error-max N        the top of the colours: metres with a scale, else pixels\n"
           "                           (default: the 95th percentile of the errors)\n"
           "      --error-map-vectors  an arrow from each true point to its estimate\n"
           "      --zones FILE         named zones in plan pixels: the figures of each, with zone_hit,\n"
           "                           after the file's; outlined on the error map and -o\n"
           "      --walls FILE         a mask of the plan's size (PNG or BMP): dark pixels are walls;\n"
           "                           in_wall and crosses_wall, rows flagged in --rows-csv, estimates\n"
           "                           in walls crossed on the error map\n"
           "      --walls-from-map     the plan's own dark pixels are the walls\n";
}
