// The results reader on any bytes: never fails, never overruns, and always
// leaves a table of at most 1023 rows ended by -1, with one message.
#include <cstdlib>

#include "data/viewer_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CViewerState state;
    TakeMessageCount();
    state.m_strText = InputFile(data, size).c_str();
    state.ReadResultsFile();
    if (TakeMessageCount() != 1 || state.m_pFile != nullptr) std::abort();
    // The message text says how many rows were read.
    const int n = std::atoi(static_cast<const char*>(state.m_strText) + 8);
    if (n < 0 || n > CViewerState::kMaxRows) std::abort();
    if (state.m_nX1[n] != -1 || state.m_nY1[n] != -1 || state.m_nX2[n] != -1 || state.m_nY2[n] != -1)
        std::abort();
    return 0;
}
