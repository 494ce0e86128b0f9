// Where a window that accompanies the main one goes on the screen: beside
// the main window, never off the screen's available area. Rectangles are
// whole windows, frames included, in screen pixels.
#pragma once

#include "platform/afx_types.h"

// A width x height window beside `main`: on its right where it fits, else on
// its left, else at the right edge of `area` (over the main window, as little
// as the area allows); its top level with the main window's top, moved up
// or down as far as it takes to stay in `area`. A window larger than `area`
// is cut to it.
CRect PlaceBeside(const CRect& main, int width, int height, const CRect& area);

// `window` moved, and cut where it is larger, until it lies within `area`.
CRect KeepWithin(const CRect& window, const CRect& area);
