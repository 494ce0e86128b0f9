// The files of the command line and F5: read by the load command's readers,
// from absolute paths, without the count messages.
#include <memory>
#include <string>

#include "data/path_parts.h"
#include "frame/viewer_frame.h"
#include "platform/message_box.h"

// Floors belong to the results file they came with: another file's rows
// are not theirs.
void CViewerFrame::NoteResultsRead(const std::string& path, std::optional<std::vector<double>> pointErrors,
                                   PointVectors pointVectors) {
    // Absolute, so that a later change of the current folder does not alter which file ReloadFiles
    // reads, and so that the comparison with m_floorsResults holds.
    m_resultsPath = AbsolutePath(path);
    // Replaced on every read, so the errors of the file before cannot stay behind. ReloadFiles
    // takes their presence as the sign of a points file.
    m_pointErrors = std::move(pointErrors);
    m_pointVectors = std::move(pointVectors);
    if (m_floors && m_resultsPath != m_floorsResults) {
        m_floors.reset();
        m_floorsDropped = "no floors: '" + m_floorsName + "' belongs to " + NameOf(m_floorsResults);
    }
    AfterDataChanged();
}

// Gives the line naming the first error that is not finite, or an empty string when there is none,
// which is what callers test for. With pointErrors null the rows' own distances are checked.
std::string CViewerFrame::NonFiniteRows(const std::vector<ResultRow>& rows, const std::vector<double>* pointErrors,
                                        const std::optional<std::vector<FloorPair>>& floors, const std::string& path,
                                        const Scale& scale) const {
    SideSources sources;
    sources.name = path;
    sources.scale = scale;
    sources.floors = floors;
    sources.pointErrors = pointErrors;
    return NonFiniteRowLine(rows, sources).value_or(std::string());
}

// The floors stay with the rows of the file they belong to (NoteResultsRead).
std::string CViewerFrame::RefusedRows(const ResultTable& table, int count, const std::string& path) const {
    // The table goes into a scratch PlotData, so the rows on show stay untouched while the new
    // ones are tested.
    auto read = std::make_unique<PlotData>();
    read->SetResultRows(table, count);
    const bool floors = AbsolutePath(path) == m_floorsResults;
    return NonFiniteRows(ShownRows(*read), nullptr, floors ? m_floors : std::nullopt, path, PlanScale());
}

void CViewerFrame::NoteSamplesRead(const std::string& path) {
    m_samplesPath = AbsolutePath(path);
    // Keeps a copy of the samples as read, for SamplesChangedSinceRead to compare with.
    m_samplesAsRead.clear();
    for (int i = 0; i < m_nSamples; ++i) m_samplesAsRead.emplace_back(m_nSampleX[i], m_nSampleY[i]);
    AfterDataChanged();
}

// Compares count, order and positions, not edits: a sample added and then undone again counts as
// unchanged.
bool CViewerFrame::SamplesChangedSinceRead() const {
    if (int(m_samplesAsRead.size()) != m_nSamples) return true;
    for (int i = 0; i < m_nSamples; ++i)
        if (m_samplesAsRead[std::size_t(i)] != std::pair<int, int>(m_nSampleX[i], m_nSampleY[i])) return true;
    return false;
}

void CViewerFrame::LoadStartFiles() {
    // These points were read before, so only the rows are placed here. The errors and vectors are
    // moved out, and the optional is then reset so that it is not used again.
    if (m_startPoints) {
        ShowPointRows(m_startPoints->rows);
        NoteResultsRead(m_startResults, std::move(m_startPoints->errors), std::move(m_startPoints->vectors));
        m_startPoints.reset();
    } else if (!m_startResults.empty()) {
        m_strText = m_startResults.c_str();
        if (ReadResultsFile(m_startResults, false)) NoteResultsRead(m_startResults);
    }
    if (!m_startSamples.empty() && ReadSamplesFile(m_startSamples, m_startSamples.c_str(), false)) NoteSamplesRead(m_startSamples);
    InvalidateRect(nullptr, TRUE);
}

void CViewerFrame::ReloadFiles() {
    if (m_resultsPath.empty() && m_samplesPath.empty()) {
        AfxMessageBox("No file to read again: load one first.");
        return;
    }
    // Copies: a failed read leaves the paths as they are, and each note
    // replaces them.
    const std::string results = m_resultsPath, samples = m_samplesPath;
    // A points file goes back through its own reader, which reports its problems and makes the
    // note itself.
    if (!results.empty() && m_pointErrors) {
        ReadPointsAgain();
    } else if (!results.empty()) {
        m_strText = results.c_str();
        if (ReadResultsFile(results, false)) NoteResultsRead(results);
    }
    // The order of the tests matters: the question is asked only when samples would be lost, and
    // the file is read only after that, so a No leaves the samples as they are.
    if (!samples.empty() &&
        (!SamplesChangedSinceRead() ||
         AfxMessageBox("Samples were added or undone since the samples file was read. Replace them with the file's?",
                       MB_YESNO) == IDYES) &&
        ReadSamplesFile(samples, samples.c_str(), false))
        NoteSamplesRead(samples);
    InvalidateRect(nullptr, TRUE);
}
