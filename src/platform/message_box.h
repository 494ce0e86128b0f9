#pragma once

#include "platform/afx_types.h"

// A modal message box; repaints go on behind it. Returns IDOK, IDYES or IDNO.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK);
