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

namespace {

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
CRect ToCRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }


UINT KeyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// The virtual-key code of a key that types no character, or 0 for the others.
UINT VirtualKeyOf(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + UINT(key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        default: return 0;
    }
}

UINT ScrollCode(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
        case QAbstractSlider::SliderToMinimum: return SB_TOP;
        case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
        case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
        default: return SB_THUMBPOSITION;
    }
}

bool BarShown(const SCROLLINFO& info) { return std::int64_t(info.nMax) - info.nMin + 1 > std::int64_t(info.nPage); }

}  // namespace

// --- the widget -----------------------------------------------------------

QtWindowWidget::QtWindowWidget(CWnd* window) : m_window(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void QtWindowWidget::PaintArea(const QRect& area) {
    WindowImpl& impl = *m_window->Impl();
    const QRect clip = area.intersected(impl.pixels.rect());
    if (clip.isEmpty()) return;
    impl.paintClip = ToCRect(clip);
    impl.invalid = CRect();
    {
        // The window may give the area its background itself, or leave
        // alone what its paint covers.
        CPaintDC surface(m_window);
        AfxMessage erase;
        erase.message = WM_ERASEBKGND;
        erase.pDC = &surface;
        if (m_window->SendMessage(erase) == 0)
            surface.FillSolidRect(clip.x(), clip.y(), clip.width(), clip.height(),
                                  RGB(qRed(kWindowBackground), qGreen(kWindowBackground), qBlue(kWindowBackground)));
    }
    AfxMessage paint;
    paint.message = WM_PAINT;
    m_window->SendMessage(paint);
    impl.paintClip = CRect();
}

void QtWindowWidget::AdoptBackingStore() {
    WindowImpl& impl = *m_window->Impl();
    QBackingStore* store = backingStore();
    auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    const bool usable = image != nullptr && devicePixelRatio() == 1 && image->devicePixelRatio() == 1 &&
                        (image->format() == QImage::Format_RGB32 ||
                         image->format() == QImage::Format_ARGB32_Premultiplied) &&
                        image->width() >= impl.pixels.width() && image->height() >= impl.pixels.height();
    if (!usable) {
        if (impl.inStore) {  // the store changed under us: back to a buffer of our own
            impl.pixels = impl.pixels.copy();
            impl.inStore = false;
        }
        return;
    }
    uchar* bits = image->bits();
    if (impl.inStore && impl.pixels.constBits() == bits && impl.pixels.bytesPerLine() == image->bytesPerLine())
        return;
    // The window's own pixels, if any, go: the store holds what is shown.
    impl.pixels = QImage(bits, impl.pixels.width(), impl.pixels.height(), image->bytesPerLine(), QImage::Format_RGB32);
    impl.inStore = true;
}

void QtWindowWidget::paintEvent(QPaintEvent* event) {
    WindowImpl& impl = *m_window->Impl();
    const bool wasInStore = impl.inStore;
    AdoptBackingStore();
    // Newly in the store: what was drawn before is not there.
    if (impl.inStore && !wasInStore) impl.invalid = CRect(0, 0, impl.pixels.width(), impl.pixels.height());
    const QRect area = event->rect().united(ToQRect(impl.invalid));
    PaintArea(area);
    QPainter screen(this);
    if (!impl.inStore) {
        // One client pixel to one logical pixel: on a scaled screen each
        // becomes a crisp block.
        screen.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRect shown = event->rect().intersected(impl.pixels.rect());
        screen.drawImage(shown, impl.pixels, shown);
    }
    // Where both scroll bars meet, the corner between them.
    const QRect corner(impl.pixels.width(), impl.pixels.height(), width() - impl.pixels.width(),
                       height() - impl.pixels.height());
    if (!corner.isEmpty()) screen.fillRect(corner, palette().window());
}

void QtWindowWidget::resizeEvent(QResizeEvent*) { LayOut(); }

QScrollBar* QtWindowWidget::Bar(int nBar) {
    WindowImpl& impl = *m_window->Impl();
    QScrollBar*& bar = impl.bars[nBar == SB_VERT ? 1 : 0];
    if (bar == nullptr) {
        bar = new QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, this);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, nBar](int action) { SendScroll(nBar, action); });
    }
    return bar;
}

void QtWindowWidget::SendScroll(int nBar, int action) {
    AfxMessage message;
    message.message = nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    message.nChar = ScrollCode(action);
    message.nPos = Bar(nBar)->sliderPosition();
    m_window->SendMessage(message);
}

void QtWindowWidget::LayOut() {
    WindowImpl& impl = *m_window->Impl();
    const bool horizontal = BarShown(impl.scroll[SB_HORZ]);
    const bool vertical = BarShown(impl.scroll[SB_VERT]);
    const int across = vertical ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int down = horizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    const QSize client = QSize(width() - across, height() - down).expandedTo(QSize(1, 1));
    if (horizontal) Bar(SB_HORZ)->setGeometry(0, client.height(), client.width(), down);
    if (vertical) Bar(SB_VERT)->setGeometry(client.width(), 0, across, client.height());
    for (int nBar : {SB_HORZ, SB_VERT})
        if (impl.bars[nBar]) impl.bars[nBar]->setVisible(nBar == SB_HORZ ? horizontal : vertical);
    if (impl.pixels.size() == client) return;
    QImage grown(client, QImage::Format_RGB32);
    grown.fill(kWindowBackground);
    QPainter copy(&grown);
    copy.drawImage(0, 0, impl.pixels);
    copy.end();
    impl.pixels = grown;
    if (impl.inStore) {
        // The store is resized too: everything is painted again, into it.
        impl.inStore = false;
        impl.invalid = CRect(0, 0, client.width(), client.height());
        update();
    }
    impl.invalid = IntersectRects(impl.invalid, CRect(0, 0, client.width(), client.height()));
    AfxMessage size;
    size.message = WM_SIZE;
    size.point = CPoint(client.width(), client.height());
    m_window->SendMessage(size);
}

bool QtWindowWidget::event(QEvent* event) {
    // The pointer has rested: the window may answer with a tooltip.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        SendMouse(WM_MOUSEHOVER, KeyStateFlags(QApplication::mouseButtons(), QApplication::keyboardModifiers()), help->pos());
        return true;
    }
    return QWidget::event(event);
}

void QtWindowWidget::SendMouse(UINT messageId, UINT flags, QPointF local) {
    AfxMessage message;
    message.message = messageId;
    message.nFlags = flags;
    message.point = CPoint(int(std::floor(local.x())), int(std::floor(local.y())));
    m_window->SendMessage(message);
}

void QtWindowWidget::wheelEvent(QWheelEvent* event) {
    const QPoint turn = event->angleDelta();
    const UINT flags = KeyStateFlags(event->buttons(), event->modifiers());
    for (const auto& [messageId, delta] : {std::pair{WM_MOUSEWHEEL, turn.y()}, std::pair{WM_MOUSEHWHEEL, turn.x()}}) {
        if (delta == 0) continue;
        AfxMessage message;
        message.message = messageId;
        message.nFlags = flags;
        message.nPos = delta;
        message.point = CPoint(int(std::floor(event->position().x())), int(std::floor(event->position().y())));
        m_window->SendMessage(message);
    }
    event->accept();
}

void QtWindowWidget::keyPressEvent(QKeyEvent* event) {
    // A character typed with Alt held is a system character (a menu
    // accelerator), not a character for the window.
    if (event->modifiers() & Qt::AltModifier) return;
    // Keys that type no character come as key messages, and never as characters.
    if (const UINT key = VirtualKeyOf(event->key())) {
        AfxMessage message;
        message.message = WM_KEYDOWN;
        message.nChar = key;
        message.nRepCnt = 1;
        message.nFlags = event->isAutoRepeat() ? 0x40000000u : 0u;
        m_window->SendMessage(message);
        return;
    }
    for (const QChar c : event->text()) {
        AfxMessage message;
        message.message = WM_CHAR;
        message.nChar = c.unicode();
        message.nRepCnt = 1;
        message.nFlags = event->isAutoRepeat() ? 0x40000000u : 0u;
        m_window->SendMessage(message);
    }
}

void QtWindowWidget::mousePressEvent(QMouseEvent* event) {
    AfxMessage message;
    if (event->button() == Qt::LeftButton)
        message.message = WM_LBUTTONDOWN;
    else if (event->button() == Qt::MiddleButton)
        message.message = WM_MBUTTONDOWN;
    else if (event->button() == Qt::RightButton)
        message.message = WM_RBUTTONDOWN;
    else
        return;
    message.nFlags = KeyStateFlags(event->buttons(), event->modifiers());
    // The position as the window system gave it, where there is one: the
    // widget's own comes rounded to whole client pixels, and on a scaled
    // screen that would move the right half of a client pixel into the next.
    QPointF local = event->position();
    if (m_hasExactPress && std::abs(m_exactPress.x() - local.x()) <= 1 && std::abs(m_exactPress.y() - local.y()) <= 1)
        local = m_exactPress;
    m_hasExactPress = false;
    message.point = CPoint(int(std::floor(local.x())), int(std::floor(local.y())));
    m_window->SendMessage(message);
}

void QtWindowWidget::showEvent(QShowEvent*) {
    if (!m_watchingWindow && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        m_watchingWindow = true;
    }
}

bool QtWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        m_exactPress = static_cast<QMouseEvent*>(event)->position();
        m_hasExactPress = true;
    }
    return false;
}

bool QtWindowWidget::focusNextPrevChild(bool) {
    // No focus chain: Tab is a character for the window like any other.
    return false;
}

void QtWindowWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    m_window->DestroyWindow();
}

// --- CWnd -----------------------------------------------------------------

CWnd::CWnd() : m_impl(std::make_unique<WindowImpl>()) {}

CWnd::~CWnd() { delete m_impl->widget; }

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::SendMessage(const AfxMessage& message) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->message != 0; ++entry)
            if (entry->message == message.message) return entry->handler(this, message);
    }
    DefaultHandling(message);
    return 0;
}

void CWnd::DefaultHandling(const AfxMessage& message) {
    // The main window going away ends the message loop.
    if (message.message == WM_DESTROY && AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
        QCoreApplication::quit();
}

BOOL CWnd::CreateWindowFrame(LPCTSTR title, DWORD, const CRect& outer) {
    if (m_impl->widget != nullptr || QApplication::instance() == nullptr) return FALSE;
    auto* widget = new QtWindowWidget(this);
    widget->setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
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

void CWnd::UpdateWindow() {
    if (m_impl->widget == nullptr || !m_impl->widget->isVisible() || m_impl->invalid.IsRectEmpty()) return;
    m_impl->widget->repaint(ToQRect(m_impl->invalid));
}

void CWnd::InvalidateRect(const CRect* rect, BOOL) {
    if (m_impl->widget == nullptr) return;
    const CRect client(0, 0, m_impl->pixels.width(), m_impl->pixels.height());
    const CRect area = IntersectRects(rect ? *rect : client, client);
    if (area.IsRectEmpty()) return;
    m_impl->invalid = UnionRects(m_impl->invalid, area);
    m_impl->widget->update(ToQRect(area));
}

void CWnd::GetClientRect(CRect* rect) const {
    if (rect) *rect = CRect(0, 0, m_impl->pixels.width(), m_impl->pixels.height());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT elapse) {
    if (m_impl->widget == nullptr || nIDEvent == 0) return 0;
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
    timer->start(int(std::min<UINT>(elapse, 0x7FFFFFFF)));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    const auto found = m_impl->timers.find(nIDEvent);
    if (found == m_impl->timers.end()) return FALSE;
    delete found->second;
    m_impl->timers.erase(found);
    return TRUE;
}

int CWnd::SetScrollInfo(int nBar, const SCROLLINFO& info) {
    if (m_impl->widget == nullptr || (nBar != SB_HORZ && nBar != SB_VERT)) return 0;
    SCROLLINFO& kept = m_impl->scroll[nBar];
    kept = info;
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
        bar->setSingleStep(std::max(1, int(info.nPage / 10)));
        bar->setValue(kept.nPos);
    }
    if (bar->isVisibleTo(m_impl->widget) != BarShown(kept)) m_impl->widget->LayOut();
    return kept.nPos;
}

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

HDC WindowSurface(CWnd* window, bool paint) {
    if (window == nullptr || window->Impl()->widget == nullptr) return nullptr;
    WindowImpl& impl = *window->Impl();
    auto* dc = new DeviceContext;
    dc->target = raster::MakeTarget(reinterpret_cast<raster::Pixel*>(impl.pixels.bits()), impl.pixels.width(),
                                    impl.pixels.height(), int(impl.pixels.bytesPerLine() / 4));
    if (paint) {
        const CRect c = IntersectRects(impl.paintClip, CRect(0, 0, impl.pixels.width(), impl.pixels.height()));
        dc->target.clip = c.IsRectEmpty() ? raster::ClipRect{0, 0, 0, 0} : raster::ClipRect{c.left, c.top, c.right, c.bottom};
    }
    dc->ownClip = dc->target.clip;
    return dc;
}

}  // namespace

CPaintDC::CPaintDC(CWnd* window) { Attach(WindowSurface(window, true)); }

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* window) { Attach(WindowSurface(window, false)); }
