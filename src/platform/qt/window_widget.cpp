// The toolkit widget behind a CWnd: it paints the window's pixels, lays out
// its scroll bars, and turns the toolkit's input into the window's messages.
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
