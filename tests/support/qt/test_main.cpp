// One main for every test executable: the application object on the
// offscreen platform (unless the caller chose another), so tests run
// without a display.
#include <gtest/gtest.h>

#include "support/qt/gui_session.h"

int main(int argc, char** argv) {
    GuiSession session(argc, argv, true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
