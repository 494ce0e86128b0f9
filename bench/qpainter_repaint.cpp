/*
 * Draws the plot's layers with QPainter in a fixed order, each over the ones before: map, samples,
 * first path, second path, numbers, then marks with their arcs. The rows are read up to an x of -1
 * or kMaxRows. An application object must exist before text is drawn, so StartQPainterApplication
 * comes first.
 */
#include "qpainter_repaint.h"

#include <cstdlib>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Angle of a point seen from the centre of the rectangle, in 1/16 degrees,
// counter-clockwise from three o'clock as QPainter counts.
int AngleOf(const QRectF& r, double x, double y) {
    // Dividing by the half axes turns the ellipse into a circle, and the minus turns y upwards. In
    // a 200 x 100 box the top right corner gives atan2(1, 1), 45 degrees, so 720.
    const double a = std::atan2(-(y - r.center().y()) / (r.height() / 2), (x - r.center().x()) / (r.width() / 2));
    return int(std::lround(a * 180.0 / M_PI * 16.0));
}

}  // namespace

void QPainterRepaint(QImage& target, const QImage& map, const QImage& mark, const PlotData& s) {
    QPainter p(&target);
    const QPen red(QColor(255, 0, 0), 1), magenta(QColor(255, 0, 255), 1), green(QColor(0, 128, 0), 3),
        blue(QColor(0, 0, 255), 1);
    if (s.m_bShowMap)
        p.drawImage(0, 0, map);
    else
        p.fillRect(0, 0, 521, 696, Qt::white);
    if (s.m_bShowSamples) {
        p.setPen(green);
        for (int i = 0; i < s.m_nSamples; ++i)
            p.drawLine(s.m_nSampleX[i] - 1, s.m_nSampleY[i] - 1, s.m_nSampleX[i], s.m_nSampleY[i]);
    }
    // Joins neighbouring rows, so three rows give two lines and one row gives none. At the last i,
    // xs[i + 1] reads the slot at kMaxRows, which must exist.
    auto path = [&](const int* xs, const int* ys) {
        for (int i = 0; i < PlotData::kMaxRows && xs[i] != -1 && xs[i + 1] != -1; ++i)
            p.drawLine(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    };
    if (s.m_bShowFirstPath) {
        p.setPen(magenta);
        path(s.m_nX1, s.m_nY1);
    }
    if (s.m_bShowSecondPath) {
        p.setPen(blue);
        path(s.m_nX2, s.m_nY2);
    }
    if (s.m_bShowNumbers) {
        QFont font("DejaVu Sans", 10, QFont::Bold);
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(Qt::black);
        p.setBackground(Qt::white);
        p.setBackgroundMode(Qt::OpaqueMode);
        // drawText takes the baseline: row 0 at (100, 50) prints "1" from x 93 on baseline 52.
        for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != -1; ++i)
            p.drawText(s.m_nX1[i] - 7, s.m_nY1[i] - 10 + 12, QString::number(i + 1));
        p.setBackgroundMode(Qt::TransparentMode);
    }
    if (s.m_bShowMarks) {
        p.setPen(red);
        bool clockwise = false;
        for (int i = 0; i < PlotData::kMaxRows && s.m_nX1[i] != -1; ++i) {
            const int x1 = s.m_nX1[i], y1 = s.m_nY1[i], x2 = s.m_nX2[i], y2 = s.m_nY2[i];
            p.drawImage(x2 - 3, y2 - 2, mark);
            clockwise = !clockwise;
            // The margin keeps the box at least 10 x 10 even for equal points, so AngleOf never
            // divides by zero.
            const QRectF r(std::min(x1, x2) - 5, std::min(y1, y2) - 5, std::abs(x1 - x2) + 10,
                           std::abs(y1 - y2) + 10);
            const int start = AngleOf(r, x2, y2), end = AngleOf(r, x1, y1);
            int span = end - start;
            // Positive spans run counter-clockwise. Row 0 is clockwise, then the direction
            // alternates: a span of 1440 (90 degrees) becomes 1440 - 5760 = -4320, the 270 degrees
            // the other way round.
            if (clockwise && span > 0) span -= 360 * 16;
            if (!clockwise && span < 0) span += 360 * 16;
            QPainterPath arc(QPointF(x2, y2));
            // arcTo first draws a straight line from the second point to the arc's start, and
            // takes degrees, hence the 16.0.
            arc.arcTo(r, start / 16.0, span / 16.0);
            p.drawPath(arc);
        }
    }
}

void StartQPainterApplication(int& argc, char** argv) {
    // Must be set before the application is constructed, which is when Qt reads it. Qt also keeps
    // the reference to argc, so argc and argv must outlive the static object.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(argc, argv);
}
