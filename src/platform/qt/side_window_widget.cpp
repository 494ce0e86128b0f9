#include <QApplication>
#include <algorithm>
#include <vector>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include "platform/qt/side_window_impl.h"
#include "platform/side_placement.h"

namespace {

// How long after coming into view without the keyboard an activation of the
// window is taken for the window system's doing, not the user's.
constexpr int kActivationSettleMs = 500;


// What the window system adds around a top-level widget: its frame.
QMargins FrameOf(const QWidget* widget) {
    const QRect outer = widget->frameGeometry(), inner = widget->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// Every side window there is, to keep them from covering each other.
std::vector<const SideWindowWidget*>& SideWindows() {
    static std::vector<const SideWindowWidget*> windows;
    return windows;
}

}  // namespace

SideWindowWidget::SideWindowWidget(const char* title) : QWidget(nullptr, Qt::Window) {
    setWindowTitle(QString::fromUtf8(title));
    setWindowModality(Qt::NonModal);
    SideWindows().push_back(this);
}

SideWindowWidget::~SideWindowWidget() {
    std::vector<const SideWindowWidget*>& windows = SideWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

std::vector<CRect> SideWindowWidget::OthersInView() const {
    std::vector<CRect> others;
    for (const SideWindowWidget* window : SideWindows())
        if (window != this && window->isVisible()) others.push_back(ToCRect(window->frameGeometry()));
    return others;
}

void SideWindowWidget::SetFrame(const CRect& frame, const QMargins& margins) {
    move(frame.left, frame.top);
    resize(frame.Width() - margins.left() - margins.right(), frame.Height() - margins.top() - margins.bottom());
}

QRect SideWindowWidget::AvailableArea() const {
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    return on ? on->availableGeometry() : QRect();
}

void SideWindowWidget::ShowBeside(const QWidget* near, bool takeKeyboard) {
    if (isVisible()) {
        raise();
        if (takeKeyboard) activateWindow();
        return;
    }
    m_near = const_cast<QWidget*>(near);
    if (near != nullptr && near->screen() != nullptr) setScreen(near->screen());
    const QRect area = AvailableArea();
    // Before its first showing the window system has not framed it: the main
    // window's frame is the best guess of what it will add.
    const QMargins frame = m_shownBefore || near == nullptr ? FrameOf(this) : FrameOf(near);
    if (layout() != nullptr) layout()->activate();
    // The size it had, or the one it asks for the first time; never smaller
    // than its content needs.
    const QSize client = (m_shownBefore ? size() : sizeHint()).expandedTo(NeededSize());
    const CRect main = near ? ToCRect(near->frameGeometry()) : CRect(area.left(), area.top(), area.left(), area.top());
    SetFrame(PlaceAmong(main, OthersInView(), client.width() + frame.left() + frame.right(),
                        client.height() + frame.top() + frame.bottom(), LeastHeight() + frame.top() + frame.bottom(),
                        ToCRect(area)),
             frame);
    setAttribute(Qt::WA_ShowWithoutActivating, !takeKeyboard);
    QWidget* const active = QApplication::activeWindow();
    m_keepActive = takeKeyboard || active == this ? nullptr : active;
    show();
    m_shownBefore = true;
    if (takeKeyboard) {
        activateWindow();
    } else if (m_keepActive) {
        QTimer::singleShot(kActivationSettleMs, this, [this] { m_keepActive = nullptr; });
    }
}

void SideWindowWidget::GrowToContent() {
    if (!isVisible()) return;
    // The layout takes its new minimum now (and may grow the window past
    // the screen's edge on its own), not when its request comes round.
    if (layout() != nullptr) layout()->activate();
    const QSize wanted = size().expandedTo(sizeHint()).expandedTo(NeededSize());
    const QMargins frame = FrameOf(this);
    SetFrame(KeepWithinAmong(ToCRect(QRect(frameGeometry().topLeft(), wanted.grownBy(frame))), OthersInView(),
                             LeastHeight() + frame.top() + frame.bottom(), ToCRect(AvailableArea())),
             frame);
}

void SideWindowWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    // The function keys are the main window's commands wherever they are
    // pressed (the parts of this window use none of them).
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12 && m_near != nullptr && m_near->isVisible()) {
        QCoreApplication::sendEvent(m_near, event);
        return;
    }
    QWidget::keyPressEvent(event);
}

void SideWindowWidget::setVisible(bool visible) {
    const bool handBack = !visible && isActiveWindow();
    if (!visible) m_keepActive = nullptr;
    QWidget::setVisible(visible);
    if (handBack && m_near != nullptr && m_near->isVisible()) m_near->activateWindow();
}

bool SideWindowWidget::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Where the window system activates every window that comes into
        // view, the one that had the keyboard gets it back.
        if (m_keepActive != nullptr && m_keepActive->isVisible()) m_keepActive->activateWindow();
        m_keepActive = nullptr;
    }
    return QWidget::event(event);
}
