// For tests and benchmarks of windows, which do not talk to the toolkit
// themselves: real toolkit input events delivered to a window (the way the
// window system delivers them), what the window and the screen show, the
// window's place and size, and answers to the real modal dialogs. The
// program itself uses none of this.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/raster/pixel_image.h"
#include "platform/window.h"

namespace testinput {

// Delivers every pending event, paints included.
void ProcessEvents();

// For start-up measurements: calls `done` once, from the event loop, as soon
// as the first paint of any window has been drawn and handed to the screen.
// Call it after the toolkit has started (e.g. in InitInstance).
void AfterFirstPaint(void (*done)());

// Delivers events until the window is on screen and painted, or the time is
// up; false then.
bool WaitShown(CWnd* window, int timeoutMs = 5000);

// Keys as a keyboard gives them: for each character of the UTF-8 text one
// key press and release that carries it. With `alt`, Alt is held.
void TypeText(CWnd* window, const std::string& text, bool alt = false);

enum class Button { Left, Right, Middle };

// Mouse buttons over a client pixel. A button stays held from ButtonDown to
// ButtonUp, so that events in between carry it, as on a real mouse;
// ReleaseButtons lets go of every held one.
void ButtonDown(CWnd* window, Button button, CPoint at, bool shift = false);
void ButtonUp(CWnd* window, Button button, CPoint at);
void Click(CWnd* window, Button button, CPoint at, bool shift = false);
void ReleaseButtons(CWnd* window);

// The window's client pixels as last drawn, one per client pixel.
PixelImage ClientPixels(CWnd* window);

// What the screen shows of the client area, in device pixels; `ratio` gets
// the device pixels per client pixel.
PixelImage ScreenPixels(CWnd* window, double* ratio = nullptr);

struct WindowFacts {
    CRect client;  // the client area on the screen
    CRect frame;   // the whole window with its frame, where the system shows one
    bool visible = false;
    bool resizable = false;
    bool maximizable = false;
    std::string title;
};
WindowFacts Facts(CWnd* window);

void Resize(CWnd* window, int width, int height);
void Maximize(CWnd* window);
// Closes the window as the user does from its title bar.
void Close(CWnd* window);

// Answers for the real modal dialogs, in the order they come.
struct DialogAnswer {
    enum Kind { PressButton, TypePath, Cancel } kind;
    std::string text;  // PressButton: the button ("OK", "Yes", "No"); TypePath: what is typed

    static DialogAnswer Press(std::string button) { return {PressButton, std::move(button)}; }
    static DialogAnswer Type(std::string path) { return {TypePath, std::move(path)}; }
    static DialogAnswer Dismiss() { return {Cancel, {}}; }
};

// One dialog as it came up.
struct SeenDialog {
    bool fileDialog = false;
    std::string title;
    // Message boxes.
    std::string text;
    std::vector<std::string> buttons;
    // File dialogs.
    bool open = false;               // an open (not a save) dialog
    bool existingOnly = false;       // only an existing file is accepted
    bool confirmOverwrite = false;   // asks before replacing a file
    bool toolkitOwn = false;         // the toolkit's own dialog, not the desktop's
    std::string folder;              // the folder it starts in
    bool columnsShownWhole = false;  // its file list's columns fit without scrolling sideways
    // Once its list has read the folder: the headings of the columns after
    // the name that cut their heading or an entry.
    std::vector<std::string> cutColumns;
    bool onScreen = false;           // wholly within the screen's available area
};

// While it lives, answers the modal dialogs that come up, one answer each,
// by pressing their buttons or typing into them as a user would. A dialog
// beyond the answers, or still up when the time is up, is cancelled and
// counted as unexpected, so nothing waits forever.
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::vector<DialogAnswer> answers, int timeoutMs = 10000);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    const std::vector<SeenDialog>& Seen() const;
    int Unexpected() const;
    // Every answer given.
    bool Done() const;
    // Delivers events until every answer is given or the time is up.
    bool WaitDone();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace testinput

namespace testinput {

// A key that types no character (Qt's key code, e.g. Qt::Key_F1 is 0x01000030),
// pressed and released.
void PressKey(CWnd* window, int qtKey);
// The wheel turned by `notches` (positive: away from the user) over a client
// pixel, with Ctrl or Shift held.
void Wheel(CWnd* window, CPoint at, int notches, bool ctrl = false, bool shift = false);
// The pointer resting over a client pixel, as the toolkit reports it.
void Rest(CWnd* window, CPoint at);
// Qt's key codes of the keys the viewer uses.
enum : int { kKeyHome = 0x01000010, kKeyLeft = 0x01000012, kKeyDown = 0x01000015, kKeyF1 = 0x01000030 };

}  // namespace testinput
