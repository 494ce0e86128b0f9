#include <cstdio>
#include <new>

#include "app/viewer_app.h"
#include "app/viewer_arguments.h"

CViewerApp theApp;

int main(int argc, char** argv) {
    // A plan too large for the memory there is (or the process may have)
    // ends the start with one line, as quivale-plot says it.
    try {
        const int status = PrepareViewer(argc, argv, theApp.m_start);
        if (status >= 0) return status;
        return AfxWinMain(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("quivale-viewer: out of memory\n", stderr);
        return 1;
    }
}
