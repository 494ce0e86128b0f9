/*
 * Decides which dialogs the program talks to: AfxGetDialogSeam prefers the installed seam, then
 * the toolkit's, then a plain fallback, and looks at both pointers anew on each call.
 */
#include "platform/dialog_seam.h"

#include <cstdio>

bool CDialogSeam::Progress(const std::string&, std::int64_t, std::int64_t, int) { return true; }
void CDialogSeam::EndProgress() {}
bool CDialogSeam::AskText(const std::string&, std::string&) { return false; }

namespace {

class CPlainDialogs : public CDialogSeam {
public:
    int MessageBox(const std::string& text, UINT type) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return type == MB_YESNO ? IDNO : IDOK;
    }
    bool ChooseFile(bool, DWORD, std::string&) override { return false; }
};

// Neither pointer owns its seam: a seam must outlive its time here, or be replaced by null before
// it is destroyed.
CDialogSeam* g_installed = nullptr;
CDialogSeam* g_toolkit = nullptr;

}  // namespace

CDialogSeam& AfxGetDialogSeam() {
    static CPlainDialogs plain;
    if (g_installed) return *g_installed;
    return g_toolkit ? *g_toolkit : plain;
}

void AfxSetDialogSeam(CDialogSeam* seam) { g_installed = seam; }

void AfxSetToolkitDialogSeam(CDialogSeam* seam) { g_toolkit = seam; }
