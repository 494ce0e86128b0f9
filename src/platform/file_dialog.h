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
    // current directory is the folder of the chosen file.
    int DoModal();

    CString GetPathName() const { return CString(m_path); }
    // The chosen name without its folder.
    CString GetFileName() const;

private:
    bool m_open;
    DWORD m_flags;
    std::string m_path;
};
