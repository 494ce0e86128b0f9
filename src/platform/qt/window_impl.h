// Inside a window: the Qt widget that shows it and the pixels it is drawn on.
#pragma once

#include <QImage>
#include <QWidget>
#include <map>
#include <string>

#include "platform/window.h"

class QtWindowWidget;
class QScrollBar;
class QTimer;

struct WindowImpl {
    QtWindowWidget* widget = nullptr;  // owned; deleted with the window
    QImage pixels;                    // the client area, Format_RGB32
    // On a screen that is not scaled, `pixels` is drawn straight into the
    // toolkit's backing store once the window is painted: one buffer less.
    bool inStore = false;
    CRect paintClip;                  // during a paint: the area it may draw on
    CRect invalid;                    // waiting for the next paint
    SCROLLINFO scroll[2];             // SB_HORZ, SB_VERT as last set
    QScrollBar* bars[2] = {nullptr, nullptr};  // children of the widget, made when first needed
    std::map<UINT_PTR, QTimer*> timers;        // children of the widget
    std::string toolTip;                       // the text of the tooltip last shown, until hidden
};

class QtWindowWidget : public QWidget {
public:
    explicit QtWindowWidget(CWnd* window);

    // A fresh paint of `area` (window background first, then the paint
    // message), shown on screen.
    void PaintArea(const QRect& area);
    // Places the scroll bars that are shown and gives the client area the
    // rest; WM_SIZE when the client area changed.
    void LayOut();
    // The scroll bar of SB_HORZ or SB_VERT, made on first use.
    QScrollBar* Bar(int nBar);
    // During a paint: `pixels` as a view of the backing store where it can
    // be (not scaled, a 32-bit image at least the client area's size).
    void AdoptBackingStore();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    // Watches the native window for the exact positions of button presses.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SendScroll(int nBar, int action);
    void SendMouse(UINT message, UINT flags, QPointF local);

    CWnd* m_window;
    bool m_watchingWindow = false;
    QPointF m_exactPress;
    bool m_hasExactPress = false;
};

// The widget that shows `window`; null for no window or none made.
inline QWidget* WindowWidget(const CWnd* window) {
    return window && window->Impl() ? window->Impl()->widget : nullptr;
}

// The window background: the classic window colour.
constexpr QRgb kWindowBackground = 0xFFFFFFFF;

inline QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline CRect ToCRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

inline bool BarShown(const SCROLLINFO& info) { return std::int64_t(info.nMax) - info.nMin + 1 > std::int64_t(info.nPage); }

