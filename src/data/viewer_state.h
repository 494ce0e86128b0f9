// Everything the viewer shows and edits (the plot data), with the file
// readers and writer. The window class derives from this.
#pragma once

#include <cstdio>

#include "data/plot_data.h"
#include "platform/cstring.h"

class CViewerState : public PlotData {
public:
    CViewerState();
    virtual ~CViewerState();
    CViewerState(const CViewerState&) = delete;
    CViewerState& operator=(const CViewerState&) = delete;

    // Empty table and list, all layers on, no file.
    void SetInitialState();

    // The file named by m_strText, relative to the current directory.
    void ReadResultsFile() { ReadResultsFile(true); }
    void WriteSamplesFile();
    void ReadSamplesFile(const char* name) { ReadSamplesFile(name, true); }
    // The same, telling how many rows or samples were read only when
    // `sayCount`; every other message is the same. True when the file was
    // read (the table or list replaced).
    bool ReadResultsFile(bool sayCount);
    bool ReadSamplesFile(const char* name, bool sayCount);

    // What the readers and the writer say when their file cannot be opened
    // (`samples`: the samples reader's text, else the results reader's).
    void ReportUnreadable(bool samples);
    void ReportUnwritable();

    CString m_strText;
    FILE* m_pFile = nullptr;

protected:
    // Invalidates the whole client area; the window overrides it.
    virtual void RequestWholeRepaint() {}

private:
    void CloseResultsFile();
};
