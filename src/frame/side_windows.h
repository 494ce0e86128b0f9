// The viewer's two side windows, built on the platform's side window: F2's
// figures of the loaded results with their error CDF, and F6's rows, worst
// first. What they show is made in side_content.h.
#pragma once

#include "frame/side_content.h"
#include "platform/qt/side_window.h"

inline constexpr const char* kFiguresWindowTitle = "QUIVALE Results Viewer \u2013 Figures";
inline constexpr const char* kWorstRowsWindowTitle = "QUIVALE Results Viewer \u2013 Worst rows";

// Each is a side window (shown, hidden and looked at as one) that knows its
// title, its parts and its content.
class FiguresSideWindow : public SideWindow {
public:
    FiguresSideWindow() : SideWindow(kFiguresWindowTitle, SideParts{true, false}) {}
    void Update(const FiguresContent& content) { SetContent({content.heading, content.text, content.chart}); }
};

// Takes the keyboard as it comes into view; calls back with the index (from
// 0) of each row chosen.
class WorstRowsSideWindow : public SideWindow {
public:
    WorstRowsSideWindow() : SideWindow(kWorstRowsWindowTitle, SideParts{false, true}) {}
    void Fill(const RowTable& table) {
        SetHeading(table.heading);
        SetColumns(table.columns);
        SetRows(table.rows);
    }
};
