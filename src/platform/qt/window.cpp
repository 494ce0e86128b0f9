#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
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

}  // namespace

// --- the widget -----------------------------------------------------------

CWindowWidget::CWindowWidget(CWnd* window) : m_window(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void CWindowWidget::PaintArea(const QRect& area) {
    WindowImpl& impl = *m_window->Impl();
    const QRect clip = area.intersected(impl.pixels.rect());
    if (clip.isEmpty()) return;
    {
        QPainter erase(&impl.pixels);
        erase.fillRect(clip, QColor::fromRgb(kWindowBackground));
    }
    impl.paintClip = ToCRect(clip);
    impl.invalid = CRect();
    AfxMessage paint;
    paint.message = WM_PAINT;
    m_window->SendMessage(paint);
    impl.paintClip = CRect();
}

void CWindowWidget::paintEvent(QPaintEvent* event) {
    WindowImpl& impl = *m_window->Impl();
    const QRect area = event->rect().united(ToQRect(impl.invalid));
    PaintArea(area);
    QPainter screen(this);
    // One client pixel to one logical pixel: on a scaled screen each becomes
    // a crisp block.
    screen.setRenderHint(QPainter::SmoothPixmapTransform, false);
    screen.drawImage(event->rect(), impl.pixels, event->rect());
}

void CWindowWidget::resizeEvent(QResizeEvent*) {
    WindowImpl& impl = *m_window->Impl();
    if (impl.pixels.size() == size()) return;
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.fill(kWindowBackground);
    QPainter copy(&grown);
    copy.drawImage(0, 0, impl.pixels);
    copy.end();
    impl.pixels = grown;
}

void CWindowWidget::keyPressEvent(QKeyEvent* event) {
    // A character typed with Alt held is a system character (a menu
    // accelerator), not a character for the window.
    if (event->modifiers() & Qt::AltModifier) return;
    for (const QChar c : event->text()) {
        AfxMessage message;
        message.message = WM_CHAR;
        message.nChar = c.unicode();
        message.nRepCnt = 1;
        message.nFlags = event->isAutoRepeat() ? 0x40000000u : 0u;
        m_window->SendMessage(message);
    }
}

void CWindowWidget::mousePressEvent(QMouseEvent* event) {
    AfxMessage message;
    if (event->button() == Qt::LeftButton)
        message.message = WM_LBUTTONDOWN;
    else if (event->button() == Qt::MiddleButton)
        message.message = WM_MBUTTONDOWN;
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

void CWindowWidget::showEvent(QShowEvent*) {
    if (!m_watchingWindow && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        m_watchingWindow = true;
    }
}

bool CWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        m_exactPress = static_cast<QMouseEvent*>(event)->position();
        m_hasExactPress = true;
    }
    return false;
}

bool CWindowWidget::focusNextPrevChild(bool) {
    // No focus chain: Tab is a character for the window like any other.
    return false;
}

void CWindowWidget::closeEvent(QCloseEvent* event) {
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

void CWnd::SendMessage(const AfxMessage& message) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->message != 0; ++entry) {
            if (entry->message == message.message) {
                entry->handler(this, message);
                return;
            }
        }
    }
    DefaultHandling(message);
}

void CWnd::DefaultHandling(const AfxMessage& message) {
    // The main window going away ends the message loop.
    if (message.message == WM_DESTROY && AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
        QCoreApplication::quit();
}

BOOL CWnd::CreateWindowFrame(LPCTSTR title, DWORD, const CRect& outer) {
    if (m_impl->widget != nullptr || QApplication::instance() == nullptr) return FALSE;
    auto* widget = new CWindowWidget(this);
    widget->setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
    const QSize client(std::max(1, outer.Width()), std::max(1, outer.Height() - CFrameWnd::kCaptionAllowance));
    m_impl->pixels = QImage(client, QImage::Format_RGB32);
    m_impl->pixels.fill(kWindowBackground);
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
    return dc;
}

}  // namespace

CPaintDC::CPaintDC(CWnd* window) { Attach(WindowSurface(window, true)); }

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* window) { Attach(WindowSurface(window, false)); }
