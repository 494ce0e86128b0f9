/*
 * Splits an input's rows by true floor or by the value of a column and computes the figures of
 * each group, and counts the pairs of true and estimated floor. A group is a list of row indices
 * into the whole input, which GroupFigures takes together with that input.
 */
#include "app/plot/floor_groups.h"

#include "app/plot/run_texts.h"

std::vector<ZoneFigures> FloorGroupsOf(const InputFigures& input, const PlotOptions& options, const Scale& scale) {
    std::vector<ZoneFigures> groups;
    const RunInput& run = input.Input();
    if (!options.byFloor || !run.floors) return groups;
    const std::vector<FloorPair>& floors = *run.floors;
    for (int floor : TrueFloors(floors)) {
        std::vector<std::size_t> rows;
        // Stops at the end of the shorter list, so that each index kept is valid for both the
        // floors and the errors.
        for (std::size_t i = 0; i < floors.size() && i < run.errors.size(); ++i)
            if (floors[i].trueFloor == floor) rows.push_back(i);
        groups.push_back({std::to_string(floor), GroupFigures(input, rows, options, scale)});
    }
    return groups;
}

std::vector<ZoneFigures> ColumnGroupsOf(const InputFigures& input, const PlotOptions& options, const Scale& scale) {
    std::vector<ZoneFigures> groups;
    const RunInput& run = input.Input();
    if (!run.groups) return groups;
    // `of` gives for each row an index into `values`, which must be in range. With values A and B
    // and `of` 0, 1, 0, group A gets rows 0 and 2 and group B row 1.
    std::vector<std::vector<std::size_t>> rows(run.groups->values.size());
    for (std::size_t i = 0; i < run.groups->of.size(); ++i) rows[run.groups->of[i]].push_back(i);
    for (std::size_t g = 0; g < rows.size(); ++g)
        groups.push_back({run.groups->values[g], GroupFigures(input, rows[g], options, scale)});
    return groups;
}

std::string FloorConfusionCsv(const std::vector<InputFigures>& inputs) {
    const bool several = inputs.size() > 1;
    std::string csv = several ? "file,true_floor,estimated_floor,rows\n" : "true_floor,estimated_floor,rows\n";
    for (const InputFigures& input : inputs) {
        if (!input.Input().floors) continue;
        for (const FloorCount& c : FloorConfusion(*input.Input().floors))
            csv += (several ? CsvField(input.Input().label) + "," : "") + std::to_string(c.trueFloor) + "," +
                   std::to_string(c.estimatedFloor) + "," + std::to_string(c.rows) + "\n";
    }
    return csv;
}
