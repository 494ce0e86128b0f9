// For the tests of the side windows, which do not talk to the toolkit
// themselves: where the windows are, what they show, which window has the
// keyboard, and real input to them as the window system delivers it.
#pragma once

#include <string>
#include <vector>

#include "platform/qt/side_window.h"
#include "platform/raster/pixel_image.h"
#include "platform/window.h"

namespace sideview {

struct SideFacts {
    CRect frame;   // the whole window with its frame
    CRect client;  // its inside, on the screen
    bool visible = false;
    bool modal = false;
    std::string title;
};
SideFacts Facts(const SideWindow& window);

// The available area (the screen less its panels) of the screen `window` is on.
CRect ScreenArea(CWnd* window);
// The title of the window that has the keyboard; empty for none.
std::string ActiveTitle();
// Moves a window's frame to `left`, `top`, as the user drags it.
void Move(CWnd* window, int left, int top);
void Move(const SideWindow& window, int left, int top);
// Closes a side window as the user does from its title bar.
void Close(const SideWindow& window);

// What the figures window shows.
std::string Heading(const SideWindow& window);
std::string Figures(const SideWindow& window);
// The figures' font is fixed pitch (so Qt says), and every character of
// them advances as far as every other: their columns line up.
bool FiguresInFixedPitch(const SideWindow& window);
// The family the figures' font resolves to.
std::string FiguresFontFamily(const SideWindow& window);
// Every line of the figures is shown whole, without scrolling sideways.
bool FiguresShownWhole(const SideWindow& window);
// Every line of the figures and the whole chart are in view at once, with
// no scroll bar in the window.
bool FiguresAllInView(const SideWindow& window);
// Every line of the figures and the whole chart can be brought into view:
// shown whole, or through the window's scroll bars.
bool FiguresReachable(const SideWindow& window);
PixelImage Chart(const SideWindow& window);  // empty when it shows none

// What the list shows, row by row as listed; a heading shown on two lines as
// one.
std::vector<std::string> Headings(const SideWindow& window);
// The headings as shown, lines apart.
std::vector<std::vector<std::string>> HeadingLines(const SideWindow& window);
std::vector<bool> RightAligned(const SideWindow& window);
std::vector<std::vector<std::string>> Cells(const SideWindow& window);
int SelectedPosition(const SideWindow& window);  // -1 for none
// Which rows, as listed, stand out (their text in bold).
std::vector<bool> Marked(const SideWindow& window);
// For each column after the first: the fewest blank pixels between the
// text of the column before and its own, in the headings or over the rows
// in view, as the list draws them (int max where none shows both).
enum class ListPart { Headings, Rows };
std::vector<int> TextGaps(const SideWindow& window, ListPart part);
// Every column is shown whole, without scrolling sideways.
bool ListShownWhole(const SideWindow& window);
// Every cell's text, in its own font, fits its column.
bool ListCellsWhole(const SideWindow& window);
// The keyboard is in the list itself.
bool ListHasKeyboard(const SideWindow& window);

enum class Key { Up, Down, PageDown, Home, End, Return, Escape, F2, F6 };
// One key press and release, as the keyboard gives it to the window.
void Press(const SideWindow& window, Key key);
// The left button on the row listed at `position`: one click, or two.
void ClickRow(const SideWindow& window, int position);
void DoubleClickRow(const SideWindow& window, int position);

}  // namespace sideview
