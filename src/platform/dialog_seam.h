// Every modal dialog and message box of the program goes through this seam.
// The real one shows the toolkit's own widget dialogs; tests install a
// scripted one that reads the texts and gives the answers. A program without
// the toolkit gets a plain one: texts on standard error, every question
// answered No, every file dialog cancelled.
#pragma once

#include <cstdint>
#include <string>

#include "platform/afx_types.h"

class DialogSeam {
public:
    virtual ~DialogSeam() = default;

    // Shows `text` with the buttons of `type` (MB_OK or MB_YESNO) and returns
    // the answer (IDOK, IDYES or IDNO).
    virtual int MessageBox(const std::string& text, UINT type) = 0;

    // Runs an open (`open` true) or save file dialog with the OFN_ flags.
    // Returns false when cancelled; otherwise `path` is the chosen file with
    // its folder.
    virtual bool ChooseFile(bool open, DWORD flags, std::string& path) = 0;

    // Asks for a line of text with `prompt`; `text` comes in as the text
    // offered and goes out as the answer. False when cancelled. The plain
    // seam cancels.
    virtual bool AskText(const std::string& prompt, std::string& text);

    // The progress of a long operation, reported now and then while it runs:
    // `done` of `total` (0 when unknown), `elapsedMs` since it began. Returns
    // false when the user asked to stop it. The real dialogs show it with a
    // Cancel button once it has run for half a second.
    virtual bool Progress(const std::string& text, std::int64_t done, std::int64_t total, int elapsedMs);
    // The operation has ended: its progress, if shown, goes away.
    virtual void EndProgress();
};

// The seam in use: the one installed, else the toolkit's, else the plain one.
DialogSeam& AfxGetDialogSeam();

// Installs a seam; null goes back to the toolkit's dialogs.
void AfxSetDialogSeam(DialogSeam* seam);

// The toolkit's dialogs, once the toolkit has started.
void AfxSetToolkitDialogSeam(DialogSeam* seam);
