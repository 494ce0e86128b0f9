// A side window: a second top-level window beside the main one that shows a
// heading line over any of a text (lines in a fixed-pitch font), a picture
// below it and a list (rows under column headings, one selected at a time; a
// double click or Enter chooses a row and the window calls back with its id
// from the event loop, so the callback may change the list; the arrows, Page
// Up/Down, Home and End move the selection). It is not modal; a window with a
// list takes the keyboard when it comes into view and hands it back as it
// goes, one without leaves it where it is. Its close button and Escape hide
// it; the function keys F1 to F12 pressed in it go to the window it came
// beside, as if pressed there. The text and the picture are shown whole where
// the screen has room, and scroll where it has not. Nothing of it is
// remembered between runs. No toolkit type shows here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/pixel_image.h"

class CWnd;

// What a side window shows.
struct SideParts {
    bool text = false;     // with the picture below it
    bool list = false;
};

struct SideContent {
    std::string heading;  // one line
    std::string text;     // lines of text
    PixelImage picture;   // at its own size; empty: none
};

struct ListColumn {
    std::string heading;
    bool alignRight = false;  // numbers
};

struct ListRow {
    int id = 0;                      // what choosing the row calls back with
    std::vector<std::string> cells;  // one per column; missing ones are blank
    bool marked = false;             // stands out: in bold, in red
};

class SideWindow {
public:
    SideWindow(std::string title, SideParts parts);
    ~SideWindow();
    SideWindow(const SideWindow&) = delete;
    SideWindow& operator=(const SideWindow&) = delete;

    // Into view beside `near` on its screen, within the screen's available
    // area: beside the other side windows in view where there is room, else
    // clear of them (cut in height where that is what it takes) where it can
    // be; already in view, it stays where it is and comes to the front.
    void Show(const CWnd* near);
    void Hide();
    bool IsVisible() const;

    // New heading, text and picture, shown at once whether the window is in
    // view or not. In view, the window grows where the content needs more
    // room, staying on the screen.
    void SetContent(const SideContent& content);
    // A new heading alone (the one line above a list); empty: none.
    void SetHeading(const std::string& line);

    // The list's headings; new ones clear the list, the same ones change
    // nothing.
    void SetColumns(const std::vector<ListColumn>& columns);
    // The rows, listed in this order. The selected row stays selected when
    // its id is listed again; else the first row is.
    void SetRows(const std::vector<ListRow>& rows);
    // Called with the id of each row chosen; replaces the one before.
    void OnChoose(std::function<void(int id)> chosen);

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
