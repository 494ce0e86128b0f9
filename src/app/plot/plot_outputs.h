// What quivale-plot writes (pictures, charts, texts) goes through the safe
// file writer; "-" is standard output. A failure throws a PlotError naming
// the file.
#pragma once

#include <string>
#include <vector>

#include "platform/raster/pixel_image.h"

// The output name that means standard output.
inline const std::string kStandardOutputName = "-";

void WritePng(const std::string& path, const PixelImage& image);
void WriteTextFile(const std::string& path, const std::string& text);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// One made output: where it goes and all it holds.
struct OutputFile {
    std::string path;
    std::vector<unsigned char> bytes;
};

// Every output of a run, in order: the one place a run's files are written.
void WriteOutputs(const std::vector<OutputFile>& files);
