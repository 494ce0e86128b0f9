/*
 * Fills and resets the fixed arrays a plot is drawn from. The results table ends at the kEnd
 * behind its last row and the sample list at m_nSamples, so emptying either moves its end and
 * leaves the old values behind it.
 */
#include "data/plot_data.h"

#include <algorithm>
#include <cstddef>

#include "data/file_reading.h"
#include "data/layers.h"

PlotData::PlotData() {
    // Only slot 0 and the list count carry meaning at start; the rest is
    // cleared so that nothing depends on leftover memory.
    for (int* column : {m_nX1, m_nY1, m_nX2, m_nY2, m_nSampleX, m_nSampleY})
        std::fill(column, column + kSlots, 0);
    SetInitialState();
}

void PlotData::SetInitialState() {
    m_nX1[0] = m_nY1[0] = m_nX2[0] = m_nY2[0] = kEnd;
    m_nSamples = 0;
    // Goes through the shared list of switches, so a layer added there is turned on here too.
    for (const LayerSwitch& layer : kLayerSwitches) this->*layer.member = true;
}

bool PlotData::AddSample(int x, int y) {
    if (m_nSamples == kMaxSamples) return false;
    m_nSampleX[m_nSamples] = x;
    m_nSampleY[m_nSamples] = y;
    ++m_nSamples;
    return true;
}

bool PlotData::RemoveLastSample() {
    if (m_nSamples == 0) return false;
    --m_nSamples;
    return true;
}

// n must be from 0 to kMaxRows: with 1023 rows the end value takes slot 1023, the last.
void PlotData::SetResultRows(const ResultTable& rows, int n) {
    for (int i = 0; i < n; ++i) {
        const auto at = std::size_t(i);
        m_nX1[i] = rows.x1[at];
        m_nY1[i] = rows.y1[at];
        m_nX2[i] = rows.x2[at];
        m_nY2[i] = rows.y2[at];
    }
    m_nX1[n] = m_nY1[n] = m_nX2[n] = m_nY2[n] = kEnd;
}

void PlotData::SetSamples(const SampleTable& samples, int n) {
    for (int i = 0; i < n; ++i) {
        m_nSampleX[i] = samples.x[std::size_t(i)];
        m_nSampleY[i] = samples.y[std::size_t(i)];
    }
    m_nSamples = n;
}
