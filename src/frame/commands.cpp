// Keys, clicks and the load and save commands of the main window.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/viewer_frame.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

void CViewerFrame::OnChar(UINT nChar, UINT, UINT) {
    if (m_helpShown) {
        ToggleHelp();
        return;
    }
    if (const ViewerKey* key = KeyFor(WM_CHAR, nChar)) RunKey(*key);
    InvalidateRect(nullptr, TRUE);
}

void CViewerFrame::RunKey(const ViewerKey& key) {
    if (key.layer)
        this->*(key.layer->member) = !(this->*(key.layer->member));
    else if (key.command)
        (this->*key.command)();
}

// Clicks give the plan pixel under the pointer, whatever the zoom.
void CViewerFrame::OnLButtonDown(UINT nFlags, CPoint point) {
    if (TakesClick(point)) return;
    const CPoint at = m_view.PlanPixelAt(point);
    if (!(nFlags & MK_RBUTTON)) {
        ShowCoordinates(at);
        return;
    }
    if (AddSample(at.x, at.y)) {
        const CRect square = m_view.ClientRectOf(CRect(at.x - 3, at.y - 3, at.x + 3, at.y + 3));
        InvalidateRect(&square, TRUE);
    } else {
        AfxMessageBox("Out of room for sample!");
    }
}

void CViewerFrame::OnMButtonDown(UINT, CPoint point) {
    if (TakesClick(point)) return;
    // Only a clear Yes takes the sample back; a box closed any other way is a No.
    if (AfxMessageBox("Undo last add?", MB_YESNO) != IDYES) return;
    if (!RemoveLastSample()) AfxMessageBox("Cannot undo add!");
    InvalidateRect(nullptr, TRUE);
}

void CViewerFrame::ShowCoordinates(CPoint point) {
    CString text;
    text.Format("(%d,%d)", point.x, point.y);
    AfxMessageBox(text);
}

void CViewerFrame::LoadDataFile() {
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr);
    if (dialog.DoModal() == IDCANCEL) return;
    m_strText = dialog.GetFileName();
    const bool samples = m_strText.Find(".samples") != -1;
    // The file is read from the path the dialog chose; should its folder not
    // have become the current one, the file is not read at all, as a bare
    // name would have named one of the folder we are still in.
    const std::string path = dialog.GetPathName();
    if (!dialog.EnteredFolder())
        ReportUnreadable(samples);
    else if (samples) {
        if (ReadSamplesFile(path, m_strText, true)) NoteSamplesRead(path);
    } else if (ReadResultsFile(path, true)) {
        NoteResultsRead(path);
    }
}

void CViewerFrame::SaveSamples() {
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    if (dialog.DoModal() == IDCANCEL) return;
    m_strText = dialog.GetFileName();
    if (!dialog.EnteredFolder())
        ReportUnwritable();
    else
        WriteSamplesFile(dialog.GetPathName());
}
