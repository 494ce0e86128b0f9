// Where a window that accompanies the main one goes on the screen: beside
// the main window, never off the screen's available area, and clear of the
// other side windows where there is room. Rectangles are whole windows,
// frames included, in screen pixels.
#pragma once

#include <vector>

#include "platform/afx_types.h"

// A width x height window beside `main`: on its right where it fits, else on
// its left, else at the right edge of `area` (over the main window, as little
// as the area allows); its top level with the main window's top, moved up
// or down as far as it takes to stay in `area`. A window larger than `area`
// is cut to it.
CRect PlaceBeside(const CRect& main, int width, int height, const CRect& area);

// `window` moved, and cut where it is larger, until it lies within `area`.
CRect KeepWithin(const CRect& window, const CRect& area);

// A width x height window coming into view beside `main` while `others`
// (the other side windows) are in view. Beside `main` as PlaceBeside puts it,
// counting an other window that adjoins `main` and would be in the way as
// part of it, where that covers none of `others`. Else, of the places within
// `area` that cover none of them (at their whole height, or cut in height
// to no less than `leastHeight` above one of them): the one that covers
// least of `main`, then the one cut least, then the nearest to the first
// place. Where every place covers one of them, the first place.
CRect PlaceAmong(const CRect& main, const std::vector<CRect>& others, int width, int height, int leastHeight,
                 const CRect& area);

// `window`, in view and at the size it now wants, kept within `area` as
// KeepWithin keeps it; where that would cover one of `others`, it keeps its
// top and is cut in height above them and at the area's bottom instead, if
// it keeps `leastHeight`.
CRect KeepWithinAmong(const CRect& window, const std::vector<CRect>& others, int leastHeight, const CRect& area);
