// F2 and F6: the figures window and the worst rows list beside the plot.
#include "data/path_parts.h"
#include "frame/viewer_frame.h"

// The figures window's intervals are looked for this often while they are worked out.
constexpr UINT_PTR kIntervalTimer = 2;
constexpr UINT kIntervalTickMs = 40;

// Names, floors and zones are copied, but the walls and the point errors, sums and vectors are
// pointers into the frame's own members. A bundle is therefore good only until those members
// change.
SideSources CViewerFrame::SideSourcesNow() const {
    SideSources sources;
    sources.name = NameOf(m_resultsPath.empty() ? m_startResults : m_resultsPath);
    sources.scale = PlanScale();
    sources.floors = m_floors;
    sources.floorsDropped = m_floorsDropped;
    sources.pointErrors = m_pointErrors ? &*m_pointErrors : nullptr;
    sources.pointVectorSums = m_pointErrors ? &m_pointVectors.sums : nullptr;
    // Per-row vectors are offered only when they were kept; with dx empty the pointer stays null
    // though the sums are still given.
    sources.pointVectors = m_pointErrors && !m_pointVectors.each.dx.empty() ? &m_pointVectors.each : nullptr;
    sources.looksLikePoints = !m_pointErrors && ResultsLookLikePoints();
    sources.zones = m_zones;
    sources.walls = m_walls ? &*m_walls : nullptr;
    sources.intervals = m_intervals;
    return sources;
}

void CViewerFrame::ConnectSideWindows() {
    // A row chosen in the list: the view goes to its mark, which flashes.
    m_worstRows.OnChoose([this](int row) {
        if (row < 0 || row >= kMaxRows) return;
        CentreViewOn(m_nX2[row], m_nY2[row]);
        FlashRowMark(row);
    });
    AddDataChangedListener([this] { RefreshSideWindows(); });
}

void CViewerFrame::ShowFigures() {
    if (m_figures.IsVisible()) {
        m_intervalJob.Cancel();
        m_figures.Hide();
        return;
    }
    // The window is filled before it is shown, first without intervals; StartIntervals then begins
    // the slow part, and IntervalsTick fills the window again.
    m_figures.Update(BuildFigures(*this, SideSourcesNow()));
    m_figures.Show(this);
    StartIntervals();
}

void CViewerFrame::StartIntervals() {
    if (!m_intervals) return;
    m_intervalJob.Start(ShownRows(*this), SideSourcesNow());
    if (m_intervalJob.Pending()) SetTimer(kIntervalTimer, kIntervalTickMs);
}

// Polls the job from the timer: an empty TakeDone means it is still working, so the timer runs on.
void CViewerFrame::IntervalsTick() {
    if (!m_intervalJob.Pending()) {
        // Cancelling elsewhere leaves the timer running, so a tick that finds no job pending stops
        // it here.
        KillTimer(kIntervalTimer);
        return;
    }
    std::optional<ErrorFigures> done = m_intervalJob.TakeDone();
    if (!done) return;
    KillTimer(kIntervalTimer);
    if (m_figures.IsVisible()) m_figures.Update(BuildFigures(*this, SideSourcesNow(), kFiguresChartStyle, &*done));
}

void CViewerFrame::FillWorstRows() {
    m_worstRows.Fill(WorstRows(*this, SideSourcesNow()));
}

void CViewerFrame::ShowWorstRows() {
    if (m_worstRows.IsVisible()) {
        m_worstRows.Hide();
        return;
    }
    FillWorstRows();
    m_worstRows.Show(this);
}

void CViewerFrame::RefreshSideWindows() {
    m_intervalJob.Cancel();  // of the rows before
    if (m_figures.IsVisible()) {
        m_figures.Update(BuildFigures(*this, SideSourcesNow()));
        // The figures just filled in have no intervals, so the job starts again with the new rows.
        StartIntervals();
    }
    if (m_worstRows.IsVisible()) FillWorstRows();
}
