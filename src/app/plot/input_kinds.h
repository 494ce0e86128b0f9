// The kinds of input file quivale-plot reads, one row each: what a file of
// the kind is called, the unit of its errors, where its floors come from,
// which names it takes and how it is read. Every place that treats a kind
// in its own way reads its row; a new kind is its reader and one row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/scale.h"

struct PlotOptions;
struct RunInput;
struct RunInputs;

// What every reader of an input has: the run so far and what its outputs need.
struct InputReading {
    const PlotOptions& options;
    const RunInputs& run;  // the frame and the scale
    bool drawn;            // a picture of each input is asked
    bool pixelsNeeded;     // the rows in plan pixels are needed
    std::vector<std::string>& warnings;
};

// What is left to do for an input once the plan's height is known (nothing
// when empty): its rows placed in the plan's pixels.
using PlaceRows = std::function<void(int planHeight, RunInput& input)>;

struct InputKind {
    const char* name;      // in messages: "results file"
    const char* json;      // the JSON's "kind" and the input's role in "provenance": "results"
    ErrorUnit unit;        // of its errors
    bool takesFloorsFile;  // its floors come from --floors, one file for each input of such a kind, in order
    const char* noFloors;  // what --score adds when it has none: ": give --floors FILE"
    // Whether the run reads `name` as this kind; the first row that takes a name is its kind.
    bool (*takes)(const PlotOptions& options, const std::string& name);
    // Reads the file `input.name` (with its floors file, or null) into `input`: its errors, floors
    // and, as the outputs need, rows and plot state. Throws what stops the run.
    PlaceRows (*read)(const InputReading& reading, const std::string* floorsFile, RunInput& input);
};

extern const std::vector<InputKind> kInputKinds;

// The kind the run reads `name` as.
const InputKind& InputKindOf(const PlotOptions& options, const std::string& name);
