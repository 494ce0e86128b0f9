// The samples reader on any bytes: never fails or overruns, keeps at most
// 1024 samples, and what it read survives a save and a second read unchanged.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/viewer_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ViewerFiles state;
    static ViewerFiles again;
    TakeMessageCount();
    const std::string input = InputFile(data, size);
    state.ReadSamplesFile(input, input.c_str());
    const int messages = TakeMessageCount();
    if (messages < 1 || messages > 2) std::abort();
    if (state.m_nSamples < 0 || state.m_nSamples > PlotData::kMaxSamples) std::abort();

    static const std::string saved = "/tmp/quivale-fuzz-saved-" + std::to_string(getpid());
    static const bool cleanup = (std::atexit([] { std::remove(saved.c_str()); }), true);
    (void)cleanup;
    state.WriteSamplesFile(saved);
    if (TakeMessageCount() != 0) std::abort();
    again.ReadSamplesFile(saved, saved.c_str());
    if (again.m_nSamples != state.m_nSamples) std::abort();
    for (int i = 0; i < state.m_nSamples; ++i)
        if (again.m_nSampleX[i] != state.m_nSampleX[i] || again.m_nSampleY[i] != state.m_nSampleY[i])
            std::abort();
    return 0;
}
