// The samples file: one sample per line, "x,y".
#include <cstdio>

#include "data/safe_write.h"
#include "data/text_lines.h"
#include "data/viewer_state.h"
#include "platform/message_box.h"

namespace {
constexpr int kLineBuffer = 64;

// The next line that gives a sample (two fields or more) into x and y.
bool ReadSampleLine(FILE* file, int& x, int& y) {
    char line[kLineBuffer];
    while (ReadTextLine(line, kLineBuffer, file)) {
        char* fields[2];
        if (SplitFields(line, fields, 2) < 2) continue;  // too short, a blank line among them
        x = FieldValue(fields[0]);
        y = FieldValue(fields[1]);
        return true;
    }
    return false;
}
}  // namespace

void CViewerState::WriteSamplesFile() {
    CSafeFileWriter writer(m_strText.Str());
    bool ok = writer.Open();
    for (int i = 0; ok && i < m_nSamples; ++i) {
        char line[kLineBuffer];
        std::snprintf(line, sizeof line, "%i,%i\n", m_nSampleX[i], m_nSampleY[i]);
        ok = writer.Write(line);
    }
    if (!(ok && writer.Commit())) AfxMessageBox("Unable to write to file.");
}

void CViewerState::ReadSamplesFile(const char* name) {
    FILE* file = std::fopen(name, "r");
    if (file == nullptr) {
        AfxMessageBox("Unable to read from samples file");
        return;
    }
    int i = 0;
    int x = 0;
    int y = 0;
    while (i < kMaxSamples && ReadSampleLine(file, x, y)) {
        m_nSampleX[i] = x;
        m_nSampleY[i] = y;
        ++i;
    }
    // Only a further sample means the file held more than the list takes.
    if (i == kMaxSamples && ReadSampleLine(file, x, y))
        AfxMessageBox("Number of samples in file exceeds 1024: truncating");
    m_nSamples = i;
    std::fclose(file);
    CString message;
    message.Format("Read %i samples from file.", i);
    AfxMessageBox(message);
}
