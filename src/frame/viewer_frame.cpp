#include "frame/viewer_frame.h"

#include <cstdlib>

#include "platform/message_box.h"
#include "render/plot_painter.h"

const char* const kViewerTitle = "QUIVALE Results Viewer v1.2";

namespace {

// Start-up failures end the process once the user has read why.
[[noreturn]] void Fail(const char* message) {
    AfxMessageBox(message);
    std::exit(-1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewerFrame, CFrameWnd)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_MBUTTONDOWN()
END_MESSAGE_MAP()

CViewerFrame::CViewerFrame() {
    if (!Create(nullptr, kViewerTitle, WS_OVERLAPPEDWINDOW, CRect(0, 0, kPlotWidth, kPlotHeight + kCaptionAllowance)))
        Fail("Failed to create window");

    CClientDC client(this);
    switch (LoadBuiltIn(&client)) {
        case LoadStep::NoMap:
        case LoadStep::NoMark: Fail("Failed to load map bitmap");
        case LoadStep::NoMapSurface:
        case LoadStep::NoMarkSurface: Fail("Failed to create compatible device context");
        case LoadStep::Done: break;
    }
    SetInitialState();
}

CViewerFrame::~CViewerFrame() {
    m_strText.Empty();
    m_dcMark.DeleteDC();
    m_dcMap.DeleteDC();
    m_bmpMark.DeleteObject();
    m_bmpMap.DeleteObject();
}

void CViewerFrame::OnPaint() {
    CPaintDC dc(this);
    PaintPlot(dc, *this, m_dcMap, m_dcMark);
}

void CViewerFrame::OnDestroy() {
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    std::exit(0);
}

void CViewerFrame::RequestWholeRepaint() { InvalidateRect(nullptr, TRUE); }
