/*
 * Answers each request for a dialog from two plain pointers, the installed seam before the
 * toolkit's. Neither is owned here, so a seam must outlive its registration.
 */
#include "platform/dialog_seam.h"

#include <cstdio>

bool DialogSeam::Progress(const std::string&, std::int64_t, std::int64_t, int) { return true; }
void DialogSeam::EndProgress() {}
bool DialogSeam::AskText(const std::string&, std::string&) { return false; }

namespace {

class PlainDialogs : public DialogSeam {
public:
    int MessageBox(const std::string& text, UINT type) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return type == MB_YESNO ? IDNO : IDOK;
    }
    bool ChooseFile(bool, DWORD, std::string&) override { return false; }
};

DialogSeam* g_installed = nullptr;
DialogSeam* g_toolkit = nullptr;

}  // namespace

DialogSeam& AfxGetDialogSeam() {
    // Built on the first call, so there is a seam to return even before either pointer is set.
    static PlainDialogs plain;
    if (g_installed) return *g_installed;
    return g_toolkit ? *g_toolkit : plain;
}

void AfxSetDialogSeam(DialogSeam* seam) { g_installed = seam; }

void AfxSetToolkitDialogSeam(DialogSeam* seam) { g_toolkit = seam; }
