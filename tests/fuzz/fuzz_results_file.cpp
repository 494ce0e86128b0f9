// The results reader on any bytes: never fails, never overruns, and always
// leaves a table of at most 1023 rows ended by -1, with one message; the rows
// are those of the plain one-character-at-a-time reading of the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/text_lines.h"
#include "frame/viewer_files.h"
#include "fuzz_support.h"

namespace {

// The rows the plain reading gives, checked against the table; a UTF-8
// byte-order mark at the start is not part of the text.
void CheckAgainstPlainReading(const std::uint8_t* data, std::size_t size, const ViewerFiles& state, int n) {
    const std::size_t skip = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    FILE* file = std::tmpfile();
    if (file == nullptr) std::abort();
    std::fwrite(data + skip, 1, size - skip, file);
    std::rewind(file);
    char line[1024];
    int row = 0;
    while (row < PlotData::kMaxRows && ReadTextLine(line, sizeof line, file)) {
        char* fields[4];
        if (SplitFields(line, fields, 4) < 4) continue;
        if (row >= n || state.m_nX1[row] != FieldValue(fields[0]) || state.m_nY1[row] != FieldValue(fields[1]) ||
            state.m_nX2[row] != FieldValue(fields[2]) || state.m_nY2[row] != FieldValue(fields[3]))
            std::abort();
        ++row;
    }
    std::fclose(file);
    if (row != n) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ViewerFiles state;
    TakeMessageCount();
    state.m_strText = InputFile(data, size).c_str();
    state.ReadResultsFile(state.m_strText.Str());
    if (TakeMessageCount() != 1 || state.m_pFile != nullptr) std::abort();
    // The message text says how many rows were read.
    const int n = std::atoi(static_cast<const char*>(state.m_strText) + 8);
    if (n < 0 || n > PlotData::kMaxRows) std::abort();
    if (state.m_nX1[n] != -1 || state.m_nY1[n] != -1 || state.m_nX2[n] != -1 || state.m_nY2[n] != -1)
        std::abort();
    CheckAgainstPlainReading(data, size, state, n);
    return 0;
}
