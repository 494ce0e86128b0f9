#include "support/qt/gui_session.h"

#include <QApplication>
#include <cstdlib>

#include "platform/qt/toolkit.h"
#include "platform/qt/runtime_folder.h"

struct GuiSession::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

GuiSession::GuiSession(int& argc, char** argv, bool offscreenWhenUnset) {
    if (offscreenWhenUnset && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's own dialogs, never the desktop's native ones: they behave the same
    // everywhere and tests can answer them.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    ProvideRuntimeFolder();
    m_impl = std::make_unique<Impl>(argc, argv);
    AfxUseToolkitDialogs();
}

GuiSession::~GuiSession() = default;
