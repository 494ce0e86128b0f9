// The results file: one row per line, four integers x1 y1 x2 y2; lines of
// fewer fields are skipped, further fields ignored.
#include <cstdio>

#include "data/text_lines.h"
#include "data/viewer_state.h"
#include "platform/message_box.h"

namespace {
constexpr int kLineBuffer = 1024;
}

void CViewerState::ReadResultsFile() {
    m_pFile = std::fopen(m_strText, "r");
    if (m_pFile == nullptr) {
        AfxMessageBox("Unable to open selected file.");
        return;
    }
    const int n = ReadResultRows();
    m_nX1[n] = m_nY1[n] = m_nX2[n] = m_nY2[n] = kEnd;

    m_strText = "Read in ";
    CString count;
    count.Format("%d", n);
    m_strText += count;
    m_strText += " useful lines.";
    AfxMessageBox(m_strText);

    // The window may have been destroyed while the box was up, and closed the
    // file with it.
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
    RequestWholeRepaint();
}

int CViewerState::ReadResultRows() {
    char line[kLineBuffer];
    int n = 0;
    while (n < kMaxRows && ReadTextLine(line, kLineBuffer, m_pFile)) {
        char* fields[4];
        if (SplitFields(line, fields, 4) < 4) continue;
        m_nX1[n] = FieldValue(fields[0]);
        m_nY1[n] = FieldValue(fields[1]);
        m_nX2[n] = FieldValue(fields[2]);
        m_nY2[n] = FieldValue(fields[3]);
        ++n;
    }
    return n;
}
