// F4: the scale from two clicked points and the distance between them, and
// the offer to keep it in a plan frame file.
#include <cmath>
#include <string>

#include "data/number_text.h"
#include "frame/viewer_frame.h"
#include "platform/dialog_seam.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

void CViewerFrame::StartOrCancelScale() {
    m_scalePick = m_scalePick == ScalePick::Off ? ScalePick::First : ScalePick::Off;
    InvalidateRect(nullptr, TRUE);
}

void CViewerFrame::PickScalePoint(CPoint plan) {
    if (m_scalePick == ScalePick::First) {
        m_scalePoints[0] = plan;
        m_scalePick = ScalePick::Second;
        InvalidateRect(nullptr, TRUE);
        return;
    }
    // The same pixel twice measures nothing: the second point is still wanted.
    if (plan.x == m_scalePoints[0].x && plan.y == m_scalePoints[0].y) return;
    m_scalePoints[1] = plan;
    m_scalePick = ScalePick::Distance;
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
    AskScaleDistance();
}

void CViewerFrame::AskScaleDistance() {
    const double pixels = std::hypot(double(m_scalePoints[1].x) - m_scalePoints[0].x,
                                     double(m_scalePoints[1].y) - m_scalePoints[0].y);
    std::string text;
    double metres = 0;
    while (true) {
        char prompt[160];
        std::snprintf(prompt, sizeof prompt, "The two points are %.1f pixels apart. Their distance in metres:", pixels);
        if (!AfxGetDialogSeam().AskText(prompt, text)) {
            m_scalePick = ScalePick::Off;
            InvalidateRect(nullptr, TRUE);
            return;
        }
        if (!(ParseNumber(text, metres) && metres > 0)) {
            AfxMessageBox(("Not a distance in metres: \"" + text + "\". Type a number above 0, such as 12.5.").c_str());
            continue;
        }
        // No scale, or one the rows' errors overflow (they would show as
        // infinite): another distance is asked.
        const double resolution = metres / pixels;
        if (const auto problem = ResolutionProblem(resolution, ExactNumber(resolution))) {
            AfxMessageBox(("No scale from " + text + " metres: " + *problem + ".").c_str());
            continue;
        }
        const std::string refused = NonFiniteRows(ShownRows(*this), m_pointErrors ? &*m_pointErrors : nullptr, m_floors,
                                                  m_resultsPath, Scale::FromMetresPerPixel(resolution));
        if (refused.empty()) break;
        AfxMessageBox(refused.c_str());
    }
    m_scalePick = ScalePick::Off;
    if (!m_planFrame) m_planFrame = PlanFrame();
    m_planFrame->resolution = metres / pixels;
    InvalidateRect(nullptr, TRUE);
    AfterDataChanged();
    OfferToSaveFrame();
}

void CViewerFrame::OfferToSaveFrame() {
    const std::string question = "The scale is set: " + ExactNumber(m_planFrame->resolution) +
                                 " metres per pixel. Save it as a plan frame file?";
    if (AfxMessageBox(question.c_str(), MB_YESNO) != IDYES) return;
    // The current folder stays: the classic files are named relative to it.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, nullptr);
    if (dialog.DoModal() == IDCANCEL) return;
    PlanFrame frame = *m_planFrame;
    frame.image = m_mapPath;  // the plan shown, wherever the frame's own image was
    if (!WritePlanFrame(frame, dialog.GetPathName())) AfxMessageBox("Unable to write to file.");
}
