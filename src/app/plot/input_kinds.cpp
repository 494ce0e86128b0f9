/*
 * Decides whether a file is read as points in metres or as results in pixels, and reads it into a
 * RunInput. InputKindOf picks the first entry of kInputKinds that takes the name, and the entry's
 * reader fills in the errors and whatever else the options ask for. Results have their pixel rows
 * at once, so their reader returns an empty PlaceRows. Points return a function to be called when
 * the plan's height is known, which places the rows and prepares the plot.
 */
#include "app/plot/input_kinds.h"

#include <algorithm>
#include <memory>

#include "app/plot/option_values.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_inputs.h"
#include "app/plot/run_inputs.h"
#include "data/points_csv.h"

namespace {

// The state a plot is drawn from, its layers as asked.
std::unique_ptr<PlotData> PlotState(const PlotOptions& o) {
    auto state = std::make_unique<PlotData>();
    for (LayerMember layer : o.hidden) (*state).*layer = false;
    return state;
}

PlaceRows ReadResultsInput(const InputReading& reading, const std::string* floorsFile, RunInput& input) {
    input.state = PlotState(reading.options);
    ReadResults(*input.state, input.name, reading.warnings);
    input.rows = ShownRows(*input.state);
    for (const ResultRow& row : input.rows) input.errors.push_back(row.distance);
    // The floors are read after the rows because ReadFloors is given their number. Buildings are
    // collected only when the options ask for them.
    if (floorsFile) {
        std::vector<BuildingPair> buildings;
        input.floors = ReadFloors(*floorsFile, input.rows.size(), reading.warnings,
                                  reading.options.buildings ? &buildings : nullptr);
        if (reading.options.buildings) input.buildings = std::move(buildings);
    }
    return {};
}

// Copies from input.rows, so PlacePoints must have filled them first. Only the copy is cut to the
// table's size; input.rows stays whole.
void DrawPixelRows(const PlotOptions& o, RunInput& input, std::vector<std::string>& warnings) {
    auto table = std::make_unique<ResultTable>();
    const int n = int(std::min<std::size_t>(input.rows.size(), std::size_t(ResultTable::kMaxRows)));
    for (int i = 0; i < n; ++i) {
        const ResultRow& r = input.rows[std::size_t(i)];
        table->x1[std::size_t(i)] = r.x1;
        table->y1[std::size_t(i)] = r.y1;
        table->x2[std::size_t(i)] = r.x2;
        table->y2[std::size_t(i)] = r.y2;
    }
    input.state = PlotState(o);
    input.state->SetResultRows(*table, n);
    if (input.rows.size() > std::size_t(n))
        warnings.push_back("points file '" + input.name + "' has " + std::to_string(input.rows.size()) +
                           " rows; its plot shows the first " + std::to_string(n) +
                           ", as the viewer would (the figures use them all)");
}

void PlacePoints(const PointsTable& points, int planHeight, const Scale& scale, RunInput& input) {
    const PlanRows plan = Accepted(ToPlanRows(points, planHeight, input.name));
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PixelRow& p = plan.rows[i];
        // The row's distance comes from the error in metres and not from the two pixel points: at
        // 50 pixels per metre, 0.5 m gives 25. There must be an error for each row of the plan.
        input.rows.push_back({p.x1, p.y1, p.x2, p.y2, scale.Pixels(input.errors[i])});
    }
}

// The figures come from the metres as given; the plot and the rows from
// the pixels they fall in, whose cells are kept only where pixels are needed,
// and the error vectors only where the intervals or the groups need them.
PlaceRows ReadPointsInput(const InputReading& reading, const std::string*, RunInput& input) {
    const PlotOptions& o = reading.options;
    PointsReading points;
    // The frame must be set whenever pixels are needed, as it is dereferenced here. Otherwise the
    // reader gets a null pointer and no rows are placed later.
    points.frame = reading.pixelsNeeded ? &*reading.run.frame : nullptr;
    points.vectors = o.intervals.has_value() || o.byFloor || !o.byColumn.empty() || !o.where.zones.empty();
    points.buildings = o.buildings;
    points.groupColumn = o.byColumn;
    // The table is shared with the function returned below, which uses it after this call has
    // ended. The members moved out from here on are no longer in it, so PlacePoints takes the
    // errors from the input instead.
    auto table = std::make_shared<PointsTable>(Accepted(ReadPointsCsv(input.name, points)));
    input.errors = std::move(table->errors);
    input.vectorSums = table->vectorSums;
    if (points.vectors) input.vectors = std::move(table->vectors);
    if (table->hasFloors) input.floors = std::move(table->floors);
    if (points.buildings) input.buildings = std::move(table->buildings);
    if (!points.groupColumn.empty())
        input.groups = ColumnGroups{points.groupColumn, std::move(table->groupValues), std::move(table->groups)};
    // `reading` is captured by reference and must still exist when this function is called.
    // Placing comes before drawing, which copies the rows that placing makes.
    return [&reading, table](int planHeight, RunInput& placed) {
        if (reading.pixelsNeeded) PlacePoints(*table, planHeight, reading.run.scale, placed);
        if (reading.drawn) DrawPixelRows(reading.options, placed, reading.warnings);
    };
}

}  // namespace

// The order matters: the results entry takes every name, so it has to stay last, and an entry put
// after it would never be chosen.
const std::vector<InputKind> kInputKinds = {
    // With a frame, a name ending in .csv (in any case) is a points file in
    // metres, and so is every --points FILE.
    {"points file", "points", ErrorUnit::Metres, false, " (no floor_true and floor_est columns)",
     [](const PlotOptions& options, const std::string& name) {
         return !options.frame.empty() &&
                (EndsWith(name, ".csv") ||
                 std::find(options.points.begin(), options.points.end(), name) != options.points.end());
     },
     ReadPointsInput},
    {"results file", "results", ErrorUnit::Pixels, true, ": give --floors FILE",
     [](const PlotOptions&, const std::string&) { return true; }, ReadResultsInput},
};

// The search result is dereferenced without a test for the end, which relies on the last entry
// accepting any name.
const InputKind& InputKindOf(const PlotOptions& options, const std::string& name) {
    return *std::find_if(kInputKinds.begin(), kInputKinds.end(),
                         [&](const InputKind& kind) { return kind.takes(options, name); });
}
