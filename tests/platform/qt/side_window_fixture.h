// The side windows' tests: a main window on the offscreen platform that
// records what is typed at it, a picture to show, and rectangle checks.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/side_window.h"
#include "support/qt/side_windows_view.h"
#include "support/qt/test_input.h"

namespace sidetest {

const char* const kMainTitle = "QUIVALE Results Viewer v1.2";

// A side window with a text and a picture, and one with a list, as the
// viewer's figures and worst rows are.
class FiguresWindow : public SideWindow {
public:
    FiguresWindow() : SideWindow("QUIVALE Results Viewer \u2013 Figures", SideParts{true, false}) {}
};

class ListWindow : public SideWindow {
public:
    ListWindow() : SideWindow("QUIVALE Results Viewer \u2013 Worst rows", SideParts{false, true}) {}
};

// A main window that records the characters typed at it and the keys that
// type none.
class MainWindow : public CFrameWnd {
public:
    void OnChar(UINT nChar, UINT, UINT) { typed += char(nChar); }
    void OnKeyDown(UINT nChar, UINT, UINT) { keys.push_back(nChar); }
    std::string typed;
    std::vector<UINT> keys;

    DECLARE_MESSAGE_MAP()
};

// Each test executable includes this once.
BEGIN_MESSAGE_MAP(MainWindow, CFrameWnd)
ON_WM_CHAR()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

inline PixelImage Picture(int width, int height) {
    PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(raster::MakePixel(x * 7, y * 3, (x ^ y) & 0xFF));
    return image;
}

inline std::string Text(const CRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

inline bool Overlap(const CRect& a, const CRect& b) { return !IntersectRects(a, b).IsRectEmpty(); }

inline bool Within(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class SideWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_main.Create(nullptr, kMainTitle, 0, CRect(0, 0, 521, 696 + CFrameWnd::kCaptionAllowance)));
        m_main.ShowWindow(SW_SHOWNORMAL);
        ASSERT_TRUE(testinput::WaitShown(&m_main));
        ASSERT_EQ(sideview::ActiveTitle(), kMainTitle);
        m_area = sideview::ScreenArea(&m_main);
        ASSERT_GE(m_area.Width(), 700) << "a screen too small for these tests";
    }

    // The main window's client area `width` x `height`, its frame at
    // `left`, `top`; returns the frame.
    CRect PlaceMain(int left, int top, int width, int height) {
        testinput::Resize(&m_main, width, height);
        sideview::Move(&m_main, left, top);
        return testinput::Facts(&m_main).frame;
    }

    // `window` into view beside the main window, its events delivered.
    template <typename SideWindow>
    void ShowBesideMain(SideWindow& window) {
        window.Show(&m_main);
        testinput::ProcessEvents();
    }

    // Typing at the main window reaches it: nothing modal is in the way.
    void ExpectTheMainWindowTakesInput() {
        m_main.typed.clear();
        testinput::TypeText(&m_main, "ab");
        testinput::ProcessEvents();
        EXPECT_EQ(m_main.typed, "ab");
        EXPECT_EQ(testinput::Facts(&m_main).title, kMainTitle);
    }

    MainWindow m_main;
    CRect m_area;
};

}  // namespace sidetest
