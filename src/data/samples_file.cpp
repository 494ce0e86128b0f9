/*
 * Formats samples line by line into a SafeFileWriter, committing only if every write succeeded.
 */
#include "data/samples_file.h"

#include <cstdio>

#include "data/safe_write.h"

namespace {
// Two 32-bit values need at most 25 characters, NUL included.
constexpr int kLineBuffer = 64;
}  // namespace

bool WriteSampleList(const std::string& path, const PlotData& data) {
    SafeFileWriter writer(path);
    bool ok = writer.Open();
    for (int i = 0; ok && i < data.m_nSamples; ++i) {
        char line[kLineBuffer];
        std::snprintf(line, sizeof line, "%i,%i\n", data.m_nSampleX[i], data.m_nSampleY[i]);
        ok = writer.Write(line);
    }
    return ok && writer.Commit();
}
