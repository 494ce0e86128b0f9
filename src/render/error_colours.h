// Errors in colour: each row's marks and arcs in the colour of its error on a
// fixed scale, viridis (perceptually uniform, readable with any common colour
// vision deficiency), from 0 to the 95th percentile of the file's errors
// (linear method) or to a given top; errors beyond the top take its colour.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/plot_data.h"
#include "data/scale.h"
#include "platform/gdi.h"

// The colour map at t in [0, 1] (clamped), one of its 256 steps.
COLORREF Viridis(double t);
// The step of t: 0 to 255.
int ViridisStep(double t);
// The colour of a step as 0xRRGGBB.
std::uint32_t ViridisRgb(int step);

// The scale's top for `values`: `top` when given, else their 95th
// percentile (linear); 0 for no values.
double ScaleTop(const std::vector<double>& values, std::optional<double> top);
// The step of a value on the scale from 0 to `top`; with a top of 0 every
// value above 0 takes the last step.
int ScaleStep(double value, double top);

class RowColours {
public:
    static constexpr int kSteps = 256;

    // The rows' errors in metres (with a scale) or pixels, and the top of the
    // colours: `errorMax` when given, else the 95th percentile.
    void Update(const PlotData& state, const Scale& scale, std::optional<double> errorMax);

    double Top() const { return m_top; }
    bool InMetres() const { return m_inMetres; }
    int Rows() const { return int(m_steps.size()); }
    int StepOf(int row) const { return m_steps[std::size_t(row)]; }

    // The pen and the mark of a row's colour; the mark is the classic one with
    // its red pixels in that colour. `mark` is the classic mark's surface.
    CPen& PenFor(int row);
    CDC& MarkFor(int row, CDC& mark);

private:
    // What the colours were worked out from.
    bool m_updated = false;
    std::vector<int> m_rows;  // x1, y1, x2, y2 of each row shown
    Scale m_scale;
    std::optional<double> m_errorMax;

    std::vector<int> m_steps;
    double m_top = 0;
    bool m_inMetres = false;
    std::array<std::unique_ptr<CPen>, kSteps> m_pens;
    std::array<std::unique_ptr<CBitmap>, kSteps> m_markBitmaps;
    std::array<std::unique_ptr<CDC>, kSteps> m_marks;
};

// The legend: a bar of the colour map from 0 to the top, with both ends
// labelled, in the top right corner of a client area `width` wide.
void PaintLegend(CDC& dc, const RowColours& colours, int width);
// The rectangle the legend covers.
CRect LegendRect(int width);
