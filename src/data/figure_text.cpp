#include "data/figure_text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kNarrowestLabel = 7;

// One number in printf's `format`, however long it comes out.
std::string Number(const char* format, double value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(std::size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

std::string ValueText(FigureUnit unit, double value, double pixelsPerMetre) {
    switch (unit) {
    case FigureUnit::Count: return Number("%14.0f", value);
    case FigureUnit::Fraction: return Number("%14.3f", value);
    case FigureUnit::Distance: break;
    }
    std::string text = Number("%14.3f", value) + " px";
    if (pixelsPerMetre > 0) text += Number("%14.3f", value / pixelsPerMetre) + " m";
    return text;
}

}  // namespace

std::size_t FigureLabelWidth(const std::vector<Figure>& figures) {
    std::size_t width = kNarrowestLabel;
    for (const Figure& figure : figures) width = std::max(width, FigureName(figure).size() + 1);
    return width;
}

std::string FigureLines(const std::vector<Figure>& figures, const FigureInputs& inputs, double pixelsPerMetre) {
    const std::size_t width = FigureLabelWidth(figures);
    std::string text;
    for (const Figure& figure : figures) {
        const std::optional<double> value = Evaluate(figure, inputs);
        if (!value) continue;
        std::string label = FigureName(figure);
        label.resize(std::max(width, label.size()), ' ');
        text += label + ValueText(DefinitionOf(figure.kind).unit, *value, pixelsPerMetre) + "\n";
    }
    return text;
}
