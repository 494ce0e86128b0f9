// The chart functions, loaded on first use: from the charts module beside
// quivale-plot (the build tree) or in its library folder (installed), or
// linked into the program itself (the tests). A run that draws no chart
// never loads cairo and its libraries.
#pragma once

#include "chart/module/chart_functions.h"

// Throws a file PlotError when the module cannot be loaded.
const ChartFunctions& Charts();
