// The figures window's intervals, worked out on a thread of their own: the
// window shows its figures (and paints) at once, the intervals follow. A new
// start, a Cancel or the job's end stops the work still running.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "data/error_figures.h"
#include "frame/side_content.h"

class IntervalJob {
public:
    IntervalJob() = default;
    IntervalJob(const IntervalJob&) = delete;
    IntervalJob& operator=(const IntervalJob&) = delete;
    ~IntervalJob() { Cancel(); }

    // Works out the figures of `rows` with their intervals (sources.intervals
    // asked); the job before, if still running, is cancelled first. The
    // sources' walls must outlive the job.
    void Start(std::vector<ResultRow> rows, SideSources sources);
    // Stops the running job and waits for its thread; its result is dropped.
    void Cancel();
    // The figures with their intervals, once (nothing before the job is done).
    std::optional<ErrorFigures> TakeDone();
    // Whether a job was started and its result not yet taken.
    bool Pending() const { return m_pending; }

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::mutex m_mutex;
    std::optional<ErrorFigures> m_done;  // under m_mutex
    bool m_pending = false;
};
