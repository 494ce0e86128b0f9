// The rules every run's outputs keep, checked before anything is read or
// written: an output never lands on an input, no two outputs share a file,
// and standard output ("-") takes one output at most (the rows may precede
// the figures and scores there). Each throws a usage PlotError.
#pragma once

#include <string>
#include <vector>

#include "app/plot/plot_options.h"

// One output: what it holds in messages ("the picture") and its name.
struct NamedOutput {
    std::string what;
    std::string path;
};

// The file each input's plot goes to: -o itself for one input, or with
// several NAME.png in the folder -o names (NAME: the input's name without
// its folder and its last ending).
std::vector<std::string> PictureFiles(const PlotOptions& options);

// Every output of the run, the pictures first.
std::vector<NamedOutput> PlotOutputs(const PlotOptions& options);

void CheckPlotOutputs(const PlotOptions& options);
void CheckConvertOutputs(const ConvertOptions& options);
// Against inputs found later (a frame's image).
void CheckNotInput(const std::vector<NamedOutput>& outputs, const std::string& input);
