// What a start-up benchmark program tells its driver on standard output once
// its first paint is on screen: the monotonic clock then (ns) and its peak
// resident memory so far (KiB). Then it ends at once.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

inline void ReportFirstPaintAndExit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("painted %lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                usage.ru_maxrss);
    std::fflush(stdout);
    _exit(0);
}
