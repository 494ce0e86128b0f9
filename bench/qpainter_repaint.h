// The same repaint done the way an ordinary Qt program would: QPainter on a
// QImage. The comparison for our own surface.
#pragma once

#include "data/viewer_state.h"

class QImage;

void QPainterRepaint(QImage& target, const QImage& map, const QImage& mark, const CViewerState& state);
