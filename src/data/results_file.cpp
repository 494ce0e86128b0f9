// The results file: one row per line, four integers x1 y1 x2 y2; lines of
// fewer fields are skipped, further fields ignored.
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "data/file_reading.h"
#include "data/viewer_state.h"
#include "platform/message_box.h"
#include "platform/progress.h"

bool CViewerState::ReadResultsFile(bool sayCount) {
    ReadOutcome outcome;
    const int fd = OpenForReading(m_strText, OpenPolicy::RegularOnly, outcome);
    if (fd >= 0 && (m_pFile = fdopen(fd, "r")) == nullptr) close(fd);
    if (m_pFile == nullptr) {
        ReportUnreadable(false);
        return false;
    }
    auto rows = std::make_unique<ResultTable>();
    {
        ProgressBox progress("Reading " + m_strText.Str());
        ReadOptions options;
        options.progress = [&](std::int64_t done, std::int64_t total) { return progress.Step(done, total); };
        outcome = ReadResultRows(fileno(m_pFile), *rows, options);
    }
    if (outcome.status == ReadStatus::Cancelled) {
        CloseResultsFile();
        return false;  // the table stays as it was
    }
    SetResultRows(*rows, outcome.count);

    m_strText = "Read in ";
    CString count;
    count.Format("%d", outcome.count);
    m_strText += count;
    m_strText += " useful lines.";
    if (sayCount) AfxMessageBox(m_strText);

    // The window may have been destroyed while the box was up, and closed the
    // file with it.
    CloseResultsFile();
    RequestWholeRepaint();
    return true;
}

void CViewerState::ReportUnreadable(bool samples) {
    AfxMessageBox(samples ? "Unable to read from samples file" : "Unable to open selected file.");
}

void CViewerState::CloseResultsFile() {
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = nullptr;
}
