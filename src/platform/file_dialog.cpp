/*
 * Runs the seam's file dialog, makes the answer an absolute path and, unless the flags forbid it,
 * moves the process into that file's folder.
 */
#include "platform/file_dialog.h"

#include <unistd.h>

#include <filesystem>

#include "platform/dialog_seam.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR, LPCTSTR, DWORD dwFlags, LPCTSTR)
    : m_open(bOpenFileDialog != FALSE), m_flags(dwFlags) {}

int CFileDialog::DoModal() {
    std::string path;
    if (!AfxGetDialogSeam().ChooseFile(m_open, m_flags, path) || path.empty()) return IDCANCEL;
    // Absolute, so that it still names the file once the folder changed.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    m_path = error ? path : absolute.string();
    // A bare name, possible when absolute() fails, has no folder part to enter, so chdir is not
    // tried.
    if (!(m_flags & OFN_NOCHANGEDIR) && m_path.find('/') != std::string::npos)
        m_enteredFolder = chdir(std::filesystem::path(m_path).parent_path().c_str()) == 0;
    return IDOK;
}

CString CFileDialog::GetFileName() const { return CString(std::filesystem::path(m_path).filename().c_str()); }
