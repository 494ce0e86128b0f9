/*
 * Formats figures as aligned text. FigureLines fixes one label width for the whole list, evaluates
 * each figure and hands those with a value to FigureLine, which pads the name and lets the unit
 * choose the number format.
 */
#include "data/figure_text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kNarrowestLabel = 7;

}  // namespace

std::string NumberText(const char* format, double value) {
    // This first pass only measures; the second writes into a string of exactly that length, its
    // closing NUL landing on the string's own.
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(std::size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

std::string FigureLine(const std::string& name, FigureUnit unit, double value, std::optional<double> metres,
                       std::size_t width) {
    std::string line = name;
    // The max keeps a name longer than the column whole, where a plain resize would cut it.
    line.resize(std::max(width, line.size()), ' ');
    switch (unit) {
    case FigureUnit::Count: return line + NumberText("%14.0f", value) + "\n";
    case FigureUnit::Fraction: return line + NumberText("%14.3f", value) + "\n";
    case FigureUnit::Distance: break;
    }
    line += NumberText("%14.3f", value) + " px";
    if (metres) line += NumberText("%14.3f", *metres) + " m";
    return line + "\n";
}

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
        // Worked out for every unit, but FigureLine uses it only for distances.
        const std::optional<double> metres =
            pixelsPerMetre > 0 ? std::optional<double>(*value / pixelsPerMetre) : std::nullopt;
        text += FigureLine(FigureName(figure), DefinitionOf(figure.kind).unit, *value, metres, width);
    }
    return text;
}
