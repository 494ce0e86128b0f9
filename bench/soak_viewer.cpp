// Soak: one viewer window on the offscreen platform, 10 000 whole repaints
// and, between them, 1 000 loads of the largest results file (1023 rows)
// and 1 000 of the largest samples file (1024 samples), all through the
// window's own key and paint paths. Memory must stay flat: the resident set
// is printed every 1 000 repaints, and the peak before and after.
//   soak_bench [REPAINTS [LOADS]]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>

#include "frame/viewer_frame.h"
#include "platform/dialog_seam.h"
#include "support/qt/gui_session.h"
#include "support/qt/test_input.h"

namespace {

// Answers every box with OK and every file dialog with the next queued path.
class SoakDialogs : public DialogSeam {
public:
    // Paths are used up in the order they were pushed, one for each file dialog; `load` below
    // pushes exactly one before each key press.
    std::deque<std::string> choices;
    int boxes = 0;
    int MessageBox(const std::string&, UINT) override {
        ++boxes;
        return IDOK;
    }
    bool ChooseFile(bool, DWORD, std::string& path) override {
        // With nothing queued the dialog answers false and leaves `path` as it was.
        if (choices.empty()) return false;
        path = choices.front();
        choices.pop_front();
        return true;
    }
};

// Finds the line that starts with the field's name and a colon, so that a longer name with the
// same beginning cannot match. atol skips the blanks before the number and stops at the unit after
// it. Gives -1 when no line matches or the file cannot be read.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

void WriteLargestFiles(const std::string& results, const std::string& samples) {
    // Both streams are closed when the function returns, so the files are complete on disk before
    // the first load.
    std::ofstream r(results), s(samples);
    for (int i = 0; i < PlotData::kMaxRows; ++i) {
        // Starts stay within x 20 to 499 and y 20 to 669, and each end lies at most 9 across and 7
        // down from its start. Row i = 1 is "57 73 65 79".
        const int x = 20 + (i * 37) % 480, y = 20 + (i * 53) % 650;
        r << x << ' ' << y << ' ' << x + 9 - i % 19 << ' ' << y + 7 - i % 15 << '\n';
    }
    for (int i = 0; i < PlotData::kMaxSamples; ++i) s << (i * 29) % 521 << ',' << (i * 31) % 696 << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const int repaints = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int loads = argc > 2 ? std::atoi(argv[2]) : 1000;
    GuiSession session(argc, argv, true);
    SoakDialogs dialogs;
    AfxSetDialogSeam(&dialogs);

    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/quivale-soak-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string results = std::string(folder) + "/largest.txt";
    const std::string samples = std::string(folder) + "/largest.samples";
    WriteLargestFiles(results, samples);

    CViewerFrame frame;
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.UpdateWindow();
    if (!testinput::WaitShown(&frame)) return 1;

    const auto press = [&frame](char key) {
        AfxMessage m;
        m.message = WM_CHAR;
        m.nChar = UINT(key);
        frame.SendMessage(m);
    };
    // The path has to be queued before the key is sent, because ChooseFile answers false on an
    // empty queue.
    const auto load = [&](const std::string& path) {
        dialogs.choices.push_back(path);
        press('l');
    };
    const auto repaint = [&frame] {
        frame.InvalidateRect(nullptr, TRUE);
        frame.UpdateWindow();
        testinput::ProcessEvents();
    };

    // Warm-up: everything allocated once.
    for (int i = 0; i < 10; ++i) {
        load(results);
        load(samples);
        repaint();
    }
    // The baseline is taken after the warm-up, so that one-time allocations do not count as
    // growth.
    const long hwmBefore = StatusKiB("VmHWM"), rssBefore = StatusKiB("VmRSS");
    std::printf("after warm-up: RSS %ld KiB, peak %ld KiB\n", rssBefore, hwmBefore);

    // With 10000 repaints and 1000 loads this is 10: repaints 10, 20, 30 and so on load first. The
    // max keeps the divisor of `%` from being 0 when there are more loads than repaints. Without
    // loads the step lies past the last repaint, so it is never reached.
    const int loadEvery = loads > 0 ? std::max(1, repaints / loads) : repaints + 1;
    int loaded = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= repaints; ++i) {
        // The division above rounds down, so the cap is needed: 10 repaints with 4 loads give a
        // step of 2, and without it repaint 10 would make a fifth load.
        if (i % loadEvery == 0 && loaded < loads) {
            load(results);
            load(samples);
            ++loaded;
        }
        repaint();
        if (i % 1000 == 0) std::printf("  %5d repaints, %4d loads each: RSS %ld KiB\n", i, loaded, StatusKiB("VmRSS"));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long hwmAfter = StatusKiB("VmHWM"), rssAfter = StatusKiB("VmRSS");
    std::printf("after %d repaints and %d loads of each file (%.1f s, %.2f ms a repaint with its share of loads):\n",
                repaints, loaded, seconds, 1000.0 * seconds / repaints);
    std::printf("  RSS %ld KiB (%+ld), peak %ld KiB (%+ld)\n", rssAfter, rssAfter - rssBefore, hwmAfter,
                hwmAfter - hwmBefore);
    std::printf("  state: %d samples, row 1023 end %d, %d boxes answered\n", frame.m_nSamples,
                frame.m_nX1[PlotData::kMaxRows], dialogs.boxes);

    // `dialogs` is a local of main, so the seam lets go of its address before main returns.
    AfxSetDialogSeam(nullptr);
    std::remove(results.c_str());
    std::remove(samples.c_str());
    // rmdir removes only an empty folder, hence the two files go first.
    rmdir(folder);
    return 0;
}
