// One table of the viewer's keys, in the order of the F1 help: each key's
// message, code, name (as the README names it), command and help line, with
// the lines of the help that name no key (the mouse, the wheel) between
// them. OnChar and OnKeyDown run what it says; the help is made from it.
// A new command key is one row here and one member function of the window.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/layers.h"
#include "platform/afx_types.h"

class CViewerFrame;

struct ViewerKey {
    UINT message = 0;  // WM_CHAR (a character), WM_KEYDOWN (a key that types none), 0: a help line only
    UINT code = 0;     // the character, or the virtual key
    std::string name;  // "l", "F2", "Page Up"; empty on a help line only
    void (CViewerFrame::*command)() = nullptr;
    const LayerSwitch* layer = nullptr;  // a layer key flips its layer instead
    // Its line of the help, the name and the text three blanks apart ("F5
    // read the last files again"); on a key, empty when the line of a key
    // before says it too. Lines wider than kHelpWidth wrap under the text.
    std::string help;
};

inline constexpr std::size_t kHelpWidth = 52;

const std::vector<ViewerKey>& ViewerKeys();

// The row of a key, or null: keys not in the table only repaint.
const ViewerKey* KeyFor(UINT message, UINT code);

// The F1 help, line by line.
const std::vector<std::string>& HelpLines();

// One help line cut into lines of at most `width` characters at blanks, the
// lines after the first indented to where its text begins.
std::vector<std::string> WrapHelpLine(const std::string& line, std::size_t width);
