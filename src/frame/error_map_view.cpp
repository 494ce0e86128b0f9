// F7: the error map as a layer under the plot, with a tooltip over each
// cell; the classic layers are drawn over it as ever.
#include <algorithm>
#include <climits>

#include "frame/viewer_frame.h"

void CViewerFrame::ToggleErrorMap() {
    m_errorMapShown = !m_errorMapShown;
    InvalidateRect(nullptr, TRUE);
}

PlotImages& CViewerFrame::PaintedImages() {
    if (!m_errorMapShown) return *this;
    const ErrorMapLayer::Sources sources{*this, *this, PlanScale(), m_errorMax, &m_floors};
    return m_errorMapLayer.Update(sources) ? m_errorMapLayer.Images() : *this;
}

const ErrorCell* CViewerFrame::CellAt(CPoint client, CRect& area) const {
    if (!m_errorMapShown) return nullptr;
    const CPoint plan = m_view.PlanPixelAt(client);
    const ErrorCell* cell = m_errorMapLayer.CellAt(plan.x, plan.y);
    if (cell == nullptr) return nullptr;
    const std::int64_t side = m_errorMapLayer.Cells().side;
    const auto edge = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2)); };
    area = m_view.ClientRectOf(CRect(edge(cell->column * side), edge(cell->row * side), edge((cell->column + 1) * side),
                                     edge((cell->row + 1) * side)));
    return cell;
}
