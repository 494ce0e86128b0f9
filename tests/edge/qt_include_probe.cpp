// Compiled as if it were a file of each layer: a toolkit header must not be
// found there. Only the control build, which links the toolkit, compiles it.
#include <QImage>

int QtIncludeProbe() { return QImage().width(); }
