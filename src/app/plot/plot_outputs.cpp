#include "app/plot/plot_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "app/plot/plot_error.h"
#include "image/png_encode.h"
#include "data/safe_write.h"

namespace {

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

// "-" is standard output, written where it stands, as a stream.
void WriteData(const std::string& path, const void* data, std::size_t size) {
    const bool toStandardOutput = path == kStandardOutputName;
    if (toStandardOutput) std::fflush(stdout);
    SafeFileWriter writer = toStandardOutput ? SafeFileWriter(STDOUT_FILENO) : SafeFileWriter(path);
    errno = 0;
    if (!writer.Open()) throw FileError("cannot create", path, Reason(errno));
    errno = 0;
    if (writer.Write(data, size) && writer.Commit()) return;
    if (toStandardOutput) throw PlotError(kExitFile, "cannot write to standard output: " + Reason(errno));
    throw FileError("cannot write", path, Reason(errno));
}

}  // namespace

void WritePng(const std::string& path, const PixelImage& image) {
    const std::vector<unsigned char> png = EncodePng(image);
    WriteData(path, png.data(), png.size());
}

void WriteTextFile(const std::string& path, const std::string& text) {
    WriteData(path, text.data(), text.size());
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    WriteData(path, bytes.data(), bytes.size());
}

void WriteOutputs(const std::vector<OutputFile>& files) {
    for (const OutputFile& file : files) WriteBytes(file.path, file.bytes);
}
