// The viewer window with its side windows: F-keys pressed at it, files
// loaded, and a start with a scale and floors.
#pragma once

#include <string>
#include <vector>

#include "frame_fixture.h"
#include "support/qt/side_windows_view.h"

namespace frametest {

class SideWindowsTest : public FrameTest {
protected:
    void Load(const std::string& name, const std::string& content) {
        WriteFile(m_dir.File(name), content);
        m_dialogs.ChooseNext(m_dir.File(name));
        Deliver(Delivery::Message, UINT('l'), "l");
        testinput::ProcessEvents();
    }
    // The window started with `results`, a scale of 10 px per metre and
    // `floors`.
    void StartWithFloors(const std::string& results, std::vector<FloorPair> floors) {
        WriteFile(m_dir.File("run.txt"), results);
        ViewerStart start;
        start.results = m_dir.File("run.txt");
        start.frame = PlanFrame{0.1, 0, 0, "0.1", "0", "0", "", std::nullopt};
        start.floors = std::move(floors);
        Restart(std::move(start));
    }
    // Three rows (errors 50, 10 and 30 px), the second one floor off.
    void StartWithFloors() {
        StartWithFloors("0 0 30 40\n100 100 100 110\n200 200 230 200\n", {{2, 2}, {1, 2}, {3, 3}});
    }
};

}  // namespace frametest
