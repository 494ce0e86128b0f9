// Compiled as a file of the data layer would be: a platform header must not
// be found there (it is for the layers above).
#include "platform/cstring.h"

CString ProbeText() { return CString("probe"); }
