#pragma once

#include "platform/window.h"

class CViewerApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
