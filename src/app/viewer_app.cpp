#include "app/viewer_app.h"

#include "frame/viewer_frame.h"
#include "platform/message_box.h"

BOOL CViewerApp::InitInstance() {
    auto* frame = new CViewerFrame(std::move(m_start));
    if (const std::optional<std::string>& failure = frame->StartFailure()) {
        // The window never shows; it is left as it is while the process ends.
        AfxMessageBox(failure->c_str());
        m_startFailed = true;
        return FALSE;
    }
    m_pMainWnd = frame;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    frame->LoadStartFiles();
    return TRUE;
}

int CViewerApp::ExitInstance() { return m_startFailed ? -1 : 0; }
