// The input that came with zoom and pan: keys that type no character, the
// wheel, the scroll bars, the window's size, the pointer at rest, and the
// timer of a flashing mark.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/error_stats.h"
#include "frame/viewer_frame.h"

namespace {

// Must differ from kIntervalTimer, because OnTimer receives both and tells them apart by id.
constexpr UINT_PTR kFlashTimer = 1;
constexpr int kFlashTicks = 8;      // on and off four times
constexpr UINT kFlashTickMs = 125;  // a second in all
constexpr int kWheelStep = 48;      // client pixels a notch scrolls
constexpr int kHoverReach = 4;      // client pixels around a point that rest on it

}  // namespace

// While the help is up a key closes it and does nothing else.
void CViewerFrame::OnKeyDown(UINT nChar, UINT, UINT) {
    if (m_helpShown) {
        ToggleHelp();
        return;
    }
    if (const ViewerKey* key = KeyFor(WM_KEYDOWN, nChar)) RunKey(*key);
}

int CViewerFrame::ArrowStep() const {
    CRect client;
    GetClientRect(&client);
    // An eighth of the shorter side, but at least 16 pixels: 800 by 600 gives 75, while 100 by 80
    // would give 10 and so gives 16.
    return std::max(16, std::min(client.Width(), client.Height()) / 8);
}

void CViewerFrame::PanLeft() { Pan(-ArrowStep(), 0); }
void CViewerFrame::PanRight() { Pan(ArrowStep(), 0); }
void CViewerFrame::PanUp() { Pan(0, -ArrowStep()); }
void CViewerFrame::PanDown() { Pan(0, ArrowStep()); }

void CViewerFrame::PageUp() {
    CRect client;
    GetClientRect(&client);
    // Seven eighths of the height, so that a strip of the old view stays in sight: 600 moves by
    // 525 and keeps 75. Multiplying first matters, as 7 / 8 alone is 0 in integers.
    Pan(0, -client.Height() * 7 / 8);
}

void CViewerFrame::PageDown() {
    CRect client;
    GetClientRect(&client);
    Pan(0, client.Height() * 7 / 8);
}

void CViewerFrame::ResetView() {
    m_view.Reset();
    ViewChanged();
}

// The right button alone only closes the help; held, it is part of a left click.
void CViewerFrame::OnRButtonDown(UINT, CPoint) {
    if (m_helpShown) ToggleHelp();
}

BOOL CViewerFrame::OnMouseWheel(UINT nFlags, short zDelta, CPoint point) {
    // A turn under the help is swallowed, so the plan does not move behind it.
    if (m_helpShown || zDelta == 0) return TRUE;
    // A notch is WHEEL_DELTA; finer wheels add up to at least one step.
    const int notches = zDelta / WHEEL_DELTA != 0 ? zDelta / WHEEL_DELTA : (zDelta > 0 ? 1 : -1);
    if (nFlags & MK_CONTROL) {
        bool changed = false;
        // StepZoom stands before the || so that it runs for each notch; the other way round, the
        // first change would end the zooming.
        for (int i = 0; i < std::abs(notches); ++i) changed = m_view.StepZoom(notches > 0, point) || changed;
        if (changed) ViewChanged();
    } else if (nFlags & MK_SHIFT) {
        Pan(-notches * kWheelStep, 0);
    } else {
        // A positive delta means the wheel turned away from the user, which moves the view up,
        // hence the minus; OnMouseHWheel has none, since positive there means right.
        Pan(0, -notches * kWheelStep);
    }
    return TRUE;
}

void CViewerFrame::OnMouseHWheel(UINT, short zDelta, CPoint) {
    if (m_helpShown || zDelta == 0) return;
    const int notches = zDelta / WHEEL_DELTA != 0 ? zDelta / WHEEL_DELTA : (zDelta > 0 ? 1 : -1);
    Pan(notches * kWheelStep, 0);
}

void CViewerFrame::OnHScroll(UINT, UINT nPos) {
    if (m_view.ScrollTo(int(nPos), m_view.Scroll().y)) ViewChanged();
}

void CViewerFrame::OnVScroll(UINT, UINT nPos) {
    if (m_view.ScrollTo(m_view.Scroll().x, int(nPos))) ViewChanged();
}

// SetClientSize may itself move the scroll position, so the old one is taken first and the window
// is redrawn only if it differs. During UpdateScrollBars only the size is noted, because that
// method finishes the layout and must not be entered again.
void CViewerFrame::OnSize(UINT, int cx, int cy) {
    const CPoint before = m_view.Scroll();
    m_view.SetClientSize(cx, cy);
    if (m_layingOut) return;
    UpdateScrollBars();
    if (m_view.Scroll().x != before.x || m_view.Scroll().y != before.y) InvalidateRect(nullptr, TRUE);
}

void CViewerFrame::Pan(int dx, int dy) {
    if (m_view.ScrollBy(dx, dy)) ViewChanged();
}

void CViewerFrame::CentreViewOn(int planX, int planY) {
    m_view.CentreOn(planX, planY);
    // Redraws without asking whether the view moved, unlike Pan, which does so only when ScrollBy
    // reports a change.
    ViewChanged();
}

void CViewerFrame::ViewChanged() {
    // The tooltip belongs to an area in client pixels, which covers something else once the view
    // has moved.
    HideToolTip();
    UpdateScrollBars();
    InvalidateRect(nullptr, TRUE);
}

// The built-in plan, or any plan that fitted the window when it opened, at
// 1:1 at the top left, is the classic window: no scroll bars, whatever its
// size. Every other view has them where the zoomed plan is larger than the
// client area.
bool CViewerFrame::ScrollBarsWanted() const { return !(m_view.IsClassic() && m_fitAtStart); }

// Sets both bars, measures the client area again and repeats until its size holds, at most three
// times. m_layingOut keeps the size messages this causes from starting another layout.
void CViewerFrame::UpdateScrollBars() {
    if (m_layingOut) return;
    m_layingOut = true;
    // Showing one bar narrows the client area, which may call for the other.
    for (int pass = 0; pass < 3; ++pass) {
        CRect before;
        GetClientRect(&before);
        m_view.SetClientSize(before.Width(), before.Height());
        const bool wanted = ScrollBarsWanted();
        // The fields are minimum, maximum, page and position. A page as large as the whole range
        // needs no bar: with a zoomed width of 1000 the range is 0 to 999, and an unwanted bar
        // gets page 1000, while a client width of 800 leaves 200 to scroll.
        SCROLLINFO horizontal{0, m_view.ZoomedWidth() - 1, UINT(wanted ? before.Width() : m_view.ZoomedWidth()),
                              m_view.Scroll().x};
        SCROLLINFO vertical{0, m_view.ZoomedHeight() - 1, UINT(wanted ? before.Height() : m_view.ZoomedHeight()),
                            m_view.Scroll().y};
        SetScrollInfo(SB_HORZ, horizontal);
        SetScrollInfo(SB_VERT, vertical);
        CRect after;
        GetClientRect(&after);
        if (after.Width() == before.Width() && after.Height() == before.Height()) break;
    }
    CRect client;
    GetClientRect(&client);
    // If the passes ran out before the size settled, the view still ends with the size the window
    // really has.
    m_view.SetClientSize(client.Width(), client.Height());
    m_layingOut = false;
}

void CViewerFrame::ToggleHelp() {
    m_helpShown = !m_helpShown;
    HideToolTip();
    InvalidateRect(nullptr, TRUE);
}

void CViewerFrame::ToggleErrorColours() {
    m_errorColours = !m_errorColours;
    InvalidateRect(nullptr, TRUE);
}

// Returns true when the click is used up here. The help comes first, so a click that closes it
// does not also pick a scale point.
bool CViewerFrame::TakesClick(CPoint point) {
    if (m_helpShown) {
        ToggleHelp();
        return true;
    }
    if (m_scalePick == ScalePick::First || m_scalePick == ScalePick::Second) {
        PickScalePoint(m_view.PlanPixelAt(point));
        return true;
    }
    return false;
}

void CViewerFrame::FlashRowMark(int row) {
    if (row < 0 || row >= kMaxRows || m_nX1[row] == kEnd) return;
    // The table ends at the first kEnd, so a row after one is not shown, whatever its own entry
    // holds: with kEnd at 5, row 7 is refused.
    for (int i = 0; i < row; ++i)
        if (m_nX1[i] == kEnd) return;
    if (m_flashRow >= 0) {
        // FlashRect follows m_flashRow, so the old ring is marked for repainting before the new
        // row is stored; otherwise it could stay on the plot.
        const CRect old = FlashRect();
        InvalidateRect(&old, TRUE);
    }
    m_flashRow = row;
    m_flashTicks = 0;
    const CRect ring = FlashRect();
    InvalidateRect(&ring, TRUE);
    SetTimer(kFlashTimer, kFlashTickMs);
}

void CViewerFrame::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kFlashTimer) {
        IntervalsTick();
        return;
    }
    if (m_flashRow < 0) return;
    // Taken before m_flashRow is cleared, because the last tick must still repaint the place where
    // the ring was.
    const CRect ring = FlashRect();
    if (++m_flashTicks >= kFlashTicks) {
        KillTimer(kFlashTimer);
        m_flashRow = -1;
    }
    InvalidateRect(&ring, TRUE);
}

// --- the pointer at rest ----------------------------------------------------

int CViewerFrame::RowAt(CPoint client, CRect& area) const {
    // Finds the row with a point nearest the pointer, or -1. `area` is written only on a hit, as
    // the rectangle within which that point counts as rested on.
    const std::vector<ResultRow> rows = ShownRows(*this);
    int best = -1;
    long long bestDistance = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const CPoint p : {CPoint(rows[i].x1, rows[i].y1), CPoint(rows[i].x2, rows[i].y2)}) {
            // A plan pixel covers a whole block when zoomed in, so the reach is added around the
            // block rather than around a single client pixel.
            const CRect pixel = m_view.ClientRectOf(CRect(p.x, p.y, p.x + 1, p.y + 1));
            const CRect reach(pixel.left - kHoverReach, pixel.top - kHoverReach, pixel.right + kHoverReach,
                              pixel.bottom + kHoverReach);
            if (client.x < reach.left || client.x >= reach.right || client.y < reach.top || client.y >= reach.bottom)
                continue;
            // Offsets from the block's middle are doubled to stay in integers: a block from 40 to
            // 44 and a pointer at 45 give 90 - 84 = 6, which stands for 3 pixels.
            const long long dx = 2LL * client.x - pixel.left - pixel.right, dy = 2LL * client.y - pixel.top - pixel.bottom;
            const long long distance = dx * dx + dy * dy;
            // Strictly less, so at equal distance the earlier row wins, and within a row its first
            // point.
            if (best < 0 || distance < bestDistance) {
                best = int(i);
                bestDistance = distance;
                area = reach;
            }
        }
    }
    return best;
}

// The row must be an index into the rows shown now, such as RowAt has just returned; it is not
// checked here.
std::string CViewerFrame::RowToolTip(int row) const {
    const std::vector<ResultRow> rows = ShownRows(*this);
    const ResultRow& r = rows[std::size_t(row)];
    char text[320];
    int n = std::snprintf(text, sizeof text, "Row %d\nfirst point (%d,%d), second point (%d,%d)\nerror %s px", row + 1,
                          r.x1, r.y1, r.x2, r.y2, RowErrorText(r.distance).c_str());
    if (const Scale scale = PlanScale(); scale.Has())
        n += std::snprintf(text + n, sizeof text - std::size_t(n), " = %s m", RowErrorText(scale.Metres(r.distance)).c_str());
    // A row without its own pair gets no floor line, unless floors were dropped, which the text
    // then says.
    if (m_floors && std::size_t(row) < m_floors->size()) {
        const FloorPair& f = (*m_floors)[std::size_t(row)];
        std::snprintf(text + n, sizeof text - std::size_t(n), "\nfloor %d, estimated %d", f.trueFloor, f.estimatedFloor);
    } else if (!m_floorsDropped.empty()) {
        std::snprintf(text + n, sizeof text - std::size_t(n), "\nno floors");
    }
    return text;
}

void CViewerFrame::OnMouseHover(UINT, CPoint point) {
    CRect area;
    // Points go before error map cells: CellAt is asked only when no row is near, and neither is
    // looked for while the help is up.
    const int row = m_helpShown ? -1 : RowAt(point, area);
    if (row >= 0) {
        ShowToolTip(point, RowToolTip(row).c_str(), area);
    } else if (const ErrorCell* cell = m_helpShown ? nullptr : CellAt(point, area)) {
        ShowToolTip(point, m_errorMapLayer.CellToolTip(*cell).c_str(), area);
    } else {
        HideToolTip();
    }
}

