/*
 * Runs FiguresOf on a worker thread that leaves its result in m_done under the mutex for TakeDone
 * to fetch, while Cancel raises the flag the request points at and joins the thread.
 */
#include "frame/interval_job.h"

void IntervalJob::Start(std::vector<ResultRow> rows, SideSources sources) {
    Cancel();
    std::optional<IntervalRequest> request = IntervalsOf(rows, sources);
    if (!request) return;
    request->options.cancel = &m_cancel;
    // Lowered only now that Cancel has joined the old thread, which might otherwise miss its stop.
    m_cancel = false;
    m_pending = true;
    m_thread = std::thread([this, rows = std::move(rows), sources = std::move(sources), request = *request] {
        ErrorFigures figures = FiguresOf(rows, sources, &request);
        if (m_cancel) return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done.emplace(std::move(figures));
    });
}

void IntervalJob::Cancel() {
    m_cancel = true;
    // Joined before the lock is taken: the thread needs m_mutex to store its result.
    if (m_thread.joinable()) m_thread.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_done.reset();
    m_pending = false;
}

std::optional<ErrorFigures> IntervalJob::TakeDone() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_done) return std::nullopt;
    std::optional<ErrorFigures> done = std::move(m_done);
    // A moved-from optional still holds a value, so it is emptied by hand.
    m_done.reset();
    m_pending = false;
    if (m_thread.joinable()) m_thread.join();  // it has finished: only its end is left
    return done;
}
