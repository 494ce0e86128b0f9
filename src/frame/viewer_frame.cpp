#include "frame/viewer_frame.h"

#include <algorithm>
#include <cstdlib>


const char* const kViewerTitle = "QUIVALE Results Viewer v1.2";

namespace {

// The outer rectangle for a plan: its size as far as the screen's work area
// allows, at the top left, with scroll bars beyond and room for the bar of a
// side that is cut where the area has it; the built-in plan's window is the
// classic one wherever the screen holds it (on a screen scaled so that it
// does not, it fits the work area as a large plan does).
CRect OuterRectFor(int planWidth, int planHeight, bool builtIn) {
    if (builtIn) {
        planWidth = kPlotWidth;
        planHeight = kPlotHeight;
    }
    CRect work(0, 0, planWidth, planHeight + CFrameWnd::kCaptionAllowance);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int room = work.Height() - CFrameWnd::kCaptionAllowance;
    int width = std::min(planWidth, work.Width()), height = std::min(planHeight, room);
    if (height < planHeight) width = std::min(width + GetSystemMetrics(SM_CXVSCROLL), work.Width());
    if (width < planWidth) height = std::min(height + GetSystemMetrics(SM_CYHSCROLL), room);
    return CRect(0, 0, std::max(1, width), std::max(1, height) + CFrameWnd::kCaptionAllowance);
}

}  // namespace

// Messages reach a handler only through its entry here; declaring the method is not enough.
BEGIN_MESSAGE_MAP(CViewerFrame, CFrameWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_MBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEHWHEEL()
ON_WM_MOUSEHOVER()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

CViewerFrame::CViewerFrame() : CViewerFrame(ViewerStart()) {}

CViewerFrame::CViewerFrame(ViewerStart start) {
    if (const char* failure = MakeWindow(start)) {
        m_startFailure = failure;
        return;
    }
    SetInitialState();

    m_planFrame = std::move(start.frame);
    m_mapPath = std::move(start.mapPath);
    m_floors = std::move(start.floors);
    if (m_floors) m_floorsResults = start.results;
    m_floorsName = std::move(start.floorsName);
    m_errorMax = start.errorMax;
    m_intervals = start.intervals;
    m_zones = std::move(start.zones);
    m_walls = std::move(start.walls);
    m_startResults = std::move(start.results);
    m_startPoints = std::move(start.points);
    if (m_startPoints) m_pointsFrame = m_planFrame;
    m_startSamples = std::move(start.samples);
    CRect area;
    GetClientRect(&area);
    m_view.SetPlanSize(MapWidth(), MapHeight());
    m_view.SetClientSize(area.Width(), area.Height());
    m_fitAtStart = MapWidth() <= area.Width() && MapHeight() <= area.Height();
    UpdateScrollBars();
    ConnectSideWindows();
}

const char* CViewerFrame::MakeWindow(ViewerStart& start) {
    const bool builtIn = start.map.pixels.empty();
    if (!Create(nullptr, kViewerTitle, WS_OVERLAPPEDWINDOW, OuterRectFor(start.map.width, start.map.height, builtIn)))
        return "Failed to create window";
    CClientDC client(this);
    switch (LoadBuiltIn(&client)) {
        case LoadStep::NoMap:
        case LoadStep::NoMark: return "Failed to load map bitmap";
        case LoadStep::NoMapSurface:
        case LoadStep::NoMarkSurface: return "Failed to create compatible device context";
        case LoadStep::Done: break;
    }
    if (!builtIn && !UseMap(std::move(start.map))) return "Failed to create compatible device context";
    return nullptr;
}

CViewerFrame::~CViewerFrame() {
    m_strText.Empty();
    // The device contexts go before the bitmaps, because GDI does not delete a bitmap while it is
    // selected into one.
    m_dcMark.DeleteDC();
    m_dcMap.DeleteDC();
    m_bmpMark.DeleteObject();
    m_bmpMap.DeleteObject();
}

BOOL CViewerFrame::OnEraseBkgnd(CDC* pDC) {
    CRect area;
    if (pDC == nullptr || pDC->GetClipBox(&area) == NULLREGION) return TRUE;
    // At 1:1 the paint covers the plan's rectangle (with the map, or white
    // without it): only the rest needs the background, right of the plan
    // and below it. Other views are given it everywhere.
    const int right = m_view.IsClassic() ? MapWidth() : 0, bottom = m_view.IsClassic() ? MapHeight() : 0;
    const COLORREF white = RGB(255, 255, 255);
    // First the strip right of the plan at full height, then the part below it, without overlap. A
    // plan of 600 x 400 in an area of 800 x 500 gives x 600 to 800 over the full height, then x 0
    // to 600 for y 400 to 500. When both edges are 0, the first fill covers everything and the
    // second is skipped.
    const int from = std::max(area.left, right);
    if (area.right > from) pDC->FillSolidRect(from, area.top, area.right - from, area.Height(), white);
    const int to = std::min(area.right, right), below = std::max(area.top, bottom);
    if (to > area.left && area.bottom > below) pDC->FillSolidRect(area.left, below, to - area.left, area.bottom - below, white);
    return TRUE;
}

void CViewerFrame::OnPaint() {
    CPaintDC dc(this);
    PlotLook look;
    if (m_errorColours || m_errorMapShown) m_rowColours.Update(*this, PlanScale(), m_errorMax);
    if (m_errorColours) look.colours = &m_rowColours;
    PlotImages& images = PaintedImages();
    // Under the error map the plan is its cells' background: shown or white
    // as the map switch says, the composed picture is drawn either way.
    const bool showMap = m_bShowMap;
    m_bShowMap = showMap || &images != this;
    if (m_view.IsClassic())
        PaintPlot(dc, *this, images.m_dcMap, images.m_dcMark, MapWidth(), MapHeight(), look);
    else
        PaintViewed(dc, m_view, *this, images, m_canvas, look);
    m_bShowMap = showMap;
    PaintOverlays(dc);
}


void CViewerFrame::OnDestroy() {
    // std::exit does not run this object's destructor on the way out of the handler, so an open
    // file is closed here.
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    std::exit(0);
}

void CViewerFrame::RequestWholeRepaint() { InvalidateRect(nullptr, TRUE); }

void CViewerFrame::AddDataChangedListener(DataChangedListener listener) {
    m_dataListeners.push_back(std::move(listener));
}

// Calls the listeners at once, in the order they were added. A listener must not add another from
// within its call, as the growing vector would invalidate this loop.
void CViewerFrame::AfterDataChanged() {
    for (const DataChangedListener& listener : m_dataListeners) listener();
}
