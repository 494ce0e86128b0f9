#pragma once

#include "frame/viewer_start.h"
#include "platform/window.h"

class CViewerApp : public CWinApp {
public:
    BOOL InitInstance() override;

    // What the command line gave, for the window to start with.
    ViewerStart m_start;
};
