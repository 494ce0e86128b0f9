// What quivale-plot writes (pictures, charts, texts) goes out through the
// safe file writer, every output of a run as one save: all are opened and
// staged (written whole to their temporary files, or their room reserved)
// before the first is put in place, so a run that fails on one output
// leaves every other as it was. "-", and a name of one of the process's own
// descriptors (/dev/stdout, /dev/fd/N, a link to one), is written through
// that descriptor, where it stands. A failure throws a PlotError naming
// the file.
#pragma once

#include <string>
#include <vector>

#include "data/safe_write.h"

// The output name that means standard output.
inline const std::string kStandardOutputName = "-";

// One output made in memory, and the name it goes to.
struct OutputFile {
    std::string path;
    std::vector<unsigned char> bytes;
};

// The descriptor an output name is written through: standard output for
// "-", N for a name of descriptor N; -1 for a file.
int OutputDescriptor(const std::string& path);

// Writes every file, or with a PlotError none but what a failure of the
// last step (a rename, a write into reserved room, a stream) leaves. The
// files' bytes are released as they are taken.
void WriteOutputs(std::vector<OutputFile> files, SyncToDisk sync);
