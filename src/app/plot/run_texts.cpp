/*
 * Writes a run's figures as the --stats text, the CSV of rows, the CSV table and the JSON. In the
 * CSVs the header and the cells are built apart from the same flags and figure lists, so a
 * condition changed on one side must change on the other or the columns shift. Zones, true floors
 * and column values come as ZoneFigures and follow their file's own figures. An input that lacks
 * something another input has fills those columns with empty cells.
 */
#include "app/plot/run_texts.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/plot/figure_json.h"
#include "app/plot/floor_groups.h"
#include "app/plot/provenance.h"
#include "data/figure_text.h"
#include "data/number_text.h"
#include "data/printable_text.h"

namespace {

std::vector<FigureValue> Values(const ErrorFigures& input, const std::vector<Figure>& figures) {
    std::vector<FigureValue> values;
    for (const Figure& figure : figures) values.push_back(input.Value(figure));
    return values;
}

// ",in_wall,crosses_wall" of a row: 1 or 0, crosses_wall empty where no step leads to it.
std::string WallFlags(const InputPlaces& places, std::size_t row) {
    // Two commas for two empty cells, so the row keeps the width that walls in another input gave
    // the header.
    if (!places.walls) return ",,";
    const WallHits& hits = *places.walls;
    // A row in a wall with no step gives ",1,"; one outside a wall whose step crosses one gives
    // ",0,1".
    return std::string(hits.inWall[row] ? ",1," : ",0,") + (hits.hasStep[row] ? (hits.crossesWall[row] ? "1" : "0") : "");
}

}  // namespace

// One input with floors is enough to add the floor columns for the whole file.
bool AnyFloors(const std::vector<InputFigures>& inputs) {
    return std::any_of(inputs.begin(), inputs.end(), [](const InputFigures& i) { return i.HasFloors(); });
}

bool AnyPenalised(const std::vector<InputFigures>& inputs) {
    return std::any_of(inputs.begin(), inputs.end(), [](const InputFigures& i) { return i.HasPenalised(); });
}

// A name as the JSON writes it: bytes that are no UTF-8 become U+FFFD, the
// same way (nlohmann-json's own replacement, through a text of it).
std::string AsTheJsonWritesIt(const std::string& text) {
    // The replace handler matters: by default dump throws on bytes that are not UTF-8. Parsing the
    // result back removes the JSON quotes and escapes and leaves plain text.
    const std::string written =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(written).get<std::string>();
}

std::string CsvField(const std::string& given) {
    const std::string text = AsTheJsonWritesIt(given);
    // Only a comma, a quote or a line break forces quoting; other text goes out bare.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled: a,"b" becomes "a,""b""" with the outer pair around it.
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string FiguresText(const std::vector<InputFigures>& inputs, const PlotOptions& options,
                        const std::vector<Zone>& zones, const Scale& scale) {
    // A list per input, because floors and a penalty may be there for one input and not for the
    // next. The joined list `every` may repeat figures, which does no harm as it serves only to
    // find the widest label.
    std::vector<std::vector<Figure>> blocks;
    std::vector<Figure> every;
    for (const InputFigures& input : inputs) {
        blocks.push_back(AskedFigures(options, options.stats, input.HasFloors(), input.HasPenalised()));
        every.insert(every.end(), blocks.back().begin(), blocks.back().end());
    }
    if (!zones.empty()) every.push_back({FigureKind::ZoneHit});
    // One label column for every block.
    const std::size_t width = FigureLabelWidth(every);
    std::string text;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // A single input gets no heading. With several, a blank line comes before each heading but
        // the first.
        if (inputs.size() > 1) text += (i > 0 ? "\n== " : "== ") + inputs[i].Input().label + "\n";
        text += FigureLines(blocks[i], inputs[i], width);
        // Each zone's figures after the file's, over its rows, with zone_hit.
        std::vector<Figure> zoneBlock = blocks[i];
        // With scores alone and no --stats, a zone's block shows the same figures as its file's.
        if (options.stats) zoneBlock.push_back({FigureKind::ZoneHit});
        for (const ZoneFigures& zone : ZonesOf(inputs[i], zones, options, scale))
            text += "-- zone " + zone.name + "\n" + FigureLines(zoneBlock, zone.figures, width);
        // --by floor: each true floor's, its floor_hit the floor's detection probability.
        for (const ZoneFigures& floor : FloorGroupsOf(inputs[i], options, scale))
            text += "-- floor " + floor.name + "\n" + FigureLines(blocks[i], floor.figures, width);
        // --by COLUMN: each value's, one line whatever the field held.
        for (const ZoneFigures& group : ColumnGroupsOf(inputs[i], options, scale))
            text += "-- " + Printable(options.byColumn + " " + group.name) + "\n" +
                    FigureLines(blocks[i], group.figures, width);
    }
    return text;
}

std::string RowsCsv(const std::vector<InputFigures>& inputs, const Scale& scale) {
    // Settled over all inputs before the first line, since one header has to fit the rows of every
    // file.
    const bool several = inputs.size() > 1, floors = AnyFloors(inputs), penalised = AnyPenalised(inputs);
    std::string csv = several ? "file,row,x1,y1,x2,y2,distance_px" : "row,x1,y1,x2,y2,distance_px";
    if (scale.Has()) csv += ",distance_m";
    if (floors) csv += ",floor_true,floor_est";
    if (penalised) csv += scale.Has() ? ",pen_distance_px,pen_distance_m" : ",pen_distance_px";
    const bool walls = std::any_of(inputs.begin(), inputs.end(), [](const InputFigures& i) { return i.Input().places.walls; });
    if (walls) csv += ",in_wall,crosses_wall";
    csv += "\n";
    for (const InputFigures& figures : inputs) {
        const RunInput& input = figures.Input();
        for (std::size_t i = 0; i < input.rows.size(); ++i) {
            const ResultRow& r = input.rows[i];
            // Room for the longest case: 20 digits of row number, four ints of 11 characters, five
            // commas and the terminator make 70.
            char text[80];
            std::snprintf(text, sizeof text, "%zu,%d,%d,%d,%d,", i + 1, r.x1, r.y1, r.x2, r.y2);
            // The distance comes from input.errors and not from the four coordinates, so the
            // errors must still be there and match the rows one to one.
            std::string line = (several ? CsvField(input.label) + "," : "") + text +
                               NumberText("%.3f", figures.Pixels(input.errors[i]));
            if (scale.Has()) line += "," + NumberText("%.3f", *figures.Metres(input.errors[i]));
            if (floors)
                line += input.floors ? "," + std::to_string((*input.floors)[i].trueFloor) + "," +
                                           std::to_string((*input.floors)[i].estimatedFloor)
                                     : ",,";
            // Penalised errors are taken by row index, so they must be in row order here, not
            // sorted as for the charts.
            if (penalised && figures.HasPenalised()) {
                const double e = figures.PenalisedErrors()[i];
                line += "," + NumberText("%.3f", figures.Pixels(e));
                if (scale.Has()) line += "," + NumberText("%.3f", *figures.Metres(e));
            } else if (penalised) {
                // As many commas as the header has penalised columns: two with a scale, one
                // without.
                line += scale.Has() ? ",," : ",";
            }
            if (walls) line += WallFlags(input.places, i);
            csv += line + "\n";
        }
    }
    return csv;
}

std::string TableCsv(const std::vector<InputFigures>& inputs, const PlotOptions& options, const Scale& scale,
                     const std::vector<Zone>& zones) {
    // Passes true for `stats` and `standard` whatever the options say, so the table is full
    // without --stats. The one list is used for every row, which keeps the columns aligned across
    // files.
    std::vector<Figure> figures = AskedFigures(options, true, AnyFloors(inputs), AnyPenalised(inputs), true);
    if (!zones.empty()) figures.push_back({FigureKind::ZoneHit});
    const bool intervals = options.intervals.has_value();
    // A row per zone and (--by) per true floor or per value of the column,
    // named in a second column: "floor" or the column's name, or with zones
    // "group" ("floor 2", "track A").
    const bool byColumn = !options.byColumn.empty();
    const bool groups = !zones.empty() || options.byFloor || byColumn;
    const std::string grouped = byColumn ? CsvField(options.byColumn) : "floor";
    // Zones alone give "name,zone,unit", --by floor alone "name,floor,unit", and zones together
    // with either --by "name,group,unit".
    const std::string column = zones.empty() ? "name," + grouped + ",unit"
                               : options.byFloor || byColumn ? "name,group,unit" : "name,zone,unit";
    std::string csv = (groups ? column : "name,unit") + TableHeader(figures, intervals) + "\n";
    for (const InputFigures& input : inputs) {
        // The added comma leaves the second column empty in the file's own row: "run1," followed
        // by cells that start ",m" makes "run1,,m".
        const std::string name = CsvField(input.Input().label) + (groups ? "," : "");
        csv += name + TableCells(input, figures, scale, intervals) + "\n";
        for (const ZoneFigures& zone : ZonesOf(input, zones, options, scale))
            csv += name + CsvField(zone.name) + TableCells(zone.figures, figures, scale, intervals) + "\n";
        for (const ZoneFigures& floor : FloorGroupsOf(input, options, scale))
            csv += name + (zones.empty() ? "" : "floor ") + floor.name + TableCells(floor.figures, figures, scale, intervals) +
                   "\n";
        // Column name and value are joined before CsvField, so a comma in either still yields one
        // quoted field.
        for (const ZoneFigures& group : ColumnGroupsOf(input, options, scale))
            csv += name + CsvField((zones.empty() ? "" : options.byColumn + " ") + group.name) +
                   TableCells(group.figures, figures, scale, intervals) + "\n";
    }
    return csv;
}

std::string TableHeader(const std::vector<Figure>& figures, bool intervals) {
    // With intervals, NAME_lo and NAME_hi follow each figure that varies.
    std::string header;
    for (const Figure& figure : figures) {
        header += "," + FigureName(figure);
        // The row count gets no bounds. TableCells skips its interval by the same test, and the
        // two must stay alike.
        if (intervals && figure.kind != FigureKind::Rows) header += "," + FigureName(figure) + "_lo," + FigureName(figure) + "_hi";
    }
    return header;
}

std::string TableCells(const ErrorFigures& errors, const std::vector<Figure>& figures, const Scale& scale,
                       bool intervals) {
    // The unit is the first cell, and every cell brings its own leading comma, so callers can
    // append the result straight to a name.
    std::string cells = scale.Has() ? ",m" : ",px";
    for (const Figure& figure : figures) {
        const FigureValue v = errors.Value(figure);
        // Only figures flagged as distances switch to metres; the others keep their plain value
        // under a scale too. The interval follows the same choice, so value and bounds share a
        // unit.
        const bool metres = v.distance && scale.Has();
        const std::optional<double> shown = metres ? v.metres : v.value;
        const std::optional<Interval> interval = metres ? v.intervalMetres : v.interval;
        cells += ",";
        // The comma is already written, so a figure without a value leaves an empty cell. The row
        // count is printed without decimals.
        if (shown) cells += v.figure.kind == FigureKind::Rows ? NumberText("%.0f", *shown) : ExactNumber(*shown);
        if (!intervals || v.figure.kind == FigureKind::Rows) continue;
        // A figure without an interval still fills its _lo and _hi columns, with two empty cells.
        cells += interval ? "," + ExactNumber(interval->lo) + "," + ExactNumber(interval->hi) : ",,";
    }
    return cells;
}

namespace {

using Json = nlohmann::ordered_json;

Json PenaltyJson(const InputFigures& figures, const RunInput& input, const PlotOptions& options, const Scale& scale) {
    // The penalty is in the input's own unit, which is why it is converted both ways below. An
    // input without floors, or a run without a penalty, gives null.
    const std::optional<double> penalty = figures.HasFloors() ? FloorPenalty(input, options, scale) : std::nullopt;
    if (!penalty) return Json(nullptr);
    return Json{{"px", figures.Pixels(*penalty)}, {"m", Optional(figures.Metres(*penalty))}};
}

}  // namespace

std::string StatsJson(const std::vector<InputFigures>& inputs, const PlotOptions& options, const Scale& scale,
                      const std::vector<Zone>& zones) {
    // Serves files, zones, floors and column values alike, so their "figures" objects have the
    // same keys in the same order; a zone's only adds zone_hit at the end.
    const auto figuresJson = [&](const ErrorFigures& figures, bool zone) {
        Json values = Json::object();
        std::vector<Figure> every = EveryFigure(options);
        if (zone) every.push_back({FigureKind::ZoneHit});
        for (const FigureValue& v : Values(figures, every)) values[FigureName(v.figure)] = FigureJson(v, options.intervals);
        return values;
    };
    Json files = Json::array();
    for (const InputFigures& figures : inputs) {
        const RunInput& input = figures.Input();
        // One entry per input in input order. The later loops add to files[i] by the index of
        // inputs[i] and rely on this.
        files.push_back(Json{{"name", input.label},
                             {"kind", input.kind->json},
                             {"floor_penalty", PenaltyJson(figures, input, options, scale)},
                             {"figures", figuresJson(figures, false)}});
        if (zones.empty()) continue;
        Json list = Json::array();
        for (const ZoneFigures& zone : ZonesOf(figures, zones, options, scale))
            list.push_back(Json{{"name", zone.name}, {"figures", figuresJson(zone.figures, true)}});
        files.back()["zones"] = list;
    }
    // The option is part of the loop condition, so without --by floor the loop does not run and no
    // keys are added.
    for (std::size_t i = 0; i < inputs.size() && options.byFloor; ++i) {
        // An input without floors gets neither "floors" nor "floor_confusion", while its
        // neighbours may have both.
        if (!inputs[i].Input().floors) continue;
        Json list = Json::array(), confusion = Json::array();
        // The group's name is the floor number as text, and stoi makes it a JSON number; a name
        // that did not start with a number would throw.
        for (const ZoneFigures& floor : FloorGroupsOf(inputs[i], options, scale))
            list.push_back(Json{{"floor", std::stoi(floor.name)}, {"figures", figuresJson(floor.figures, false)}});
        for (const FloorCount& c : FloorConfusion(*inputs[i].Input().floors))
            confusion.push_back(Json{{"true", c.trueFloor}, {"estimated", c.estimatedFloor}, {"rows", c.rows}});
        files[i]["floors"] = list;
        files[i]["floor_confusion"] = confusion;
    }
    // Unlike the floors above, every input gets "by" and "groups" here, even if its list is empty.
    for (std::size_t i = 0; i < inputs.size() && !options.byColumn.empty(); ++i) {
        Json list = Json::array();
        for (const ZoneFigures& group : ColumnGroupsOf(inputs[i], options, scale))
            list.push_back(Json{{"value", group.name}, {"figures", figuresJson(group.figures, false)}});
        files[i]["by"] = options.byColumn;
        files[i]["groups"] = list;
    }
    // Each inner pair starts with a string, which is what makes the library build an object from
    // these braces and not an array.
    const Json document{{"percentile_method", MethodName(options.method)},
                        {"pixels_per_metre", scale.Has() ? Json(scale.PixelsPerMetre()) : Json(nullptr)},
                        {"files", files},
                        {"provenance", ProvenanceJson(options)}};
    // Names that are not UTF-8 keep their good bytes; each bad one becomes U+FFFD.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
