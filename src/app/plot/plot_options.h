// The arguments of quivale-plot: what to read, what to draw, what to write.
#pragma once

#include <string>
#include <vector>

#include "data/viewer_state.h"

using LayerMember = bool CViewerState::*;

struct PlotOptions {
    std::string results;
    std::string output;   // the PNG; empty: no picture
    std::string samples;  // empty: none
    std::string map;      // empty: the built-in floor plan
    std::string rowsCsv;  // empty: none
    std::vector<LayerMember> hidden;
    bool stats = false;
    double pixelsPerMetre = 0;  // 0: figures in pixels only
};

enum class PlotAction { Run, ShowHelp, ShowVersion };

struct PlotCommand {
    PlotAction action = PlotAction::Run;
    PlotOptions options;
};

// The arguments after the program name; throws a usage PlotError when
// they make no sense.
PlotCommand ParsePlotCommand(int argc, char** argv);

std::string PlotHelpText();
