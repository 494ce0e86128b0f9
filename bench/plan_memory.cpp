// Peak memory of the viewer window with a 25-million-pixel plan against the
// built-in plan: the largest state, then the view walked over the whole plan
// at 1:1, 1/2, 1/4 and 8x, every step painted. The goal: at most twice the
// plan's pixels at 4 bytes each above the built-in plan's peak.
//   plan_memory_bench              (runs both in fresh processes)
//   plan_memory_bench builtin|large
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench_states.h"
#include "frame/viewer_frame.h"
#include "support/qt/gui_session.h"
#include "support/qt/test_input.h"

namespace {

// VmHWM is the highest resident size this process has reached, in KiB. The 6 skips the label; atol
// skips the blanks and stops before the unit. Gives -1 if the line is not found.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

PixelImage LargePlan() {
    PixelImage plan;
    plan.width = plan.height = 5000;
    plan.pixels.assign(std::size_t(5000) * 5000, raster::MakePixel(255, 255, 255));
    for (int y = 0; y < 5000; y += 100)
        for (int x = 0; x < 5000; ++x) plan.pixels[std::size_t(y) * 5000 + std::size_t(x)] = raster::MakePixel(0, 0, 0);
    return plan;
}

// Covers the plan in rows from left to right, painting at each stop. Every new row starts again
// from Home, so the zoom notches are sent again and then one Page Down more than for the row
// before. The limits of 200 only bound the loops.
void Walk(CViewerFrame& frame) {
    const auto paint = [&frame] {
        frame.InvalidateRect(nullptr, TRUE);
        frame.UpdateWindow();
        testinput::ProcessEvents();
    };
    // Sent straight to the frame, not queued, so the scroll position can be compared right after
    // the call.
    const auto key = [&frame](UINT vk) {
        AfxMessage m;
        m.message = WM_KEYDOWN;
        m.nChar = vk;
        frame.SendMessage(m);
    };
    const auto wheel = [&frame](int notches, UINT flags) {
        AfxMessage m;
        m.message = WM_MOUSEWHEEL;
        m.nFlags = flags;
        m.nPos = notches * WHEEL_DELTA;
        frame.SendMessage(m);
    };
    for (const int zoom : {0, -1, -2, 7}) {
        key(VK_HOME);
        wheel(zoom, MK_CONTROL);
        for (int down = 0; down < 200; ++down) {
            for (int across = 0; across < 200; ++across) {
                paint();
                const CPoint before = frame.View().Scroll();
                key(VK_RIGHT);
                for (int i = 0; i < 7; ++i) key(VK_RIGHT);
                // Eight presses that leave x unchanged mean the right edge is reached. At 8x a row
                // ends after five paints at the latest, as the whole plan would take far more.
                if (frame.View().Scroll().x == before.x) break;
                if (zoom == 7 && across > 3) break;
            }
            const CPoint before = frame.View().Scroll();
            key(VK_HOME);
            wheel(zoom, MK_CONTROL);
            for (int i = 0; i <= down; ++i) key(VK_NEXT);
            // The scroll position still holds the old row's y here, so an equal y means the
            // bottom. The first row is exempt, so even a plan that fits the window gets a second
            // pass.
            if (frame.View().Scroll().y == before.y && down > 0) break;
            if (zoom == 7 && down > 3) break;
        }
    }
}

// Prints nothing but the peak, since Child reads the first number in the output. The peak is read
// last, after the walk. If the window never shows, nothing is printed and Child returns -1.
int Run(bool large, int argc, char** argv) {
    GuiSession session(argc, argv, true);
    ViewerStart start;
    if (large) start.map = LargePlan();
    CViewerFrame frame(std::move(start));
    FillLargestState(frame);
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.UpdateWindow();
    if (!testinput::WaitShown(&frame)) return 1;
    Walk(frame);
    std::printf("%ld\n", PeakKiB());
    return 0;
}

// A process's peak never falls, so measuring both plans in one process would carry the first peak
// into the second. The quotes keep a path with spaces in one piece.
long Child(const char* self, const char* mode) {
    std::string command = std::string("'") + self + "' " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    long kib = -1;
    if (std::fscanf(pipe, "%ld", &kib) != 1) kib = -1;
    pclose(pipe);
    return kib;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return Run(std::strcmp(argv[1], "large") == 0, argc, argv);
    char self[4096] = {};
    // Resolved here because in the shell that popen starts, /proc/self/exe would name the shell.
    // readlink adds no terminator; the zeroed buffer and the spare byte provide it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    const long builtIn = Child(self, "builtin");
    const long large = Child(self, "large");
    // 97656 KiB, so a difference of 195312 KiB prints as 2.00.
    const long plan = 5000L * 5000L * 4 / 1024;
    std::printf("peak with the built-in plan: %ld KiB\n", builtIn);
    std::printf("peak with a 5000 x 5000 plan: %ld KiB (%+ld KiB, %.2f x the plan's pixels at 4 bytes; goal <= 2)\n",
                large, large - builtIn, double(large - builtIn) / double(plan));
    return 0;
}
