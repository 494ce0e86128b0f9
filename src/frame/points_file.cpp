// A points file in the viewer, read as quivale-plot reads it: its rows
// placed in the plan's pixels by the frame (the first 1023 shown), its
// figures from all its errors in metres, its floors from its columns.
#include <algorithm>
#include <memory>

#include "data/input_result.h"
#include "data/points_csv.h"
#include "frame/viewer_frame.h"
#include "platform/message_box.h"

void CViewerFrame::ShowPointRows(const std::vector<PixelRow>& rows) {
    auto table = std::make_unique<ResultTable>();
    const int n = int(std::min<std::size_t>(rows.size(), std::size_t(ResultTable::kMaxRows)));
    for (int i = 0; i < n; ++i) {
        const PixelRow& r = rows[std::size_t(i)];
        const std::size_t at = std::size_t(i);
        table->x1[at] = r.x1;
        table->y1[at] = r.y1;
        table->x2[at] = r.x2;
        table->y2[at] = r.y2;
    }
    SetResultRows(*table, n);
    RequestWholeRepaint();
}

bool CViewerFrame::ReadPointsAgain() {
    const std::string path = m_resultsPath;
    PointsReading reading;
    reading.frame = &*m_pointsFrame;
    reading.vectors = m_intervals.has_value();
    InputResult<PointsTable> read = ReadPointsCsv(path, reading);
    const InputResult<PlanRows> plan =
        read ? ToPlanRows(read.Value(), MapHeight(), path) : InputResult<PlanRows>(read.Problem());
    if (!plan) {
        AfxMessageBox(plan.Problem().Message().c_str());  // the rows stay as they were
        return false;
    }
    PointsTable& table = read.Value();
    const std::optional<std::vector<FloorPair>> floors =
        table.hasFloors ? std::optional<std::vector<FloorPair>>(table.floors) : std::nullopt;
    if (const std::string refused = NonFiniteRows({}, &table.errors, floors, path, PlanScale()); !refused.empty()) {
        AfxMessageBox(refused.c_str());  // the rows stay as they were
        return false;
    }
    ShowPointRows(plan.Value().rows);
    if (table.hasFloors) m_floors = std::move(table.floors);
    NoteResultsRead(path, std::move(table.errors), PointVectors{table.vectorSums, std::move(table.vectors)});
    return true;
}
