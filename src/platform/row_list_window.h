// A list window: a second top-level window beside the main one with a table
// of rows under column headings, one row selected at a time. Double-click or
// Enter on a row chooses it, and the window calls back with the row's id
// from the event loop (so the callback may change the list);
// the arrow keys, Page Up/Down, Home and End move the selection. It is not
// modal; it takes the keyboard when it comes into view; its close button and
// Escape hide it. Nothing of it is remembered between runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWnd;

// The window's title.
extern const char* const kRowListWindowTitle;

struct ListColumn {
    std::string heading;
    bool alignRight = false;  // numbers
};

struct ListRow {
    int id = 0;                      // what choosing the row calls back with
    std::vector<std::string> cells;  // one per column; missing ones are blank
};

class CRowListWindow {
public:
    CRowListWindow();
    ~CRowListWindow();
    CRowListWindow(const CRowListWindow&) = delete;
    CRowListWindow& operator=(const CRowListWindow&) = delete;

    // The headings; new ones clear the list, the same ones change nothing.
    void SetColumns(const std::vector<ListColumn>& columns);
    // The rows, listed in this order. The selected row stays selected when
    // its id is listed again; else the first row is.
    void SetRows(const std::vector<ListRow>& rows);

    // Into view beside `near` on its screen (and beside the other side
    // windows there, where there is room), within the screen's available
    // area, with the keyboard; already in view, it stays where it is and
    // comes to the front with the keyboard. Going out of view with the
    // keyboard, it hands it back to `near`.
    void Show(const CWnd* near);
    void Hide();
    bool IsVisible() const;

    // Called with the id of each row chosen; replaces the one before.
    void OnChoose(std::function<void(int id)> chosen);

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
