#include "app/viewer_app.h"

CViewerApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
