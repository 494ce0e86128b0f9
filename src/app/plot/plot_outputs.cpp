/*
 * Stages every output through its own writer and then commits them all in one call, so trouble in
 * opening or staging shows before the first commit. The writers and descriptors run parallel to
 * the files, which lets the index the commit returns lead back to the file to name.
 */
#include "app/plot/plot_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "app/plot/plot_error.h"

namespace {

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "write failed"; }

PlotError WriteError(const OutputFile& file, int descriptor) {
    if (descriptor == STDOUT_FILENO && file.path == kStandardOutputName)
        return PlotError(kExitFile, "cannot write to standard output: " + Reason(errno));
    return FileError("cannot write", file.path, Reason(errno));
}

}  // namespace

int OutputDescriptor(const std::string& path) {
    return path == kStandardOutputName ? STDOUT_FILENO : DescriptorNamedBy(path);
}

void WriteOutputs(std::vector<OutputFile> files, SyncToDisk sync) {
    std::vector<std::unique_ptr<SafeFileWriter>> writers;
    std::vector<int> descriptors;
    for (OutputFile& file : files) {
        const int descriptor = OutputDescriptor(file.path);
        descriptors.push_back(descriptor);
        writers.push_back(descriptor >= 0 ? std::make_unique<SafeFileWriter>(descriptor)
                                          : std::make_unique<SafeFileWriter>(file.path, sync));
        SafeFileWriter& writer = *writers.back();
        // Cleared so that a failure that sets no errno reads "write failed" and not the text of
        // some earlier error.
        errno = 0;
        if (!writer.Open()) throw FileError("cannot create", file.path, Reason(errno));
        errno = 0;
        if (!writer.Write(file.bytes.data(), file.bytes.size())) throw WriteError(file, descriptor);
        // The swap gives the memory back now; clear() would keep the capacity.
        std::vector<unsigned char>().swap(file.bytes);
    }
    // What the process printed before goes first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<SafeFileWriter*> all;
    for (const auto& writer : writers) all.push_back(writer.get());
    errno = 0;
    const std::size_t failed = CommitTogether(all);
    // An index below files.size() is the output that failed; otherwise all went through.
    if (failed < files.size()) throw WriteError(files[failed], descriptors[failed]);
}
