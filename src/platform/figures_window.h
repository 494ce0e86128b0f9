// The figures window: a second top-level window beside the main one that
// shows a heading, a block of figure lines in a fixed-pitch font and a chart
// image. It is not modal and does not take the keyboard from the main
// window; its close button and Escape hide it. Nothing of it is remembered
// between runs.
#pragma once

#include <memory>
#include <string>

#include "platform/raster/pixel_image.h"

class CWnd;

// The window's title.
extern const char* const kFiguresWindowTitle;

class CFiguresWindow {
public:
    CFiguresWindow();
    ~CFiguresWindow();
    CFiguresWindow(const CFiguresWindow&) = delete;
    CFiguresWindow& operator=(const CFiguresWindow&) = delete;

    // Into view beside `near` on its screen (and beside the other side
    // windows there, where there is room), within the screen's available
    // area; already in view, it stays where it is and comes to the front.
    // The window that had the keyboard keeps it.
    void Show(const CWnd* near);
    void Hide();
    bool IsVisible() const;

    // New content, shown at once whether the window is in view or not:
    // `heading` on one line, `figures` as lines of text, `chart` at its own
    // size (an empty image: no chart). In view, the window grows where the
    // content needs more room, staying on the screen.
    void Update(const std::string& heading, const std::string& figures, const PixelImage& chart);

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
