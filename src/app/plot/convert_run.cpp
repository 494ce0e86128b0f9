/*
 * Converts a points file into a results file in the pixels of a plan and, when asked, a floors
 * file. The frame is read first because it may name the plan's image, whose height is then needed
 * to place the points. Both texts are complete before WriteOutputs is called, so an error in
 * reading or converting stops the run before anything is written.
 */
#include <string>

#include "app/plot/output_checks.h"
#include "app/plot/plot_error.h"
#include "app/plot/plot_outputs.h"
#include "app/plot/plot_run.h"
#include "data/file_reading.h"
#include "data/points_csv.h"
#include "image/plan_image.h"
#include "render/plot_painter.h"

namespace {

// The height of the plan the rows are placed on: its image's, or the
// built-in plan's.
int PlanHeight(const std::string& map) {
    if (map.empty()) return kPlotHeight;
    PixelImage image;
    std::string error;
    if (!ReadPlanImage(map, image, error)) throw FileError("cannot read map", map, error);
    return image.height;
}

// The two sources exclude each other: --map together with a frame that has an image is an error,
// even if both name the same file.
std::string PlanOf(const ConvertOptions& c, const PlanFrame& frame) {
    if (frame.image.empty()) return c.map;
    if (!c.map.empty())
        throw UsageError("--map '" + c.map + "' and the image of plan frame '" + c.frame +
                         "' both name the plan; give one");
    return frame.image;
}

}  // namespace

// What the run has to say is kept in `report` as it goes: the warnings
// stay there when it stops.
void RunConvertInto(const ConvertOptions& c, PlotReport& report) {
    CheckConvertOutputs(c);
    const PlanFrame frame = Accepted(ReadPlanFrame(c.frame));
    const std::string map = PlanOf(c, frame);
    // This check has to wait until the frame is read, since only the frame tells which image it
    // uses.
    CheckNotInput({{"the results", c.output}, {"the floors", c.floorsOut}}, frame.image);
    const int height = PlanHeight(map);
    PointsReading reading;
    reading.frame = &frame;
    const PointsTable points = Accepted(ReadPointsCsv(c.points, reading));
    if (!c.floorsOut.empty() && !points.hasFloors)
        throw FileError("points file", c.points, "no floor_true and floor_est columns for --floors-out");
    const PlanRows plan = Accepted(ToPlanRows(points, height, c.points));
    // Too many rows for the viewer is a warning and no error: every row still goes into the
    // results.
    if (plan.beyondViewer)
        report.warnings.push_back("points file '" + c.points + "' has " + std::to_string(plan.rows.size()) +
                                  " rows; the viewer shows only the first " +
                                  std::to_string(ResultTable::kMaxRows));
    const std::string results = ResultsText(plan.rows);
    std::vector<OutputFile> files{{c.output, {results.begin(), results.end()}}};
    if (!c.floorsOut.empty()) {
        const std::string floors = FloorsText(points.floors);
        files.push_back({c.floorsOut, {floors.begin(), floors.end()}});
    }
    WriteOutputs(std::move(files), c.sync ? SyncToDisk::Yes : SyncToDisk::No);
}

PlotReport RunConvert(const ConvertOptions& c) {
    PlotReport report;
    RunConvertInto(c, report);
    return report;
}
