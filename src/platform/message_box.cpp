/*
 * Sends message boxes to the dialog seam in use, with null as empty text.
 */
#include "platform/message_box.h"

#include "platform/dialog_seam.h"

int AfxMessageBox(LPCTSTR text, UINT type) {
    return AfxGetDialogSeam().MessageBox(text ? text : "", type);
}
