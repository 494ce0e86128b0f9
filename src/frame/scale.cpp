// F4: the scale from two clicked points and the distance between them, and
// the offer to keep it in a plan frame file.
#include <cmath>
#include <filesystem>
#include <string>

#include "data/number_text.h"
#include "data/safe_write.h"
#include "frame/viewer_frame.h"
#include "platform/dialog_seam.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace {

// A YAML scalar in double quotes: any path reads back as it was.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// `path` as seen from `folder`, both absolute; the path itself when there is no way.
std::string RelativeTo(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path relative = fs::path(path).lexically_relative(fs::path(folder));
    return relative.empty() ? path : relative.string();
}

}  // namespace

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
        if (ParseNumber(text, metres) && metres > 0) break;
        AfxMessageBox(("Not a distance in metres: \"" + text + "\". Type a number above 0, such as 12.5.").c_str());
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
    if (!WriteFrameFile(dialog.GetPathName())) AfxMessageBox("Unable to write to file.");
}

bool CViewerFrame::WriteFrameFile(const std::string& path) const {
    namespace fs = std::filesystem;
    std::string text = "# The plan's pixels in metres, set with quivale-viewer.\n";
    text += "resolution: " + ExactNumber(m_planFrame->resolution) + "\n";
    text += "origin: [" + ExactNumber(m_planFrame->originX) + ", " + ExactNumber(m_planFrame->originY) + ", 0]\n";
    if (!m_mapPath.empty()) {
        std::error_code error;
        const fs::path folder = fs::absolute(fs::path(path), error).parent_path();
        text += "image: " + Quoted(RelativeTo(m_mapPath, folder.string())) + "\n";
    }
    if (m_planFrame->floor) text += "floor: " + std::to_string(*m_planFrame->floor) + "\n";
    SafeFileWriter writer(path);
    return writer.Open() && writer.Write(text.c_str()) && writer.Commit();
}
