// The viewer's command line:
//   quivale-viewer [RESULTS] [--samples FILE] [--map IMAGE] [--frame FILE]
//                  [--floors FILE] [--error-max N] [--zones FILE] [--walls FILE]
// read and checked before any window opens: every file must be readable (the
// plan is decoded, the frame and the floors are read; the results and
// samples are read later, with the window up).
#pragma once

#include <string>
#include <vector>

#include "frame/viewer_start.h"

enum class ViewerCommand { Run, Help, Version, BadUsage, BadFile };

struct ViewerArguments {
    ViewerCommand command = ViewerCommand::Run;
    std::string problem;  // BadUsage, BadFile: the one line to print (without the program's name)
    std::vector<std::string> warnings;  // lines to print first, whatever follows
    ViewerStart start;
};

ViewerArguments ParseViewerArguments(int argc, char** argv);

std::string ViewerHelpText();

// Runs the parse for main(): prints help, the version or the problem, and
// returns the exit status then (0, 0, 2, 1); -1 when the viewer is to start.
int PrepareViewer(int argc, char** argv, ViewerStart& start);
