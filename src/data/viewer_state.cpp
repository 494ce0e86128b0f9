/*
 * Sets the viewer's starting state and closes a file still open at destruction.
 */
#include "data/viewer_state.h"

CViewerState::CViewerState() { SetInitialState(); }

CViewerState::~CViewerState() {
    if (m_pFile) std::fclose(m_pFile);
}

void CViewerState::SetInitialState() {
    m_pFile = nullptr;
    m_strText.Empty();
    PlotData::SetInitialState();
}
