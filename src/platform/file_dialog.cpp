#include "platform/file_dialog.h"

#include <unistd.h>

#include "platform/dialog_seam.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR, LPCTSTR, DWORD dwFlags, LPCTSTR)
    : m_open(bOpenFileDialog != FALSE), m_flags(dwFlags) {}

int CFileDialog::DoModal() {
    std::string path;
    if (!AfxGetDialogSeam().ChooseFile(m_open, m_flags, path) || path.empty()) return IDCANCEL;
    m_path = path;
    if (!(m_flags & OFN_NOCHANGEDIR)) {
        const auto slash = m_path.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = slash == 0 ? "/" : m_path.substr(0, slash);
            m_enteredFolder = chdir(folder.c_str()) == 0;
        }
    }
    return IDOK;
}

CString CFileDialog::GetFileName() const {
    const auto slash = m_path.rfind('/');
    return CString(slash == std::string::npos ? m_path : m_path.substr(slash + 1));
}
