// The viewer's plot data with its file commands: the readers and the writer
// of src/data, and what they say to the user (the count and failure
// messages, the progress of a long read, the repaint that follows). The
// window class derives from this.
#pragma once

#include <cstdio>
#include <string>

#include "data/plot_data.h"
#include "platform/cstring.h"

class ViewerFiles : public PlotData {
public:
    ViewerFiles();
    virtual ~ViewerFiles();
    ViewerFiles(const ViewerFiles&) = delete;
    ViewerFiles& operator=(const ViewerFiles&) = delete;

    // Empty table and list, all layers on, no file.
    void SetInitialState();

    // Reads the results file at `path` into the table; its messages name it
    // by m_strText, which then holds the count message. Tells how many rows
    // were read only when `sayCount`; every other message is the same. True
    // when the file was read (the table replaced).
    bool ReadResultsFile(const std::string& path, bool sayCount = true);
    // The same for a samples file, named `name` in its messages.
    bool ReadSamplesFile(const std::string& path, const char* name, bool sayCount = true);
    // Writes the sample list to `path`, or says it could not.
    void WriteSamplesFile(const std::string& path);

    // What the readers and the writer say when their file cannot be opened
    // (`samples`: the samples reader's text, else the results reader's).
    void ReportUnreadable(bool samples);
    void ReportUnwritable();

    // The last results file read begins with a points header (x_true): most
    // likely a points file meant for --points.
    bool ResultsLookLikePoints() const { return m_resultsLookLikePoints; }

    CString m_strText;
    FILE* m_pFile = nullptr;

protected:
    // Invalidates the whole client area; the window overrides it.
    virtual void RequestWholeRepaint() {}
    // Why the `count` rows just read from `path` may not replace the table:
    // the one line to say; empty when they may. The window refuses rows
    // whose errors overflow its scale.
    virtual std::string RefusedRows(const ResultTable& /*rows*/, int /*count*/, const std::string& /*path*/) const {
        return {};
    }

private:
    void CloseResultsFile();
    bool m_resultsLookLikePoints = false;
};
