// The plot in a zoomed or scrolled view: drawn in plan pixels on a canvas,
// only the part the view shows, then stretched onto the client area, each
// client pixel taking the plan pixel it shows (PlotView).
#pragma once

#include "data/plot_data.h"
#include "platform/gdi.h"
#include "render/plot_images.h"
#include "render/plot_painter.h"
#include "render/plot_view.h"

// A drawing surface in plan pixels, as large as the plan and whatever a
// view shows beyond it; its memory is taken only where it is drawn on.
// Between paints it is empty (0) wherever a reduced view may read it: a
// paint of the plot in full empties its part again, and a reduced paint
// empties the pixels it shows; what the layers of a reduced paint drew on
// pixels it does not show stays, within `Litter`, until a paint reduced
// another number of times needs those pixels.
class PlanCanvas {
public:
    // At least width x height (and the plan's size); false when there is no room.
    bool Ensure(int width, int height, int planWidth, int planHeight);
    CDC& Surface() { return m_dc; }
    ~PlanCanvas();

    // Before a paint reduced `step` times (1: not reduced) of `area`.
    void BeforePaint(int step, const CRect& area);
    // After it.
    void AfterPaint(int step, const CRect& area);

    // The map reduced `step` times as a view shows it: pixel (k, m) is the
    // map's (m step + step/2, k step + step/2). Made on first use, kept
    // while the map is the same bitmap; a surface, or null when there is no room.
    CDC* ReducedMap(const GdiBitmap& map, int step);

private:
    void Empty(const CRect& area);

    struct Reduced {
        std::uint64_t from = 0;  // the serial of the map it was made from
        CBitmap bitmap;
        CDC dc;
    };
    Reduced m_reduced[2];  // steps 2 and 4

    CBitmap m_bitmap;
    CDC m_dc;
    CRect m_litter;  // where reduced paints may have left pixels drawn
    int m_litterStep = 0;
};

// Paints the part of the client area within `dc`'s clip. The client area
// beyond the zoomed plan is left as it is (the window's background).
void PaintViewed(CDC& dc, const PlotView& view, const PlotData& state, PlotImages& images,
                 PlanCanvas& canvas, PlotLook look = PlotLook());
