#include "app/viewer_app.h"

#include "frame/viewer_frame.h"

BOOL CViewerApp::InitInstance() {
    m_pMainWnd = new CViewerFrame;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}
