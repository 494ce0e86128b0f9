// The font of text laid out in columns (the figures): DejaVu Sans Mono,
// loaded from its file, so that the columns line up whichever fonts the
// machine has and whatever fontconfig calls "monospace".
#pragma once

#include <QFont>

// At the size the desktop gives fixed-pitch text; the desktop's own
// fixed-pitch font only when the file cannot be loaded.
QFont FixedPitchFont();
