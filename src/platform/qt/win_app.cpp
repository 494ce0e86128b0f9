#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/toolkit.h"
#include "platform/qt/runtime_folder.h"
#include "platform/window.h"

namespace {

CWinApp* g_app = nullptr;

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool X11Chosen() {
    const char* platform = Env("QT_QPA_PLATFORM");
    if (platform != nullptr) return std::strncmp(platform, "xcb", 3) == 0;
    return Env("WAYLAND_DISPLAY") == nullptr;
}

// Why the program cannot show a window, as far as the environment tells
// before the toolkit starts; empty when it may. (Whether the display
// answers, the toolkit finds out on its own connection: a second one here
// would cost start-up time.)
std::string MissingDisplay() {
    if (X11Chosen() && Env("DISPLAY") == nullptr) return "no display is set (DISPLAY is empty)";
    return {};
}

// Why the toolkit could not start.
std::string ToolkitFailure() {
    if (X11Chosen() && Env("DISPLAY") != nullptr) return std::string("cannot open display ") + Env("DISPLAY");
    const char* platform = Env("QT_QPA_PLATFORM");
    return std::string("the toolkit could not open its platform \"") + (platform ? platform : "xcb") + "\"";
}

const char* g_program = "quivale-viewer";

// The line starts with the program's name, as its every other line does;
// the hint names the program as it was started.
void SayNoDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "quivale-viewer: needs a graphical display, but %s; run it in a desktop session, or under a "
                 "virtual one: xvfb-run -a %s\n",
                 why.c_str(), g_program);
}

// While the toolkit starts: its messages wait, and a fatal one (no platform
// could be opened) becomes the one line above instead of an abort.
struct StartMessage {
    QtMsgType type;
    std::string category;
    std::string text;
};
std::vector<StartMessage>* g_startMessages = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        SayNoDisplay(ToolkitFailure());
        std::_Exit(1);
    }
    if (g_startMessages)
        g_startMessages->push_back(
            {type, context.category ? context.category : "", text.toLocal8Bit().toStdString()});
}

QApplication* StartToolkit(int& argc, char** argv) {
    std::vector<StartMessage> messages;
    g_startMessages = &messages;
    g_previousHandler = qInstallMessageHandler(StartupMessageHandler);
    auto* toolkit = new QApplication(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    g_startMessages = nullptr;
    // The toolkit works: what it said on the way is worth seeing.
    for (const StartMessage& m : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (g_previousHandler)
            g_previousHandler(m.type, context, QString::fromLocal8Bit(m.text.c_str()));
        else
            std::fprintf(stderr, "%s\n", m.text.c_str());
    }
    return toolkit;
}

}  // namespace

CWinApp::CWinApp(LPCTSTR) { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() { return QApplication::exec(); }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_app; }

int AfxWinMain(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr) g_program = argv[0];
    const std::string missing = MissingDisplay();
    if (!missing.empty()) {
        SayNoDisplay(missing);
        return 1;
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    ProvideRuntimeFolder();
    // The toolkit sees only the program's name: the arguments are the
    // program's own, and the toolkit's options (-style, -qwindowtitle,
    // -reverse ...) would change a window that opens the same way every time.
    // It keeps a reference to the argument count and list: both live until
    // the process ends, which the program leaves through exit().
    static char* s_argv[] = {argc > 0 ? argv[0] : const_cast<char*>(g_program), nullptr};
    static int s_argc = 1;
    static QApplication* toolkit = StartToolkit(s_argc, s_argv);
    (void)toolkit;
    AfxUseToolkitDialogs();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 0;
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
