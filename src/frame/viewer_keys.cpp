/*
 * Builds one list of keys and help texts and serves two users from it: the lookup of what a key
 * press runs, and the lines of the F1 help. The list is made on the first call and not changed
 * afterwards, so pointers to its rows stay valid. Lookup compares message and code row by row; the
 * help walks the same rows in order, so moving a row moves its line on screen.
 */
#include "frame/viewer_keys.h"

#include "frame/viewer_frame.h"

namespace {

using Command = void (CViewerFrame::*)();

ViewerKey Char(char c, Command command, std::string help) {
    // Through unsigned char first: where char is signed, a character above 127 would otherwise
    // become a huge code.
    return {WM_CHAR, UINT(static_cast<unsigned char>(c)), std::string(1, c), command, nullptr, std::move(help)};
}

ViewerKey Key(UINT code, std::string name, Command command, std::string help = {}) {
    return {WM_KEYDOWN, code, std::move(name), command, nullptr, std::move(help)};
}

ViewerKey Line(std::string help) { return {0, 0, {}, nullptr, nullptr, std::move(help)}; }

// The layer keys: one row each, one help line for all of them.
void AddLayerKeys(std::vector<ViewerKey>& keys) {
    std::string names, words;
    for (const LayerSwitch& layer : kLayerSwitches) {
        names += (names.empty() ? "" : " ") + std::string(1, layer.key);
        words += (words.empty() ? "" : ", ") + std::string(layer.help);
    }
    // By reference, since the row keeps the switch's address and the first switch is recognised by
    // its address; a copy would break both.
    for (const LayerSwitch& layer : kLayerSwitches) {
        ViewerKey key = Char(layer.key, nullptr, {});
        key.layer = &layer;
        // Single blanks between the names, three before the words: WrapHelpLine takes the first
        // run of three as the start of the text.
        if (&layer == &kLayerSwitches.front()) key.help = names + "   " + words + ": on/off";
        keys.push_back(std::move(key));
    }
}

std::vector<ViewerKey> MakeKeys() {
    std::vector<ViewerKey> keys = {
        Line("Keys and mouse"),
        Line(""),
        Char('l', &CViewerFrame::LoadDataFile, "l   load a results or samples file"),
        Char('S', &CViewerFrame::SaveSamples, "S   save the samples to a file"),
    };
    AddLayerKeys(keys);
    const ViewerKey rest[] = {
        Line("left click   the plan pixel's coordinates"),
        Line("left click, right button held   add a sample"),
        Line("middle click   undo the last sample"),
        Line(""),
        Key(VK_F1, "F1", &CViewerFrame::ToggleHelp, "F1   this help"),
        Key(VK_F2, "F2", &CViewerFrame::ShowFigures, "F2   the figures window"),
        Key(VK_F3, "F3", &CViewerFrame::ToggleErrorColours, "F3   errors in colour / in red"),
        Key(VK_F4, "F4", &CViewerFrame::StartOrCancelScale,
            "F4   set the scale: click two points, type the distance in metres (F4 again cancels)"),
        Key(VK_F5, "F5", &CViewerFrame::ReloadFiles, "F5   read the last files again"),
        Key(VK_F6, "F6", &CViewerFrame::ShowWorstRows, "F6   the worst rows"),
        Key(VK_F7, "F7", &CViewerFrame::ToggleErrorMap, "F7   the error map under the plot / off"),
        Line("Ctrl + wheel   zoom in and out at the pointer"),
        Line("wheel, Shift + wheel   scroll up/down, left/right"),
        Key(VK_LEFT, "Left", &CViewerFrame::PanLeft, "arrows, Page Up/Down   move the view"),
        Key(VK_RIGHT, "Right", &CViewerFrame::PanRight),
        Key(VK_UP, "Up", &CViewerFrame::PanUp),
        Key(VK_DOWN, "Down", &CViewerFrame::PanDown),
        Key(VK_PRIOR, "Page Up", &CViewerFrame::PageUp),
        Key(VK_NEXT, "Page Down", &CViewerFrame::PageDown),
        Key(VK_HOME, "Home", &CViewerFrame::ResetView, "Home   1:1 at the top left"),
        Line("pointer resting on a point   its row and error"),
        Line(""),
        Line("Any key or click closes this help."),
    };
    keys.insert(keys.end(), std::begin(rest), std::end(rest));
    return keys;
}

}  // namespace

const std::vector<ViewerKey>& ViewerKeys() {
    static const std::vector<ViewerKey> keys = MakeKeys();
    return keys;
}

const ViewerKey* KeyFor(UINT message, UINT code) {
    // Help lines carry message 0 and code 0; without the first test a lookup of 0, 0 would return
    // a row with nothing to run.
    for (const ViewerKey& key : ViewerKeys())
        if (key.message != 0 && key.message == message && key.code == code) return &key;
    return nullptr;
}

const std::vector<std::string>& HelpLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all;
        for (const ViewerKey& key : ViewerKeys()) {
            // Drops only keys that another row's text covers, such as Right under the line of
            // Left. A Line("") has message 0, passes, and comes out as one empty line.
            if (key.message != 0 && key.help.empty()) continue;
            for (std::string& line : WrapHelpLine(key.help, kHelpWidth)) all.push_back(std::move(line));
        }
        return all;
    }();
    return lines;
}

// The text begins after the first three blanks, or at column 0 without them. With width 52 the F4
// line breaks before "distance", which would bring its 46 characters to 55; the next line starts
// with 5 blanks, the length of "F4" and the gap. A word is never split, so one too long for the
// width makes an overlong line.
std::vector<std::string> WrapHelpLine(const std::string& line, std::size_t width) {
    const std::size_t gap = line.find("   ");
    const std::size_t indent = gap == std::string::npos ? 0 : gap + 3;
    std::vector<std::string> lines;
    std::string current = line.substr(0, indent);
    bool first = true;  // the first word stays on the first line, however long
    for (std::size_t from = indent; from <= line.size();) {
        std::size_t blank = line.find(' ', from);
        if (blank == std::string::npos) blank = line.size();
        const std::string word = line.substr(from, blank - from);
        if (first) {
            current += word;
        } else if (current.size() + 1 + word.size() > width) {
            lines.push_back(current);
            current = std::string(indent, ' ') + word;
        } else {
            current += " " + word;
        }
        first = false;
        from = blank + 1;
    }
    lines.push_back(current);
    return lines;
}
