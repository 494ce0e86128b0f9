/*
 * Turns the errors of the rows shown into steps of a 256-step colour map, and hands out the pens,
 * recoloured marks and legend that show them. RowColours::Update has to run first: it works out
 * the top and a step for each row, which PenFor, MarkFor and PaintLegend then read. Pens and marks
 * are made when a step is first asked for and outlive later updates, since a step's colour never
 * changes. The free functions keep no state.
 */
#include "render/error_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "data/error_stats.h"
#include "data/percentile.h"
#include "platform/device_context.h"
#include "platform/raster/system_font.h"

namespace {

// 0xRRGGBB
constexpr std::uint32_t kViridis[RowColours::kSteps] = {
#include "render/viridis_table.inc"
};

constexpr raster::Pixel kMarkRed = raster::MakePixel(255, 0, 0);

constexpr int kBarWidth = 128;
constexpr int kBarHeight = 10;
constexpr int kMargin = 6;

}  // namespace

int ViridisStep(double t) {
    if (!(t > 0)) return 0;  // NaN too
    // Adding 0.5 rounds to the nearest step: t = 0.5 gives 127.5 + 0.5, step 128. A t a little
    // above 1 is held at step 255.
    return std::min(RowColours::kSteps - 1, int(t * (RowColours::kSteps - 1) + 0.5));
}

double ScaleTop(const std::vector<double>& values, std::optional<double> top) {
    if (top) return *top;
    return values.empty() ? 0.0 : Percentile(values, Percent(95), PercentileMethod::Linear);
}

int ScaleStep(double value, double top) {
    // A top of 0 must not reach the division. With a top of 2, a value of 1 takes step 128 and a
    // value of 3 takes step 255.
    return top > 0 ? ViridisStep(value / top) : (value > 0 ? RowColours::kSteps - 1 : 0);
}

std::uint32_t ViridisRgb(int step) { return kViridis[std::clamp(step, 0, RowColours::kSteps - 1)]; }

COLORREF Viridis(double t) {
    const std::uint32_t rgb = kViridis[ViridisStep(t)];
    // A COLORREF keeps red in its low byte, the reverse of the table's 0xRRGGBB, so the channels
    // are taken apart rather than cast.
    return RGB(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

void RowColours::Update(const PlotData& state, const Scale& scale, std::optional<double> errorMax) {
    // Every paint asks, a 6 x 6 one too: the colours are worked out again
    // only when the rows, the scale or the top have changed.
    std::vector<int> rows;
    for (int i = 0; i < PlotData::kMaxRows && state.m_nX1[i] != PlotData::kEnd; ++i)
        rows.insert(rows.end(), {state.m_nX1[i], state.m_nY1[i], state.m_nX2[i], state.m_nY2[i]});
    if (m_updated && rows == m_rows && scale == m_scale && errorMax == m_errorMax) return;
    m_updated = true;
    m_rows = std::move(rows);
    m_scale = scale;
    m_errorMax = errorMax;
    m_inMetres = scale.Has();
    std::vector<double> errors;
    for (const ResultRow& row : ShownRows(state))
        errors.push_back(m_inMetres ? scale.Metres(row.distance) : row.distance);
    m_top = ScaleTop(errors, errorMax);
    m_steps.resize(errors.size());
    // Steps follow the order of ShownRows, so a row number given to StepOf, PenFor or MarkFor
    // counts along that list.
    for (std::size_t i = 0; i < errors.size(); ++i) m_steps[i] = ScaleStep(errors[i], m_top);
}

CPen& RowColours::PenFor(int row) {
    const int step = StepOf(row);
    auto& pen = m_pens[std::size_t(step)];
    // Dividing by 255 and rounding again in ViridisStep lands on the same step, so the pen has
    // exactly the colour of its slot.
    if (!pen) pen = std::make_unique<CPen>(PS_SOLID, 1, Viridis(step / double(kSteps - 1)));
    return *pen;
}

CDC& RowColours::MarkFor(int row, CDC& mark) {
    const auto step = std::size_t(StepOf(row));
    // The classic mark is read only when a step's slot is empty; later calls return the stored
    // surface whatever `mark` holds.
    if (!m_marks[step]) {
        auto* bitmap = new GdiBitmap;
        const raster::Target& from = mark.m_hDC->target;
        bitmap->width = from.width;
        bitmap->height = from.height;
        const raster::Pixel colour = PixelOf(Viridis(double(step) / (kSteps - 1)));
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x) {
                // Source lines lie `stride` pixels apart, while the copy is packed, `width` pixels
                // to a line.
                const raster::Pixel p = from.pixels[std::size_t(y) * std::size_t(from.stride) + std::size_t(x)];
                bitmap->pixels.push_back(p == kMarkRed ? colour : p);
            }
        m_markBitmaps[step] = std::make_unique<CBitmap>();
        m_markBitmaps[step]->Attach(bitmap);
        m_marks[step] = std::make_unique<CDC>();
        m_marks[step]->CreateCompatibleDC(nullptr);
        // The bitmap stays selected for as long as the surface lives. m_marks is declared after
        // m_markBitmaps, so the surfaces are destroyed first.
        m_marks[step]->SelectObject(m_markBitmaps[step].get());
    }
    return *m_marks[step];
}

CRect LegendRect(int width) {
    const int boxWidth = kBarWidth + 2 * kMargin;
    const int boxHeight = kBarHeight + sysfont::kCellHeight + 3 * kMargin;
    // With a width of 800 the box is 128 + 12 = 140 wide and runs from 654 to 794, one margin from
    // the right edge.
    return CRect(width - boxWidth - kMargin, kMargin, width - kMargin, kMargin + boxHeight);
}

void PaintLegend(CDC& dc, const RowColours& colours, int width) {
    const CRect box = LegendRect(width);
    dc.FillSolidRect(box.left, box.top, box.Width(), box.Height(), RGB(255, 255, 255));
    for (const CRect edge : {CRect(box.left, box.top, box.right, box.top + 1), CRect(box.left, box.bottom - 1, box.right, box.bottom),
                             CRect(box.left, box.top, box.left + 1, box.bottom), CRect(box.right - 1, box.top, box.right, box.bottom)})
        dc.FillSolidRect(edge.left, edge.top, edge.Width(), edge.Height(), RGB(0, 0, 0));
    const int barLeft = box.left + kMargin, barTop = box.top + kMargin;
    // Dividing by 127 makes the first column t = 0 and the last t = 1, so both ends of the map
    // show.
    for (int x = 0; x < kBarWidth; ++x)
        dc.FillSolidRect(barLeft + x, barTop, 1, kBarHeight, Viridis(double(x) / (kBarWidth - 1)));
    char top[48];
    std::snprintf(top, sizeof top, "%.3g %s", colours.Top(), colours.InMetres() ? "m" : "px");
    const int textTop = barTop + kBarHeight + kMargin / 2;
    dc.TextOut(barLeft, textTop, "0", 1);
    const int length = int(std::strlen(top));
    // Placed by its measured width, so that the label ends where the bar ends.
    dc.TextOut(barLeft + kBarWidth - sysfont::TextWidth(top, length), textTop, top, length);
}
