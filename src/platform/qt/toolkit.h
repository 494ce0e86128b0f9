// What the toolkit side offers besides the classic calls it implements.
#pragma once

// Makes the toolkit's own dialogs and message boxes the real ones. Call it
// once the application object exists.
void AfxUseToolkitDialogs();
