// The figures as text, one to a line, as quivale-plot's --stats prints them
// and the figures window shows them: the figure's name in a label column,
// then its value; distances in pixels and, with a scale, in metres too;
// counts as whole numbers; fractions as they are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/error_figures.h"

// The label column: 7 characters, or one more than the longest name of
// `figures`, so that every value lines up.
std::size_t FigureLabelWidth(const std::vector<Figure>& figures);

// One line per figure of `figures` that has a value (none for the
// distances when there are no rows, none for floor_hit without floors), each
// ending in a line feed, the labels `width` wide (0: FigureLabelWidth of
// `figures`).
std::string FigureLines(const std::vector<Figure>& figures, const ErrorFigures& values, std::size_t width = 0);
