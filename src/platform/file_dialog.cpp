/*
 * Runs the file dialog through the seam in use and keeps the chosen path.
 */
#include "platform/file_dialog.h"

#include <unistd.h>

#include "platform/dialog_seam.h"
#include "platform/path_parts.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR, LPCTSTR, DWORD dwFlags, LPCTSTR)
    : m_open(bOpenFileDialog != FALSE), m_flags(dwFlags) {}

int CFileDialog::DoModal() {
    std::string path;
    if (!AfxGetDialogSeam().ChooseFile(m_open, m_flags, path) || path.empty()) return IDCANCEL;
    m_path = path;
    // A path without a slash is already relative to the current directory, so there is no folder
    // to enter.
    if (!(m_flags & OFN_NOCHANGEDIR) && m_path.find('/') != std::string::npos)
        m_enteredFolder = chdir(FolderOf(m_path).c_str()) == 0;
    return IDOK;
}

CString CFileDialog::GetFileName() const { return CString(NameOf(m_path)); }
