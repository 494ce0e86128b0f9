// The same repaint done the way an ordinary Qt program would: QPainter on a
// QImage. The comparison for our own surface.
#pragma once

#include "data/plot_data.h"

class QImage;

void QPainterRepaint(QImage& target, const QImage& map, const QImage& mark, const PlotData& state);

// QPainter's text needs the toolkit's application object; this starts one on
// the offscreen platform (unless another was chosen) and keeps it.
void StartQPainterApplication(int& argc, char** argv);
