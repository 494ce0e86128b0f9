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

CRect SideWindowWidget::Place(CRect main, int width, int height, const CRect& area) const {
    // A side window in view that adjoins the main window and would be in the
    // way counts as part of it: the new one goes beside both.
    CRect placed = PlaceBeside(main, width, height, area);
    for (std::size_t tries = 0; tries < SideWindows().size(); ++tries) {
        const CRect touching(main.left - 1, main.top - 1, main.right + 1, main.bottom + 1);
        const auto inTheWay = std::find_if(SideWindows().begin(), SideWindows().end(), [&](const SideWindowWidget* w) {
            const CRect other = ToCRect(w->frameGeometry());
            return w != this && w->isVisible() && !IntersectRects(other, placed).IsRectEmpty() &&
                   !IntersectRects(other, touching).IsRectEmpty();
        });
        if (inTheWay == SideWindows().end()) break;
        main = UnionRects(main, ToCRect((*inTheWay)->frameGeometry()));
        placed = PlaceBeside(main, width, height, area);
    }
    return placed;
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
    const QSize client = (m_shownBefore ? size() : sizeHint()).expandedTo(minimumSizeHint());
    const CRect main = near ? ToCRect(near->frameGeometry()) : CRect(area.left(), area.top(), area.left(), area.top());
    const CRect placed = Place(main, client.width() + frame.left() + frame.right(),
                               client.height() + frame.top() + frame.bottom(), ToCRect(area));
    move(placed.left, placed.top);
    resize(placed.Width() - frame.left() - frame.right(), placed.Height() - frame.top() - frame.bottom());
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
    const QSize wanted = size().expandedTo(sizeHint()).expandedTo(minimumSizeHint());
    const QMargins frame = FrameOf(this);
    const CRect kept =
        KeepWithin(ToCRect(QRect(frameGeometry().topLeft(), wanted.grownBy(frame))), ToCRect(AvailableArea()));
    move(kept.left, kept.top);
    resize(kept.Width() - frame.left() - frame.right(), kept.Height() - frame.top() - frame.bottom());
}

void SideWindowWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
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
