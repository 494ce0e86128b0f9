// The figures as text, one to a line, the way quivale-plot's --stats prints
// them: the figure's name in a label column, then its value; distances in
// pixels and, with a scale, in metres too; counts as whole numbers; fractions
// as they are.
#pragma once

#include <string>
#include <vector>

#include "data/metric_set.h"

// The label column: 7 characters, or one more than the longest name of
// `figures`, so that every value lines up.
std::size_t FigureLabelWidth(const std::vector<Figure>& figures);

// One line per figure of `figures` that has a value over `inputs` (none for
// the distances when there are no rows, none for floor_hit without floors),
// each ending in a line feed. The distances are in pixels; a pixelsPerMetre
// above 0 adds them in metres.
std::string FigureLines(const std::vector<Figure>& figures, const FigureInputs& inputs, double pixelsPerMetre);
