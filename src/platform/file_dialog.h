// The common open and save dialogs.
#pragma once

#include <string>

#include "platform/afx_types.h"
#include "platform/cstring.h"

class CFileDialog {
public:
    // Filter, default extension and initial name are not supported: the
    // program passes none.
    CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                DWORD dwFlags = 0, LPCTSTR lpszFilter = nullptr);

    // IDOK or IDCANCEL. After IDOK, unless OFN_NOCHANGEDIR was given, the
    // current directory is the folder of the chosen file, if it could be
    // entered (EnteredFolder).
    int DoModal();
    // False when the chosen file's folder could not be made the current
    // directory: its bare name would then name a file of another folder.
    bool EnteredFolder() const { return m_enteredFolder; }

    // The chosen name without its folder.
    CString GetFileName() const;
    // The chosen file with its folder, absolute: it names the file wherever
    // the current folder is.
    std::string GetPathName() const { return m_path; }

private:
    bool m_open;
    DWORD m_flags;
    std::string m_path;
    bool m_enteredFolder = true;
};
