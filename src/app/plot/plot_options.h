// The arguments of quivale-plot: what to read, what to draw, what to write;
// and of its convert command, which turns a points CSV into plan pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/plot/chart_options.h"
#include "app/plot/output_table.h"
#include "data/bootstrap.h"
#include "app/plot/where_options.h"
#include "data/metric_set.h"
#include "data/scale.h"
#include "data/plot_data.h"

using LayerMember = bool PlotData::*;

struct PlotOptions {
    std::vector<std::string> inputs;  // results files; with a frame, names ending in .csv are points files;
                                      // then the --points files
    std::vector<std::string> points;  // --points: points files whatever their names (pipes too)
    std::vector<std::string> labels;  // --label, one per input in order, or none
    std::vector<AskedOutput> outputs;  // in the order of kOutputTable
    std::string samples;   // empty: none
    std::string map;       // empty: the frame's image or the built-in floor plan
    std::string frame;     // the plan frame; empty: none
    std::vector<std::string> floors;  // one floors file per results file, or none
    std::vector<LayerMember> hidden;
    Scale scale;  // --pixels-per-metre; none: figures in pixels only (a frame sets it later)

    // The figures.
    bool stats = false;
    bool statsAll = false;
    std::vector<double> percents;  // empty: p90 in the figures, the median and p75 on the CDF
    PercentileMethod method = PercentileMethod::Linear;
    std::optional<double> floorPenaltyMetres;  // as given
    std::optional<double> floorPenaltyPixels;
    std::vector<FigureKind> scores;            // ScoreIpin, ScoreMeanPenalised, in the order asked
    std::optional<BootstrapOptions> intervals; // --ci and its bootstrap
    bool sync = false;  // wait for the outputs to reach the disk (--sync)
    std::vector<std::string> given;  // the arguments as given, for the JSON's provenance
    bool byFloor = false;   // --by floor: the figures of each true floor too
    std::string byColumn;   // --by COLUMN (any other name): of each value of a points file's column
    bool buildings = false;                      // --buildings: the floors files' third and fourth columns
    std::optional<double> buildingPenaltyMetres; // as given; 50 by default with --buildings
    bool compare = false;   // the compare command: each input after the first against the first
    bool unpaired = false;  // compare: runs on different test points (--unpaired)
    WhereOptions where;  // the error map's grid, zones, walls
    ChartChoices charts;
};

struct ConvertOptions {
    std::string points;
    std::string frame;
    std::string map;        // the plan whose height places the rows, when the frame names none
    std::string output;     // the results file
    std::string floorsOut;  // empty: no floors file
    bool sync = false;
};

enum class PlotAction { Run, Convert, ShowHelp, ShowVersion };

struct PlotCommand {
    PlotAction action = PlotAction::Run;
    PlotOptions options;
    ConvertOptions convert;
};

// The arguments after the program name; throws a usage PlotError when
// they make no sense. A first argument "convert" is the convert command.
PlotCommand ParsePlotCommand(int argc, char** argv);

std::string PlotHelpText();
