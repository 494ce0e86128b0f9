// Start-up benchmark: runs the viewer's start-up program and the bare Qt
// window in turns, each from process start to its first paint on screen, and
// compares the time and the peak resident memory.
//   startup_bench STARTUP-VIEWER STARTUP-BARE [RUNS]
// Uses the display it is given (DISPLAY, or QT_QPA_PLATFORM=offscreen).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Passing it on hands the child the display
// settings.
extern char** environ;

namespace {

struct Sample {
    double ms;
    long peakKiB;
};

// Nanoseconds on the monotonic clock, which processes on one machine share. The child's reported
// time must come from the same clock, since RunOnce subtracts the two.
long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts one program with its output on a pipe and waits for its end. `sample` is written only on
// success, which needs a report at the start of the output and exit code 0.
bool RunOnce(const char* program, Sample& sample) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = -1;
    const long long start = Now();
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never see the end of the
    // output.
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long painted = 0;
    long peak = 0;
    if (std::sscanf(text.c_str(), "painted %lld %ld", &painted, &peak) != 2 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return false;
    // Nanoseconds to milliseconds: a difference of 85,000,000 becomes 85.0.
    sample.ms = double(painted - start) / 1e6;
    sample.peakKiB = peak;
    return true;
}

// Takes a copy, so the caller's order stays. An even count gives the upper of the middle two: the
// 11th of 20. The list must not be empty.
template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s STARTUP-VIEWER STARTUP-BARE [RUNS]\n", argv[0]);
        return 2;
    }
    // Text that is no number counts as 0 and is raised to 1, so the medians have a value to work
    // on.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
    const char* programs[2] = {argv[1], argv[2]};
    const char* names[2] = {"viewer", "bare Qt window"};
    std::vector<double> ms[2];
    std::vector<long> peak[2];
    // One discarded run of each program, so the measured ones find its files already cached, and a
    // program that cannot report fails early.
    Sample warm{};
    for (const char* program : programs)
        if (!RunOnce(program, warm)) {
            std::fprintf(stderr, "%s did not report its first paint\n", program);
            return 1;
        }
    for (int i = 0; i < runs; ++i)
        for (int p = 0; p < 2; ++p) {
            Sample s{};
            // The order swaps each round: viewer then bare, next bare then viewer, so neither
            // gains from going first. The same index picks the result list.
            if (!RunOnce(programs[(i + p) % 2], s)) {
                std::fprintf(stderr, "%s did not report its first paint\n", programs[(i + p) % 2]);
                return 1;
            }
            ms[(i + p) % 2].push_back(s.ms);
            peak[(i + p) % 2].push_back(s.peakKiB);
        }
    std::printf("start to first paint, %d runs each, alternating (%s)\n", runs,
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "X11");
    std::printf("%-16s %10s %10s %10s %14s\n", "", "median ms", "min ms", "max ms", "peak RSS KiB");
    for (int p = 0; p < 2; ++p)
        std::printf("%-16s %10.1f %10.1f %10.1f %14ld\n", names[p], Median(ms[p]),
                    *std::min_element(ms[p].begin(), ms[p].end()), *std::max_element(ms[p].begin(), ms[p].end()),
                    Median(peak[p]));
    // Medians of 120 and 100 print as +20.0 %; a negative figure means the viewer needs less.
    std::printf("viewer / bare:   time %+.1f %%, peak memory %+.1f %%\n",
                100.0 * (Median(ms[0]) / Median(ms[1]) - 1.0),
                100.0 * (double(Median(peak[0])) / double(Median(peak[1])) - 1.0));
    return 0;
}
