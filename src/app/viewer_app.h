#pragma once

#include "frame/viewer_start.h"
#include "platform/window.h"

class CViewerApp : public CWinApp {
public:
    // Makes and shows the main window and reads the files of the command
    // line; a window that could not be made is said in a message box, and
    // the start ends with ExitInstance's -1.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // What the command line gave, for the window to start with.
    ViewerStart m_start;

private:
    bool m_startFailed = false;
};
