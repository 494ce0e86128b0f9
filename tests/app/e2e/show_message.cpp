// Shows one OK message box through the viewer's real dialogs, with the text
// given, and prints the answer: the reference that the start-up failure's
// box is compared with.
//   quivale-show-message TEXT
#include <cstdio>

#include "support/qt/gui_session.h"
#include "platform/message_box.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TEXT\n", argv[0]);
        return 2;
    }
    GuiSession session(argc, argv, false);
    std::printf("%d\n", AfxMessageBox(argv[argc - 1]));
    return 0;
}
