// The baseline for the start-up benchmark: a bare Qt window of the viewer's
// client size at the same place, painted white, reporting the moment its
// first paint is on screen the same way the viewer's does.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "startup_report.h"

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        if (!m_reported) {
            m_reported = true;
            QTimer::singleShot(0, ReportFirstPaintAndExit);
        }
    }

private:
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle("Bare window");
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(521, 696);
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
