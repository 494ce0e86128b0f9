// The main window: it owns the viewer state and the two images, draws the
// plot, and turns keys and clicks into commands.
#pragma once

#include "data/viewer_state.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "render/plot_images.h"

class CViewerFrame : public CFrameWnd, public CViewerState, public CPlotImages {
public:
    // Creates the window and its drawing resources, or ends the process
    // with status -1 after saying what failed.
    CViewerFrame();
    ~CViewerFrame() override;

    // Message handlers.
    void OnPaint();
    void OnDestroy();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);

    // Commands.
    void LoadDataFile();
    void SaveSamples();
    void ShowCoordinates(CPoint point);

protected:
    void RequestWholeRepaint() override;

    DECLARE_MESSAGE_MAP()
};

// The window title.
extern const char* const kViewerTitle;
