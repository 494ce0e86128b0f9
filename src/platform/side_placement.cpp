#include "platform/side_placement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace {

// The start of a span of `length` nearest `wanted` that stays within
// [low, high) where it fits, else at low.
int Within(int wanted, int length, int low, int high) { return std::clamp(wanted, low, std::max(low, high - length)); }

// A side of `length` cut to at most `room` (a broken area has no room).
int CutTo(int length, int room) { return std::clamp(length, 0, std::max(0, room)); }

bool Overlap(const CRect& a, const CRect& b) { return !IntersectRects(a, b).IsRectEmpty(); }

bool CoversAny(const CRect& window, const std::vector<CRect>& others) {
    return std::any_of(others.begin(), others.end(), [&](const CRect& other) { return Overlap(window, other); });
}

long long AreaOf(const CRect& r) { return r.IsRectEmpty() ? 0 : (long long)r.Width() * r.Height(); }

// `window` ending above the first of `others` that lies across its columns
// and begins below its top; one that begins at its top or above is left as
// it is.
CRect CutAbove(CRect window, const std::vector<CRect>& others) {
    for (const CRect& other : others)
        if (other.left < window.right && other.right > window.left && other.top > window.top &&
            other.top < window.bottom)
            window.bottom = other.top;
    return window;
}

// Beside `main`, and beside every other window that adjoins it and would be
// in the way.
CRect FirstPlace(CRect main, const std::vector<CRect>& others, int width, int height, const CRect& area) {
    CRect placed = PlaceBeside(main, width, height, area);
    for (std::size_t tries = 0; tries < others.size(); ++tries) {
        const CRect touching(main.left - 1, main.top - 1, main.right + 1, main.bottom + 1);
        const auto inTheWay = std::find_if(others.begin(), others.end(), [&](const CRect& other) {
            return Overlap(other, placed) && Overlap(other, touching);
        });
        if (inTheWay == others.end()) break;
        main = UnionRects(main, *inTheWay);
        placed = PlaceBeside(main, width, height, area);
    }
    return placed;
}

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

CRect PlaceAmong(const CRect& main, const std::vector<CRect>& others, int width, int height, int leastHeight,
                 const CRect& area) {
    const CRect first = FirstPlace(main, others, width, height, area);
    if (!CoversAny(first, others)) return first;
    const int w = first.Width(), h = first.Height(), least = std::min(std::max(leastHeight, 0), h);
    // Each place lines up with an edge of the area, the main window or
    // another window, across and down.
    std::vector<int> lefts = {main.right, main.left - w, area.left, area.right - w};
    std::vector<int> tops = {main.top, main.bottom, main.top - h, area.top, area.bottom - h};
    for (const CRect& other : others) {
        lefts.insert(lefts.end(), {other.left, other.right, other.left - w});
        tops.insert(tops.end(), {other.top, other.bottom, other.top - h});
    }
    using Cost = std::tuple<long long, int, long long>;  // main covered, height cut, distance
    std::optional<CRect> best;
    Cost bestCost{};
    const auto consider = [&](const CRect& place) {
        if (place.Height() < least || CoversAny(place, others)) return;
        const Cost cost{AreaOf(IntersectRects(place, main)), h - place.Height(),
                        std::llabs((long long)place.left - first.left) + std::llabs((long long)place.top - first.top)};
        if (!best || cost < bestCost) {
            best = place;
            bestCost = cost;
        }
    };
    for (const int left : lefts)
        for (const int top : tops) {
            // Whole, moved into the area; or from that top down, cut at the
            // area's bottom and above the others.
            const CRect whole = KeepWithin(CRect(left, top, left + w, top + h), area);
            consider(whole);
            const int from = std::max(area.top, std::min(top, area.bottom));
            consider(CutAbove(CRect(whole.left, from, whole.right, std::min(from + h, area.bottom)), others));
        }
    return best.value_or(first);
}

CRect KeepWithinAmong(const CRect& window, const std::vector<CRect>& others, int leastHeight, const CRect& area) {
    const CRect kept = KeepWithin(window, area);
    if (!CoversAny(kept, others)) return kept;
    CRect cut = window;
    cut.bottom = std::min(cut.bottom, area.bottom);
    cut = CutAbove(KeepWithin(cut, area), others);
    const int least = std::min(std::max(leastHeight, 0), kept.Height());
    return cut.Height() >= least && !CoversAny(cut, others) ? cut : kept;
}
