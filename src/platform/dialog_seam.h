// Every modal dialog and message box of the program goes through this seam.
// The real one shows Qt's own widget dialogs; tests install a scripted one
// that reads the texts and gives the answers.
#pragma once

#include <string>

#include "platform/afx_types.h"

class CDialogSeam {
public:
    virtual ~CDialogSeam() = default;

    // Shows `text` with the buttons of `type` (MB_OK or MB_YESNO) and returns
    // the answer (IDOK, IDYES or IDNO).
    virtual int MessageBox(const std::string& text, UINT type) = 0;

    // Runs an open (`open` true) or save file dialog with the OFN_ flags.
    // Returns false when cancelled; otherwise `path` is the chosen file with
    // its folder.
    virtual bool ChooseFile(bool open, DWORD flags, std::string& path) = 0;
};

// The seam in use: the scripted one if a test installed one, else the real one.
CDialogSeam& AfxGetDialogSeam();

// Installs a seam; null goes back to the real dialogs.
void AfxSetDialogSeam(CDialogSeam* seam);
