#include "data/figure_text.h"

#include <algorithm>

#include "data/number_text.h"

namespace {

constexpr std::size_t kNarrowestLabel = 7;

// " [lo, hi]" when there is an interval.
std::string IntervalText(const std::optional<Interval>& interval) {
    if (!interval) return "";
    return " [" + NumberText("%.3f", interval->lo) + ", " + NumberText("%.3f", interval->hi) + "]";
}

// A count as a whole number, a fraction as it is, a distance in pixels and,
// with a scale, in metres; each value followed by its interval when there is
// one. The metre column keeps a space before it for values of any size.
std::string FigureLine(const FigureValue& v, std::size_t width, std::size_t intervalWidth) {
    std::string line = FigureName(v.figure);
    line.resize(std::max(width, line.size()), ' ');
    switch (DefinitionOf(v.figure.kind).unit) {
    case FigureUnit::Count: return line + NumberText("%14.0f", *v.value) + "\n";
    case FigureUnit::Fraction: return line + NumberText("%14.3f", *v.value) + IntervalText(v.interval) + "\n";
    case FigureUnit::Angle: return line + NumberText("%14.3f", *v.value) + " deg" + IntervalText(v.interval) + "\n";
    case FigureUnit::Distance:
    case FigureUnit::Area: break;
    }
    const bool area = DefinitionOf(v.figure.kind).unit == FigureUnit::Area;
    std::string interval = IntervalText(v.interval);
    if (v.metres) interval.resize(std::max(interval.size(), intervalWidth), ' ');
    line += NumberText("%14.3f", *v.value) + (area ? " px2" : " px") + interval;
    if (v.metres) line += " " + NumberText("%13.3f", *v.metres) + (area ? " m2" : " m") + IntervalText(v.intervalMetres);
    return line + "\n";
}

}  // namespace

std::size_t FigureLabelWidth(const std::vector<Figure>& figures) {
    std::size_t width = kNarrowestLabel;
    for (const Figure& figure : figures) width = std::max(width, FigureName(figure).size() + 1);
    return width;
}

std::string FigureLines(const std::vector<Figure>& figures, const ErrorFigures& values, std::size_t width) {
    if (width == 0) width = FigureLabelWidth(figures);
    std::vector<FigureValue> shown;
    std::size_t intervalWidth = 0;  // the pixels' intervals are as wide as the widest, so the metres line up
    for (const Figure& figure : figures)
        if (FigureValue v = values.Value(figure); v.value) {
            if (v.distance) intervalWidth = std::max(intervalWidth, IntervalText(v.interval).size());
            shown.push_back(std::move(v));
        }
    std::string text;
    for (const FigureValue& v : shown) text += FigureLine(v, width, intervalWidth);
    return text;
}
