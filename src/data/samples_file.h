// The samples file: one sample per line, "x,y". Its reader is
// ReadSampleList (data/file_reading.h).
#pragma once

#include <string>

#include "data/plot_data.h"

// Writes the sample list of `data` to `path` through a SafeFileWriter: the
// file is replaced whole or not at all. False when it could not be.
bool WriteSampleList(const std::string& path, const PlotData& data);
