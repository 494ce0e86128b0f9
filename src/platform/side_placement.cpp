#include "platform/side_placement.h"

#include <algorithm>

namespace {

// The start of a span of `length` nearest `wanted` that stays within
// [low, high) where it fits, else at low.
int Within(int wanted, int length, int low, int high) { return std::clamp(wanted, low, std::max(low, high - length)); }

// A side of `length` cut to at most `room` (a broken area has no room).
int CutTo(int length, int room) { return std::clamp(length, 0, std::max(0, room)); }

}  // namespace

CRect PlaceBeside(const CRect& main, int width, int height, const CRect& area) {
    const int w = CutTo(width, area.Width()), h = CutTo(height, area.Height());
    int left = area.right - w;
    if (main.right + w <= area.right)
        left = main.right;
    else if (main.left - w >= area.left)
        left = main.left - w;
    left = Within(left, w, area.left, area.right);
    const int top = Within(main.top, h, area.top, area.bottom);
    return CRect(left, top, left + w, top + h);
}

CRect KeepWithin(const CRect& window, const CRect& area) {
    const int w = CutTo(window.Width(), area.Width()), h = CutTo(window.Height(), area.Height());
    const int left = Within(window.left, w, area.left, area.right);
    const int top = Within(window.top, h, area.top, area.bottom);
    return CRect(left, top, left + w, top + h);
}
