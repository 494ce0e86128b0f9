/*
 * Converts between plan pixels and client pixels from an integer zoom and a scroll position. At
 * least one of m_in and m_out is 1 at any time, so a test of m_out alone tells which formula
 * applies. Changes of size, zoom or scroll end in Clamp, which keeps the scroll position within
 * the zoomed plan. PlanPixelAt and ClientRectOf are the two directions of the mapping, and the
 * other rectangle methods build on them.
 */
#include "render/plot_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using i64 = std::int64_t;

// Integer division drops the fraction towards zero, so a negative inexact quotient needs one less:
// -7 / 2 gives -3, the floor is -4.
i64 FloorDiv(i64 a, i64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
i64 CeilDiv(i64 a, i64 b) { return -FloorDiv(-a, b); }
int Fit(i64 v) { return int(std::clamp<i64>(v, -0x7FFFFFFF, 0x7FFFFFFF)); }

}  // namespace

void PlotView::SetPlanSize(int width, int height) {
    m_planWidth = std::max(1, width);
    m_planHeight = std::max(1, height);
    Clamp();
}

void PlotView::SetClientSize(int width, int height) {
    m_clientWidth = std::max(1, width);
    m_clientHeight = std::max(1, height);
    Clamp();
}

// At 1/4 a plan 10 pixels wide gives (10 - 1 - 2) / 4 + 1 = 2 client pixels, which show plan
// pixels 2 and 6.
int PlotView::Zoomed(int planSize) const {
    if (m_out == 1) return Fit(i64(planSize) * m_in);
    // Client pixel z shows plan pixel z n + n / 2.
    return std::max(0, int((planSize - 1 - m_out / 2) / m_out + 1));
}

int PlotView::MaxScrollX() const { return std::max(0, ZoomedWidth() - m_clientWidth); }
int PlotView::MaxScrollY() const { return std::max(0, ZoomedHeight() - m_clientHeight); }

// Where the plan is smaller than the client area the maximum is 0, which pins that axis to the
// plan's edge.
void PlotView::Clamp() {
    m_scrollX = std::clamp(m_scrollX, 0, MaxScrollX());
    m_scrollY = std::clamp(m_scrollY, 0, MaxScrollY());
}

bool PlotView::CanZoomOutFrom(int out) const {
    const i64 width = (m_planWidth + out - 1) / out, height = (m_planHeight + out - 1) / out;
    return width > m_clientWidth || height > m_clientHeight;
}

bool PlotView::StepZoom(bool in, CPoint around) {
    int newIn = m_in, newOut = m_out;
    if (in) {
        // A reduction is undone before any enlargement starts, so the steps run 1/4, 1/2, 1, 2, 3
        // and on to 16.
        if (m_out > 1)
            newOut = m_out / 2;
        else if (m_in < kMaxZoomIn)
            ++newIn;
        else
            return false;
    } else {
        if (m_in > 1)
            --newIn;
        else if (m_out < kMaxZoomOut && CanZoomOutFrom(m_out))
            newOut = m_out * 2;
        else
            return false;
    }
    // The plan point under the pointer, in plan pixels, stays under it.
    const double oldScale = double(m_in) / m_out, newScale = double(newIn) / newOut;
    // The half addresses the pixel's centre. From 1:1 to 2 x at client x 100, unscrolled, the plan
    // point is 100.5 and the new scroll 201 - 100.5 + 0.5 = 101; client pixel 100 then shows plan
    // pixel 201 / 2 = 100 again.
    const double planX = (around.x + 0.5 + m_scrollX) / oldScale;
    const double planY = (around.y + 0.5 + m_scrollY) / oldScale;
    m_in = newIn;
    m_out = newOut;
    m_scrollX = Fit(i64(std::floor(planX * newScale - (around.x + 0.5) + 0.5)));
    m_scrollY = Fit(i64(std::floor(planY * newScale - (around.y + 0.5) + 0.5)));
    // Near the plan's edges this may shift the point away from the pointer.
    Clamp();
    return true;
}

bool PlotView::ScrollBy(int dx, int dy) { return ScrollTo(Fit(i64(m_scrollX) + dx), Fit(i64(m_scrollY) + dy)); }

bool PlotView::ScrollTo(int x, int y) {
    const int oldX = m_scrollX, oldY = m_scrollY;
    m_scrollX = x;
    m_scrollY = y;
    Clamp();
    // Compared after clamping, so a push against a bound counts as no move.
    return m_scrollX != oldX || m_scrollY != oldY;
}

void PlotView::Reset() {
    m_in = m_out = 1;
    m_scrollX = m_scrollY = 0;
}

void PlotView::CentreOn(int planX, int planY) {
    // ClientRectOf already takes the scroll off, so it is added back below to get a position in
    // the zoomed plan.
    const CRect client = ClientRectOf(CRect(planX, planY, planX + 1, planY + 1));
    const i64 x = i64(m_scrollX) + (client.left + client.right) / 2 - m_clientWidth / 2;
    const i64 y = i64(m_scrollY) + (client.top + client.bottom) / 2 - m_clientHeight / 2;
    ScrollTo(Fit(x), Fit(y));
}

CPoint PlotView::PlanPixelAt(CPoint client) const {
    const i64 zx = i64(client.x) + m_scrollX, zy = i64(client.y) + m_scrollY;
    if (m_out > 1) return {Fit(zx * m_out + m_out / 2), Fit(zy * m_out + m_out / 2)};
    return {Fit(FloorDiv(zx, m_in)), Fit(FloorDiv(zy, m_in))};
}

CRect PlotView::ClientRectOf(const CRect& plan) const {
    if (plan.IsRectEmpty()) return CRect();
    if (m_out > 1) {
        // Client pixel z shows plan pixel z n + n / 2: those within [a, b).
        const auto first = [this](i64 a) { return CeilDiv(a - m_out / 2, m_out); };
        // The same rounding serves both edges, so adjoining plan blocks give adjoining client
        // blocks. At 1/4, unscrolled, plan columns 0 to 10 give client columns 0 to 2, right
        // exclusive.
        return CRect(Fit(first(plan.left) - m_scrollX), Fit(first(plan.top) - m_scrollY),
                     Fit(first(plan.right) - m_scrollX), Fit(first(plan.bottom) - m_scrollY));
    }
    return CRect(Fit(i64(plan.left) * m_in - m_scrollX), Fit(i64(plan.top) * m_in - m_scrollY),
                 Fit(i64(plan.right) * m_in - m_scrollX), Fit(i64(plan.bottom) * m_in - m_scrollY));
}

CRect PlotView::PlanRectShownBy(const CRect& client) const {
    if (client.IsRectEmpty()) return CRect();
    const CPoint first = PlanPixelAt(CPoint(client.left, client.top));
    // Right and bottom are exclusive, so the last pixel shown is looked up one before them.
    const CPoint last = PlanPixelAt(CPoint(client.right - 1, client.bottom - 1));
    return CRect(first.x, first.y, last.x + 1, last.y + 1);
}

void PlotView::StretchOf(const CRect& plan, CRect& client, CRect& source) const {
    client = ClientRectOf(plan);
    if (m_out == 1) {
        source = plan;
        return;
    }
    // Client pixel j of the block takes the source pixel under its centre,
    // z n + floor((j + 1/2) n) = (z + j) n + n / 2.
    const i64 zx = i64(client.left) + m_scrollX, zy = i64(client.top) + m_scrollY;
    // Whole n x n blocks, which may reach beyond `plan`: at 1/4, unscrolled, plan column 2 alone
    // gives client column 0 and source columns 0 to 4.
    source = CRect(Fit(zx * m_out), Fit(zy * m_out), Fit((zx + client.Width()) * m_out),
                   Fit((zy + client.Height()) * m_out));
}
