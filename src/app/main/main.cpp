/*
 * Starts the viewer, unless preparing it already gives an exit status of 0 or more.
 */
#include "app/viewer_app.h"
#include "app/viewer_arguments.h"

CViewerApp theApp;

int main(int argc, char** argv) {
    const int status = PrepareViewer(argc, argv, theApp.m_start);
    if (status >= 0) return status;
    return AfxWinMain(argc, argv);
}
