/*
 * Brings the program up and holds the pointer to its application object. The CWinApp constructor
 * records the object, which is how AfxWinMain finds it, so one must exist before AfxWinMain asks
 * for it. AfxWinMain then goes in a fixed order: display check, toolkit, InitInstance, Run.
 */
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include "platform/window.h"

namespace {

CWinApp* g_app = nullptr;

// Why the program cannot show a window here, or empty when it can.
std::string MissingDisplay() {
    // Either variable being set, even to an empty string, skips the X11 probe below, since the
    // toolkit may then not use DISPLAY at all.
    if (std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return {};
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return "no display is set (DISPLAY is empty)";
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display, &screen);
    const bool failed = xcb_connection_has_error(connection) != 0;
    // xcb_connect returns a connection object even when it fails, so it is released on both paths.
    xcb_disconnect(connection);
    if (failed) return std::string("cannot open display ") + display;
    return {};
}

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName) { g_app = this; }

CWinApp::~CWinApp() {
    // A later application object may have taken the pointer over, and it must keep it.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() { return QApplication::exec(); }

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(int argc, char** argv) {
    const std::string missing = MissingDisplay();
    const char* program = argc > 0 ? argv[0] : "quivale-viewer";
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "%s: needs a graphical display, but %s; run it in a desktop session, or under a "
                     "virtual one: xvfb-run -a %s\n",
                     program, missing.c_str(), program);
        return 1;
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Lives until the process ends: the program leaves through exit().
    static QApplication* toolkit = new QApplication(argc, argv);
    (void)toolkit;
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !app->InitInstance()) return 0;
    return app->Run();
}
