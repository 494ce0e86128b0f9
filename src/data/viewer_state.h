// Everything the viewer shows and edits: the results table, the sample list
// and the six layer switches, with the two list operations and the file
// readers and writer. The window class derives from this.
#pragma once

#include <cstdio>

#include "platform/cstring.h"

struct ResultTable;
struct SampleTable;

class CViewerState {
public:
    static constexpr int kSlots = 1024;         // slots per column
    static constexpr int kMaxRows = 1023;       // the last slot holds the end value
    static constexpr int kMaxSamples = 1024;
    static constexpr int kEnd = -1;             // ends the results table

    CViewerState();
    virtual ~CViewerState();
    CViewerState(const CViewerState&) = delete;
    CViewerState& operator=(const CViewerState&) = delete;

    // Empty table and list, all layers on, no file.
    void SetInitialState();

    bool AddSample(int x, int y);
    bool RemoveLastSample();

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

    // The first n rows of `rows` as the table, the end value behind them.
    void SetResultRows(const ResultTable& rows, int n);
    // The first n samples of `samples` as the list.
    void SetSamples(const SampleTable& samples, int n);

    CString m_strText;
    FILE* m_pFile = nullptr;
    int m_nX1[kSlots];
    int m_nY1[kSlots];
    int m_nX2[kSlots];
    int m_nY2[kSlots];
    int m_nSampleX[kSlots];
    int m_nSampleY[kSlots];
    int m_nSamples = 0;
    bool m_bShowNumbers = true;
    bool m_bShowMap = true;
    bool m_bShowFirstPath = true;
    bool m_bShowSecondPath = true;
    bool m_bShowMarks = true;
    bool m_bShowSamples = true;

protected:
    // Invalidates the whole client area; the window overrides it.
    virtual void RequestWholeRepaint() {}

private:
    void CloseResultsFile();
};
