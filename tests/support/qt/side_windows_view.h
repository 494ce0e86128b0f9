// For the tests of the side windows, which do not talk to the toolkit
// themselves: where the windows are, what they show, which window has the
// keyboard, and real input to them as the window system delivers it.
#pragma once

#include <string>
#include <vector>

#include "platform/figures_window.h"
#include "platform/raster/pixel_image.h"
#include "platform/row_list_window.h"
#include "platform/window.h"

namespace sideview {

struct SideFacts {
    CRect frame;   // the whole window with its frame
    CRect client;  // its inside, on the screen
    bool visible = false;
    bool modal = false;
    std::string title;
};
SideFacts Facts(const CFiguresWindow& window);
SideFacts Facts(const CRowListWindow& window);

// The available area (the screen less its panels) of the screen `window` is on.
CRect ScreenArea(CWnd* window);
// The title of the window that has the keyboard; empty for none.
std::string ActiveTitle();
// Moves a window's frame to `left`, `top`, as the user drags it.
void Move(CWnd* window, int left, int top);
void Move(const CFiguresWindow& window, int left, int top);
// Closes a side window as the user does from its title bar.
void Close(const CFiguresWindow& window);

// What the figures window shows.
std::string Heading(const CFiguresWindow& window);
std::string Figures(const CFiguresWindow& window);
bool FiguresInFixedPitch(const CFiguresWindow& window);
// Every line of the figures is shown whole, without scrolling sideways.
bool FiguresShownWhole(const CFiguresWindow& window);
PixelImage Chart(const CFiguresWindow& window);  // empty when it shows none

// What the list shows, row by row as listed.
std::vector<std::string> Headings(const CRowListWindow& window);
std::vector<bool> RightAligned(const CRowListWindow& window);
std::vector<std::vector<std::string>> Cells(const CRowListWindow& window);
int SelectedPosition(const CRowListWindow& window);  // -1 for none
// Every column is shown whole, without scrolling sideways.
bool ListShownWhole(const CRowListWindow& window);
// The keyboard is in the list itself.
bool ListHasKeyboard(const CRowListWindow& window);

enum class Key { Up, Down, PageDown, Home, End, Return, Escape };
// One key press and release, as the keyboard gives it to the window.
void Press(const CRowListWindow& window, Key key);
void Press(const CFiguresWindow& window, Key key);
// The left button on the row listed at `position`: one click, or two.
void ClickRow(const CRowListWindow& window, int position);
void DoubleClickRow(const CRowListWindow& window, int position);

}  // namespace sideview
