// Whether a line is the header of a points file: one of its fields (cut at
// commas, blanks, semicolons and quotes) is x_true. A results file whose
// first line is one was most likely meant as a points file.
#pragma once

#include <string_view>

bool NamesPointColumns(std::string_view line);
