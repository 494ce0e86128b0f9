// The application object for programs and tests that draw or show dialogs.
// With `offscreenWhenUnset`, a run with no QT_QPA_PLATFORM chosen uses the
// offscreen platform, so it works without a display.
#pragma once

#include <memory>

class GuiSession {
public:
    GuiSession(int& argc, char** argv, bool offscreenWhenUnset);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;


private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
