// How the plan appears in the window: at which zoom, and which part of it.
// Client pixels show plan pixels: zoomed in k times, each plan pixel is a
// k x k block; zoomed out n times (1/2, 1/4), each client pixel shows the one
// plan pixel under its centre, of the n x n block it stands for. A click
// gives the plan pixel the clicked client pixel shows. The scroll position
// is in client pixels of the zoomed plan.
#pragma once

#include "platform/afx_types.h"

class PlotView {
public:
    static constexpr int kMaxZoomIn = 16;
    static constexpr int kMaxZoomOut = 4;

    // The plan's size and the client area's; the view stays at its zoom and
    // keeps its scroll position within the new bounds.
    void SetPlanSize(int width, int height);
    void SetClientSize(int width, int height);

    // 1:1 with the plan's top left corner at the client's: the classic view.
    bool IsClassic() const { return m_in == 1 && m_out == 1 && m_scrollX == 0 && m_scrollY == 0; }
    int ZoomIn() const { return m_in; }    // k for k x, else 1
    int ZoomOut() const { return m_out; }  // n for 1/n x, else 1
    CPoint Scroll() const { return {m_scrollX, m_scrollY}; }

    // The zoomed plan's size in client pixels.
    int ZoomedWidth() const { return Zoomed(m_planWidth); }
    int ZoomedHeight() const { return Zoomed(m_planHeight); }
    int MaxScrollX() const;
    int MaxScrollY() const;

    // One step in (`in`) or out, keeping the plan point under the client
    // point where it is. Out of 1 x only while the plan is larger than the
    // client area at the present zoom. False when there is no further step.
    bool StepZoom(bool in, CPoint around);
    // Moves the view by the given client pixels, within the bounds; false
    // when it did not move.
    bool ScrollBy(int dx, int dy);
    bool ScrollTo(int x, int y);
    // 1:1 at the top left.
    void Reset();
    // The plan pixel in the middle of the client area, as far as the bounds allow.
    void CentreOn(int planX, int planY);

    // The plan pixel the client pixel shows (it may lie beyond the plan's
    // right or bottom edge, where the plot goes on over white).
    CPoint PlanPixelAt(CPoint client) const;
    // The client rectangle of all client pixels that show plan pixels of `plan`.
    CRect ClientRectOf(const CRect& plan) const;
    // The plan pixels the client pixels of `client` show.
    CRect PlanRectShownBy(const CRect& client) const;
    // The client block that shows the plan block `plan` (see ClientRectOf),
    // with the source block to stretch onto it so that every client pixel
    // gets the plan pixel it shows.
    void StretchOf(const CRect& plan, CRect& client, CRect& source) const;

private:
    int Zoomed(int planSize) const;
    bool CanZoomOutFrom(int out) const;
    void Clamp();

    int m_planWidth = 1;
    int m_planHeight = 1;
    int m_clientWidth = 1;
    int m_clientHeight = 1;
    int m_in = 1;
    int m_out = 1;
    int m_scrollX = 0;
    int m_scrollY = 0;
};
