/*
 * Reads results and sample lists from disk into the plot data, and writes the samples back. Each
 * read fills a temporary table first and hands it over only once the read was not cancelled and,
 * for results, the rows were not refused, so a failed load leaves the old data in place. The
 * results file is held in a member, which lets the destructor close it if the window goes while a
 * message is up; the samples file needs only a local descriptor.
 */
#include "frame/viewer_files.h"

#include <unistd.h>

#include <memory>

#include "data/file_reading.h"
#include "data/points_header.h"
#include "data/samples_file.h"
#include "platform/message_box.h"
#include "platform/progress.h"

namespace {

// The callback keeps a reference to the box, so the box must outlive the read that uses these
// options.
ReadOptions ShownAs(ProgressBox& progress) {
    ReadOptions options;
    options.progress = [&progress](std::int64_t done, std::int64_t total) { return progress.Step(done, total); };
    return options;
}

}  // namespace

ViewerFiles::ViewerFiles() { SetInitialState(); }

ViewerFiles::~ViewerFiles() { CloseResultsFile(); }

void ViewerFiles::SetInitialState() {
    m_pFile = nullptr;
    m_strText.Empty();
    PlotData::SetInitialState();
}

bool ViewerFiles::ReadResultsFile(const std::string& path, bool sayCount) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::RegularOnly, outcome);
    // After fdopen succeeds the stream owns the descriptor and fclose ends both; if it fails, the
    // descriptor is closed here. When opening fails m_pFile is left alone, so the test below
    // relies on CloseResultsFile having cleared it after the last read.
    if (fd >= 0 && (m_pFile = fdopen(fd, "r")) == nullptr) close(fd);
    if (m_pFile == nullptr) {
        ReportUnreadable(false);
        return false;
    }
    auto rows = std::make_unique<ResultTable>();
    {
        // Shows m_strText as the caller left it, which is why the count message replaces it only
        // after the read. The block ends the progress box before a message box can open.
        ProgressBox progress("Reading " + m_strText.Str());
        outcome = ReadResultRows(fileno(m_pFile), *rows, ShownAs(progress));
    }
    if (outcome.status == ReadStatus::Cancelled) {
        CloseResultsFile();
        return false;  // the table stays as it was
    }
    // An empty string lets the rows through; any other text is the message shown.
    if (const std::string refused = RefusedRows(*rows, outcome.count, path); !refused.empty()) {
        CloseResultsFile();
        AfxMessageBox(refused.c_str());
        return false;  // the table stays as it was
    }
    SetResultRows(*rows, outcome.count);
    m_resultsLookLikePoints = NamesPointColumns(outcome.firstLine);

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

bool ViewerFiles::ReadSamplesFile(const std::string& path, const char* name, bool sayCount) {
    ReadOutcome outcome;
    const int fd = OpenForReading(path.c_str(), OpenPolicy::RegularOnly, outcome);
    if (fd < 0) {
        ReportUnreadable(true);
        return false;
    }
    auto samples = std::make_unique<SampleTable>();
    {
        ProgressBox progress(std::string("Reading ") + name);
        outcome = ReadSampleList(fd, *samples, ShownAs(progress));
    }
    close(fd);
    if (outcome.status == ReadStatus::Cancelled) return false;  // the list stays as it was
    // Only a further sample means the file held more than the list takes.
    if (outcome.moreFollowed) AfxMessageBox("Number of samples in file exceeds 1024: truncating");
    // A list cut short is still taken, with the samples that fitted.
    SetSamples(*samples, outcome.count);
    CString message;
    message.Format("Read %i samples from file.", outcome.count);
    if (sayCount) AfxMessageBox(message);
    return true;
}

void ViewerFiles::WriteSamplesFile(const std::string& path) {
    if (!WriteSampleList(path, *this)) ReportUnwritable();
}

void ViewerFiles::ReportUnreadable(bool samples) {
    AfxMessageBox(samples ? "Unable to read from samples file" : "Unable to open selected file.");
}

void ViewerFiles::ReportUnwritable() { AfxMessageBox("Unable to write to file."); }

void ViewerFiles::CloseResultsFile() {
    if (m_pFile) std::fclose(m_pFile);
    // Cleared so that a second call, from the destructor for instance, does not close the stream
    // twice.
    m_pFile = nullptr;
}
