#include "data/viewer_state.h"

#include <algorithm>

CViewerState::CViewerState() {
    // Only slot 0 and the list count carry meaning at start; the rest is
    // cleared so that nothing depends on leftover memory.
    for (int* column : {m_nX1, m_nY1, m_nX2, m_nY2, m_nSampleX, m_nSampleY})
        std::fill(column, column + kSlots, 0);
    SetInitialState();
}

CViewerState::~CViewerState() {
    if (m_pFile) std::fclose(m_pFile);
}

void CViewerState::SetInitialState() {
    m_pFile = nullptr;
    m_strText.Empty();
    m_nX1[0] = m_nY1[0] = m_nX2[0] = m_nY2[0] = kEnd;
    m_nSamples = 0;
    m_bShowNumbers = m_bShowMap = m_bShowFirstPath = true;
    m_bShowSecondPath = m_bShowMarks = m_bShowSamples = true;
}

bool CViewerState::AddSample(int x, int y) {
    if (m_nSamples == kMaxSamples) return false;
    m_nSampleX[m_nSamples] = x;
    m_nSampleY[m_nSamples] = y;
    ++m_nSamples;
    return true;
}

bool CViewerState::RemoveLastSample() {
    if (m_nSamples == 0) return false;
    --m_nSamples;
    return true;
}
