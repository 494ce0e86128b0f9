/*
 * Draws the errors of one input as coloured cells over the plan, and lists the cells of every
 * input as a table. Both get their cells from InputCells, so that the picture and the table agree
 * on side, least number of rows and figure. The picture is gathered layer by layer, each of which
 * can be hidden, and then handed to Charts() to be drawn in the place's format. The table computes
 * its figures anew from the rows of each cell.
 */
#include "app/plot/error_map_output.h"

#include "app/plot/plot_options.h"
#include "app/plot/run_figures.h"
#include "app/plot/run_texts.h"
#include "app/plot/charts_on_demand.h"
#include "chart/error_map_drawing.h"
#include "data/frame_point.h"
#include "data/number_text.h"
#include "render/error_colours.h"
#include "render/error_map_layer.h"

namespace {

// An input's errors in the unit the map shows: metres with a scale, else pixels.
std::vector<double> ShownErrors(const InputFigures& figures) {
    std::vector<double> errors;
    errors.reserve(figures.Input().errors.size());
    // One error a row, in the order of the rows, since the arrows look them up by row index.
    // Pixels step in where Metres gives no value.
    for (double e : figures.Input().errors) errors.push_back(figures.Metres(e).value_or(figures.Pixels(e)));
    return errors;
}

RowGroup ShownGroup(const InputFigures& figures) {
    const RunInput& input = figures.Input();
    return {ShownErrors(figures), input.floors};
}

const char* Unit(const Scale& scale) { return scale.Has() ? "m" : "px"; }

std::string LegendTitle(CellFigure figure) {
    switch (figure) {
    case CellFigure::Count: return "rows in a cell";
    case CellFigure::FloorHit: return "floor_hit of a cell";
    default: return std::string(DefinitionOf(figure).name) + " error of a cell";
    }
}

// The bar's 128 colours are taken at x / 127.0, so the first lies at exactly 0 and the last at
// exactly 1. The low end is fixed at "0"; only the top label depends on the cells.
MapLegend Legend(const ErrorMapCells& cells, const Scale& scale) {
    MapLegend legend;
    // The errors in colour's legend: 128 steps of the colour map.
    for (int x = 0; x < 128; ++x) legend.bar.push_back(ViridisRgb(ViridisStep(x / 127.0)));
    legend.low = "0";
    legend.high = ScaleTopLabel(cells, Unit(scale));
    legend.title = LegendTitle(cells.figure);
    return legend;
}

MapPoint Point(int x, int y) { return {double(x), double(y)}; }

}  // namespace

ErrorMapCells InputCells(const OutputSources& from, std::size_t input) {
    const WhereOptions& where = from.options.where;
    ErrorMapOptions options;
    options.cellSide = CellSidePixels(where, from.run.scale);
    options.minRows = where.minRows;
    options.figure = where.cellFigure;
    options.method = from.options.method;
    options.top = where.errorMax;
    return MapCells(from.run.inputs[input].rows, ShownGroup(from.figures[input]), options);
}

std::vector<unsigned char> ErrorMapFile(const OutputSources& from, const OutputPlace& place) {
    const WhereOptions& where = from.options.where;
    const RunInput& input = from.run.inputs[place.input];
    const ErrorMapCells cells = InputCells(from, place.input);
    ErrorMapPicture picture;
    picture.plan = PlanPixels(from.images);
    // Hiding the map paints the plan white and keeps its pixels, so the picture has the same size
    // and the cells still have a surface to be painted on.
    if (where.Hides("map")) std::fill(picture.plan.pixels.begin(), picture.plan.pixels.end(), 0xFFFFFFFFu);
    // The cells are painted into the plan's own pixels, so this must follow the whitening, which
    // would wipe them out.
    if (!where.Hides("cells")) PaintCellsOverPlan(picture.plan, cells);
    if (!where.Hides("dots"))
        for (const ResultRow& r : input.rows) picture.dots.push_back(Point(r.x1, r.y1));
    if (where.vectors && !where.Hides("vectors")) {
        // Coloured by their length, on the errors' scale whatever colours the cells.
        const std::vector<double> errors = ShownErrors(from.figures[place.input]);
        // The top is taken from the errors of all the input's rows, including those in cells with
        // too few rows to be shown.
        const double top = ScaleTop(errors, where.errorMax);
        for (std::size_t i = 0; i < input.rows.size(); ++i) {
            const ResultRow& r = input.rows[i];
            picture.arrows.push_back({Point(r.x1, r.y1), Point(r.x2, r.y2), ViridisRgb(ScaleStep(errors[i], top))});
        }
    }
    if (!where.Hides("zones"))
        for (const Zone& zone : from.run.places.zones) {
            MapZone outline{zone.name, {}};
            for (const auto& ring : zone.rings) {
                outline.rings.emplace_back();
                for (const ZoneCorner& c : ring) outline.rings.back().push_back(Point(c.x, c.y));
            }
            picture.zones.push_back(std::move(outline));
        }
    // The marks go on a row's second point, whereas the dots go on its first. `inWall` is read by
    // row index and needs an entry for each row.
    if (input.places.walls && !where.Hides("walls"))
        for (std::size_t i = 0; i < input.rows.size(); ++i)
            if (input.places.walls->inWall[i]) picture.wallMarks.push_back(Point(input.rows[i].x2, input.rows[i].y2));
    picture.legend = !where.Hides("legend");
    if (picture.legend) picture.legendContent = Legend(cells, from.run.scale);
    return Charts().drawErrorMap(picture, place.format);
}

std::string CellsCsv(const OutputSources& from) {
    const Scale& scale = from.run.scale;
    const bool several = from.figures.size() > 1;
    // Floor or penalised figures get columns as soon as one input has them, so that a single
    // header fits the lines of all inputs.
    const std::vector<Figure> figures =
        AskedFigures(from.options, true, AnyFloors(from.figures), AnyPenalised(from.figures));
    const std::optional<PlanFrame>& frame = from.run.frame;
    std::string csv = several ? "file,column,row,x_px,y_px" : "column,row,x_px,y_px";
    // With a frame the centre in its coordinates, under names of their own, so
    // that they are not taken for the metres from the plan's top left.
    if (scale.Has()) csv += frame ? ",x_frame_m,y_frame_m" : ",x_m,y_m";
    const bool intervals = from.options.intervals.has_value();
    csv += ",unit" + TableHeader(figures, intervals) + "\n";
    for (std::size_t i = 0; i < from.figures.size(); ++i) {
        const InputFigures& input = from.figures[i];
        const ErrorMapCells cells = InputCells(from, i);
        for (const ErrorCell& cell : cells.cells) {
            // The centre lies half a cell beyond the cell's left and top edges: column 3 with a
            // side of 20 gives (3 + 0.5) * 20 = 70 pixels.
            const double x = (double(cell.column) + 0.5) * cells.side, y = (double(cell.row) + 0.5) * cells.side;
            csv += (several ? CsvField(input.Input().label) + "," : "") + std::to_string(cell.column) + "," +
                   std::to_string(cell.row) + "," + ExactNumber(x) + "," + ExactNumber(y);
            if (frame) {
                // FramePointOf is given twice the centre, which keeps the half cell in whole
                // numbers: column 3 with a side of 20 gives 7 * 20 = 140, twice 70. The 64-bit
                // side makes the product 64 bits wide.
                const std::int64_t side = cells.side;
                const FramePoint centre = FramePointOf(*frame, from.run.planHeight, (2 * cell.column + 1) * side,
                                                       (2 * cell.row + 1) * side);
                // A coordinate without a value leaves its field empty but keeps its comma, so the
                // later columns stay in place.
                csv += "," + (centre.x ? ExactNumber(*centre.x) : "") + "," + (centre.y ? ExactNumber(*centre.y) : "");
            } else if (scale.Has()) {
                csv += "," + ExactNumber(scale.Metres(x)) + "," + ExactNumber(scale.Metres(y));
            }
            csv += TableCells(GroupFigures(input, cell.rows, from.options, scale), figures, scale, intervals) + "\n";
        }
    }
    return csv;
}
