// The viewer's own start-up (display check, toolkit, window, both images,
// first paint), reporting the moment its first paint is on screen.
#include "app/viewer_app.h"
#include "support/qt/test_input.h"
#include "startup_report.h"

namespace {

class StartupViewerApp : public CViewerApp {
public:
    BOOL InitInstance() override {
        testinput::AfterFirstPaint(ReportFirstPaintAndExit);
        return CViewerApp::InitInstance();
    }
};

StartupViewerApp theApp;

}  // namespace

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
