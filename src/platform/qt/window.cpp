// The classic window calls (CWnd, CFrameWnd, the window surfaces) on the
// toolkit widget of window_widget.cpp.
#include "platform/window.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/device_context.h"
#include "platform/gdi.h"
#include "platform/qt/window_impl.h"

// --- CWnd -----------------------------------------------------------------

CWnd::CWnd() : m_impl(std::make_unique<WindowImpl>()) {}

// The widget's timers and scroll bars are its children, so they go with it. A window that was
// never created has a null widget, and deleting that does nothing.
CWnd::~CWnd() { delete m_impl->widget; }

// The root of every chain of message maps: its one entry is the end mark, and its null base
// function stops the walk in SendMessage.
const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// Walks from the most derived class's map to its bases, and the first entry for the message wins,
// so a derived handler hides the base's. An unhandled message returns 0, which PaintArea relies
// on: 0 for WM_ERASEBKGND makes it fill the background itself.
LRESULT CWnd::SendMessage(const AfxMessage& message) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->message != 0; ++entry)
            if (entry->message == message.message) return entry->handler(this, message);
    }
    DefaultHandling(message);
    return 0;
}

// Reached through SendMessage only when no map has an entry for the message, so a main window with
// its own WM_DESTROY entry does not get the quit from there.
void CWnd::DefaultHandling(const AfxMessage& message) {
    // The main window going away ends the message loop.
    if (message.message == WM_DESTROY && AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
        QCoreApplication::quit();
}

BOOL CWnd::CreateWindowFrame(LPCTSTR title, DWORD, const CRect& outer) {
    // One widget for each window, and none before the application object exists. DestroyWindow
    // keeps the widget, so creating again after it fails too.
    if (m_impl->widget != nullptr || QApplication::instance() == nullptr) return FALSE;
    auto* widget = new QtWindowWidget(this);
    widget->setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
    // The caller gives the outer size, the toolkit wants the client's: the caption's allowance
    // comes off the height. At least 1 x 1, so that the image is never null.
    const QSize client(std::max(1, outer.Width()), std::max(1, outer.Height() - CFrameWnd::kCaptionAllowance));
    m_impl->pixels = QImage(client, QImage::Format_RGB32);
    // Not filled where it will make way for the backing store at the first
    // paint (which paints everything): its pages are then never touched.
    if (widget->devicePixelRatio() != 1) m_impl->pixels.fill(kWindowBackground);
    widget->resize(client);
    widget->move(outer.left, outer.top);
    m_impl->widget = widget;
    return TRUE;
}

// The show command is ignored: this only brings the window into view, and returns whether it was
// there already.
BOOL CWnd::ShowWindow(int) {
    if (m_impl->widget == nullptr) return FALSE;
    const BOOL wasVisible = m_impl->widget->isVisible() ? TRUE : FALSE;
    if (!wasVisible) {
        // A window coming into view is invalid all over.
        m_impl->invalid = CRect(0, 0, m_impl->pixels.width(), m_impl->pixels.height());
        m_impl->widget->show();
    }
    return wasVisible;
}

// Paints before it returns, where InvalidateRect only asks for a paint later. With nothing
// invalid, no WM_PAINT is sent.
void CWnd::UpdateWindow() {
    if (m_impl->widget == nullptr || !m_impl->widget->isVisible() || m_impl->invalid.IsRectEmpty()) return;
    m_impl->widget->repaint(ToQRect(m_impl->invalid));
}

void CWnd::InvalidateRect(const CRect* rect, BOOL) {
    if (m_impl->widget == nullptr) return;
    const CRect client(0, 0, m_impl->pixels.width(), m_impl->pixels.height());
    const CRect area = IntersectRects(rect ? *rect : client, client);
    if (area.IsRectEmpty()) return;
    // One rectangle holds all that waits, so two distant areas also repaint what lies between:
    // (0,0)-(10,10) and (90,90)-(100,100) become (0,0)-(100,100).
    m_impl->invalid = UnionRects(m_impl->invalid, area);
    m_impl->widget->update(ToQRect(area));
}

// Taken from the pixels, not the widget, so scroll bars are left out. Empty before the window is
// created.
void CWnd::GetClientRect(CRect* rect) const {
    if (rect) *rect = CRect(0, 0, m_impl->pixels.width(), m_impl->pixels.height());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT elapse) {
    if (m_impl->widget == nullptr || nIDEvent == 0) return 0;
    // An id in use keeps its timer, which starts over with the new interval; a new id gets a null
    // entry here, filled below.
    QTimer*& timer = m_impl->timers[nIDEvent];
    if (timer == nullptr) {
        timer = new QTimer(m_impl->widget);
        QObject::connect(timer, &QTimer::timeout, m_impl->widget, [this, nIDEvent] {
            AfxMessage message;
            message.message = WM_TIMER;
            message.nIDEvent = nIDEvent;
            SendMessage(message);
        });
    }
    // The toolkit takes a signed int, and a larger value would turn negative. The timer repeats
    // until KillTimer.
    timer->start(int(std::min<UINT>(elapse, 0x7FFFFFFF)));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    const auto found = m_impl->timers.find(nIDEvent);
    if (found == m_impl->timers.end()) return FALSE;
    delete found->second;
    // The entry must go with the timer, or the next SetTimer with this id would start a deleted
    // one.
    m_impl->timers.erase(found);
    return TRUE;
}

int CWnd::SetScrollInfo(int nBar, const SCROLLINFO& info) {
    if (m_impl->widget == nullptr || (nBar != SB_HORZ && nBar != SB_VERT)) return 0;
    SCROLLINFO& kept = m_impl->scroll[nBar];
    kept = info;
    // The last position that still shows a full page: 0 to 99 with a page of 10 gives 90. A page
    // of 0 would give 100 and is held to 99; a page of 200 gives nMin. In 64 bits the unsigned
    // page cannot make the difference wrap around.
    const int last = std::max(info.nMin, int(std::min<std::int64_t>(std::int64_t(info.nMax) - info.nPage + 1, info.nMax)));
    kept.nPos = std::clamp(info.nPos, info.nMin, last);
    // A bar that is not wanted and not made yet stays unmade: the classic
    // window never needs one, and making a toolkit scroll bar costs start-up
    // time and memory.
    if (m_impl->bars[nBar == SB_VERT ? 1 : 0] == nullptr && !BarShown(kept)) return kept.nPos;
    QScrollBar* bar = m_impl->widget->Bar(nBar);
    {
        const QSignalBlocker quiet(bar);
        bar->setRange(info.nMin, last);
        bar->setPageStep(int(std::min<UINT>(info.nPage, 0x7FFFFFFF)));
        // A tenth of a page, but at least 1: a page of 200 steps by 20, a page of 5 by 1.
        bar->setSingleStep(std::max(1, int(info.nPage / 10)));
        bar->setValue(kept.nPos);
    }
    // Asks whether the bar would show with its window, so the answer also holds while the window
    // is hidden. LayOut may send WM_SIZE, whose handler may call back into here; the new values
    // are already kept by then.
    if (bar->isVisibleTo(m_impl->widget) != BarShown(kept)) m_impl->widget->LayOut();
    return kept.nPos;
}

// As last set, with the position clamped. Moving the bar only sends a scroll message; the kept
// position changes when the window calls SetScrollInfo.
BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* info) const {
    if (info == nullptr || (nBar != SB_HORZ && nBar != SB_VERT)) return FALSE;
    *info = m_impl->scroll[nBar];
    return TRUE;
}

int CWnd::GetScrollPos(int nBar) const { return nBar == SB_HORZ || nBar == SB_VERT ? m_impl->scroll[nBar].nPos : 0; }

void CWnd::ShowToolTip(CPoint point, const char* text, const CRect& area) {
    if (m_impl->widget == nullptr) return;
    m_impl->toolTip = text ? text : "";
    QToolTip::showText(m_impl->widget->mapToGlobal(QPoint(point.x, point.y)), QString::fromLocal8Bit(text ? text : ""),
                       m_impl->widget, ToQRect(area));
}

void CWnd::HideToolTip() {
    m_impl->toolTip.clear();
    QToolTip::hideText();
}

CString CWnd::GetToolTipText() const {
    // The toolkit takes a moment to take a tooltip away; the one asked away is gone.
    return QToolTip::isVisible() ? CString(m_impl->toolTip) : CString();
}

// Only hides the widget and sends WM_DESTROY. The widget lives until the CWnd goes, as closeEvent
// calls this from inside the widget's own event handling.
BOOL CWnd::DestroyWindow() {
    if (m_impl->widget == nullptr) return FALSE;
    m_impl->widget->hide();
    AfxMessage destroy;
    destroy.message = WM_DESTROY;
    SendMessage(destroy);
    return TRUE;
}

CString CWnd::GetWindowText() const {
    return m_impl->widget ? CString(m_impl->widget->windowTitle().toLocal8Bit().toStdString()) : CString();
}

// --- the system ------------------------------------------------------------

int GetSystemMetrics(int nIndex) {
    if (nIndex != SM_CXVSCROLL && nIndex != SM_CYHSCROLL) return 0;
    // The style needs a full QApplication; without one a fixed width stands in.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
    if (uiAction != SPI_GETWORKAREA || pvParam == nullptr) return FALSE;
    QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (screen == nullptr) return FALSE;
    *static_cast<CRect*>(pvParam) = ToCRect(screen->availableGeometry());
    return TRUE;
}

// --- CFrameWnd ------------------------------------------------------------

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD) {
    if (pParentWnd != nullptr || lpszMenuName != nullptr) return FALSE;  // not supported
    return CreateWindowFrame(lpszWindowName, dwStyle, rect);
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
END_MESSAGE_MAP()

// --- the surfaces on a window ---------------------------------------------

namespace {

// The surface points straight into the window's pixels, so it must not outlive them: LayOut and
// AdoptBackingStore replace the image. Null when the window has no widget.
HDC WindowSurface(CWnd* window, bool paint) {
    if (window == nullptr || window->Impl()->widget == nullptr) return nullptr;
    WindowImpl& impl = *window->Impl();
    auto* dc = new DeviceContext;
    // The target counts its stride in pixels, the image in bytes, at 4 bytes a pixel.
    dc->target = raster::MakeTarget(reinterpret_cast<raster::Pixel*>(impl.pixels.bits()), impl.pixels.width(),
                                    impl.pixels.height(), int(impl.pixels.bytesPerLine() / 4));
    if (paint) {
        // PaintArea sets the clip for the length of a paint and empties it afterwards, so a paint
        // surface made at another time draws nothing.
        const CRect c = IntersectRects(impl.paintClip, CRect(0, 0, impl.pixels.width(), impl.pixels.height()));
        dc->target.clip = c.IsRectEmpty() ? raster::ClipRect{0, 0, 0, 0} : raster::ClipRect{c.left, c.top, c.right, c.bottom};
    }
    dc->ownClip = dc->target.clip;
    return dc;
}

}  // namespace

// Making one does not validate the window: PaintArea has already cleared the invalid area before
// it sends WM_PAINT.
CPaintDC::CPaintDC(CWnd* window) { Attach(WindowSurface(window, true)); }

CPaintDC::~CPaintDC() = default;

// Leaves the paint clip aside, so it can draw outside a paint. It marks nothing invalid and asks
// for no repaint.
CClientDC::CClientDC(CWnd* window) { Attach(WindowSurface(window, false)); }
