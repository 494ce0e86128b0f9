/*
 * Moves the start data into a new frame, shows it, then loads files.
 */
#include "app/viewer_app.h"

#include "frame/viewer_frame.h"

BOOL CViewerApp::InitInstance() {
    auto* frame = new CViewerFrame(std::move(m_start));
    m_pMainWnd = frame;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    frame->LoadStartFiles();
    return TRUE;
}
