#include "data/figure_text.h"

#include <algorithm>

#include "data/number_text.h"

namespace {

constexpr std::size_t kNarrowestLabel = 7;

// A count as a whole number, a fraction as it is, a distance in pixels and,
// with a scale, in metres.
std::string FigureLine(const FigureValue& v, std::size_t width) {
    std::string line = FigureName(v.figure);
    line.resize(std::max(width, line.size()), ' ');
    switch (DefinitionOf(v.figure.kind).unit) {
    case FigureUnit::Count: return line + NumberText("%14.0f", *v.value) + "\n";
    case FigureUnit::Fraction: return line + NumberText("%14.3f", *v.value) + "\n";
    case FigureUnit::Distance: break;
    }
    line += NumberText("%14.3f", *v.value) + " px";
    if (v.metres) line += NumberText("%14.3f", *v.metres) + " m";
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
    std::string text;
    for (const Figure& figure : figures)
        if (const FigureValue v = values.Value(figure); v.value) text += FigureLine(v, width);
    return text;
}
