// F2 and F6: the figures window and the worst rows list beside the plot.
#include "frame/viewer_frame.h"
#include "data/path_parts.h"

SideSources CViewerFrame::SideSourcesNow() const {
    SideSources sources;
    sources.name = NameOf(m_resultsPath.empty() ? m_startResults : m_resultsPath);
    if (MetresPerPixel() > 0) sources.pixelsPerMetre = 1.0 / MetresPerPixel();
    sources.floors = m_floors;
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
        m_figures.Hide();
        return;
    }
    const FiguresContent content = BuildFigures(*this, SideSourcesNow());
    m_figures.Update(content.heading, content.text, content.chart);
    m_figures.Show(this);
}

void CViewerFrame::FillWorstRows() {
    const RowTable table = WorstRows(*this, SideSourcesNow());
    m_worstRows.SetColumns(table.columns);
    m_worstRows.SetRows(table.rows);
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
    if (m_figures.IsVisible()) {
        const FiguresContent content = BuildFigures(*this, SideSourcesNow());
        m_figures.Update(content.heading, content.text, content.chart);
    }
    if (m_worstRows.IsVisible()) FillWorstRows();
}
