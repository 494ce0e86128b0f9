// The samples file: one sample per line, "x,y".
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "data/file_reading.h"
#include "data/safe_write.h"
#include "data/viewer_state.h"
#include "platform/message_box.h"
#include "platform/progress.h"

namespace {
constexpr int kLineBuffer = 64;
}  // namespace

void CViewerState::WriteSamplesFile() {
    SafeFileWriter writer(m_strText.Str());
    bool ok = writer.Open();
    for (int i = 0; ok && i < m_nSamples; ++i) {
        char line[kLineBuffer];
        std::snprintf(line, sizeof line, "%i,%i\n", m_nSampleX[i], m_nSampleY[i]);
        ok = writer.Write(line);
    }
    if (!(ok && writer.Commit())) ReportUnwritable();
}

void CViewerState::ReportUnwritable() { AfxMessageBox("Unable to write to file."); }

bool CViewerState::ReadSamplesFile(const char* name, bool sayCount) {
    ReadOutcome outcome;
    const int fd = OpenForReading(name, OpenPolicy::RegularOnly, outcome);
    if (fd < 0) {
        ReportUnreadable(true);
        return false;
    }
    auto samples = std::make_unique<SampleTable>();
    {
        ProgressBox progress(std::string("Reading ") + name);
        ReadOptions options;
        options.progress = [&](std::int64_t done, std::int64_t total) { return progress.Step(done, total); };
        outcome = ReadSampleList(fd, *samples, options);
    }
    close(fd);
    if (outcome.status == ReadStatus::Cancelled) return false;  // the list stays as it was
    // Only a further sample means the file held more than the list takes.
    if (outcome.moreFollowed) AfxMessageBox("Number of samples in file exceeds 1024: truncating");
    SetSamples(*samples, outcome.count);
    CString message;
    message.Format("Read %i samples from file.", outcome.count);
    if (sayCount) AfxMessageBox(message);
    return true;
}
