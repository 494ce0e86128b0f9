// A runtime folder for the toolkit when the session names none.
// At start the toolkit looks into the runtime folder (XDG_RUNTIME_DIR) to see
// whether it runs in a sandbox. Without that variable (a login over ssh, a
// container, a bare virtual display) it prints "XDG_RUNTIME_DIR not set" on
// stderr and falls back to a folder of the user's own under /tmp.
#pragma once

// When XDG_RUNTIME_DIR is unset or empty, names that same folder,
// TMPDIR (or /tmp) + "/runtime-" + the user's name, in it: the toolkit then
// makes it (mode 0700) when it is missing, as before, but without the
// notice. What is wrong with a folder named there (its owner, its mode) the
// toolkit still says.
void ProvideRuntimeFolder();
