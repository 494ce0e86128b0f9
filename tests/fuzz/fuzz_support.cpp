/*
 * Answers message boxes without a window and counts them; the first TakeMessageCount call installs
 * this, so targets make it before reading.
 */
#include "fuzz_support.h"

#include "platform/dialog_seam.h"

namespace {

class SilentDialogs : public DialogSeam {
public:
    int shown = 0;
    int MessageBox(const std::string&, UINT) override {
        ++shown;
        return IDOK;
    }
    bool ChooseFile(bool, DWORD, std::string&) override { return false; }
};

SilentDialogs& Dialogs() {
    static SilentDialogs dialogs;
    static const bool installed = (AfxSetDialogSeam(&dialogs), true);
    (void)installed;
    return dialogs;
}

}  // namespace

int TakeMessageCount() {
    // Reading clears the count, so a discarded call drops boxes left from earlier input.
    const int count = Dialogs().shown;
    Dialogs().shown = 0;
    return count;
}
