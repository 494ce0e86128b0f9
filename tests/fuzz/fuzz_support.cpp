#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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
    const int count = Dialogs().shown;
    Dialogs().shown = 0;
    return count;
}

const std::string& InputFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/quivale-fuzz-" + std::to_string(getpid());
    static const bool cleanup = (std::atexit([] { std::remove(path.c_str()); }), true);
    (void)cleanup;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}
