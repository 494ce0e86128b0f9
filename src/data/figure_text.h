// The figures as text, one to a line, the way quivale-plot's --stats prints
// them: the figure's name in a label column, then its value; distances in
// pixels and, with a scale, in metres too; counts as whole numbers; fractions
// as they are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/metric_set.h"

// One number in printf's `format` (one conversion of a double), however
// long it comes out.
std::string NumberText(const char* format, double value);

// One figure's line: its name in a column `width` wide, then its value: a
// count as a whole number, a fraction as it is, a distance in pixels and,
// when given, in metres; ends in a line feed.
std::string FigureLine(const std::string& name, FigureUnit unit, double value, std::optional<double> metres,
                       std::size_t width);

// The label column: 7 characters, or one more than the longest name of
// `figures`, so that every value lines up.
std::size_t FigureLabelWidth(const std::vector<Figure>& figures);

// One line per figure of `figures` that has a value over `inputs` (none for
// the distances when there are no rows, none for floor_hit without floors),
// each ending in a line feed. The distances are in pixels; a pixelsPerMetre
// above 0 adds them in metres.
std::string FigureLines(const std::vector<Figure>& figures, const FigureInputs& inputs, double pixelsPerMetre);
