// What quivale-plot writes: the picture, the rows as CSV and the figures as
// text, through the safe file writer; "-" is standard output. A failure
// throws a PlotError naming the file.
#pragma once

#include <string>
#include <vector>

#include "data/error_stats.h"
#include "platform/raster/pixel_image.h"

// The output name that means standard output.
inline const std::string kStandardOutputName = "-";

void WritePng(const std::string& path, const PixelImage& image);

// "row,x1,y1,x2,y2,distance_px" and, with a scale, ",distance_m".
std::string RowsCsv(const std::vector<ResultRow>& rows, double pixelsPerMetre);
void WriteTextFile(const std::string& path, const std::string& text);

// The figures, one to a line, in pixels and, with a scale, in metres.
std::string StatsText(const ErrorStats& stats, double pixelsPerMetre);
