// Inside a window: the Qt widget that shows it and the pixels it is drawn on.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/window.h"

class CWindowWidget;

struct WindowImpl {
    CWindowWidget* widget = nullptr;  // owned; deleted with the window
    QImage pixels;                    // the client area, Format_RGB32
    CRect paintClip;                  // during a paint: the area it may draw on
    CRect invalid;                    // waiting for the next paint
};

class CWindowWidget : public QWidget {
public:
    explicit CWindowWidget(CWnd* window);

    // A fresh paint of `area` (window background first, then the paint
    // message), shown on screen.
    void PaintArea(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    // Watches the native window for the exact positions of button presses.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWnd* m_window;
    bool m_watchingWindow = false;
    QPointF m_exactPress;
    bool m_hasExactPress = false;
};

// The window background: the classic window colour.
constexpr QRgb kWindowBackground = 0xFFFFFFFF;
