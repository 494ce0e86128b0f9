// What a plot shows: the results table, the sample list and the six layer
// switches, with the two list operations. Plain data: no file, no screen.
// The viewer's window is one; quivale-plot draws each input from one.
#pragma once

struct ResultTable;
struct SampleTable;

struct PlotData {
    static constexpr int kSlots = 1024;    // slots per column
    static constexpr int kMaxRows = 1023;  // the last slot holds the end value
    static constexpr int kMaxSamples = 1024;
    static constexpr int kEnd = -1;        // ends the results table

    // Every slot cleared, then the initial state.
    PlotData();

    // Empty table and list, all layers on; the slots behind keep their values.
    void SetInitialState();

    // False when the list is full, or empty; nothing changes then.
    bool AddSample(int x, int y);
    bool RemoveLastSample();

    // The first n rows of `rows` as the table, the end value behind them.
    void SetResultRows(const ResultTable& rows, int n);
    // The first n samples of `samples` as the list.
    void SetSamples(const SampleTable& samples, int n);

    // The results table: row i is (m_nX1[i], m_nY1[i]) and (m_nX2[i],
    // m_nY2[i]); the first kEnd in m_nX1 ends it (in m_nX2 for the second
    // path).
    int m_nX1[kSlots];
    int m_nY1[kSlots];
    int m_nX2[kSlots];
    int m_nY2[kSlots];
    // The sample list: the first m_nSamples slots.
    int m_nSampleX[kSlots];
    int m_nSampleY[kSlots];
    int m_nSamples = 0;
    bool m_bShowNumbers = true;
    bool m_bShowMap = true;
    bool m_bShowFirstPath = true;
    bool m_bShowSecondPath = true;
    bool m_bShowMarks = true;
    bool m_bShowSamples = true;
};
