// The viewer window on the offscreen platform, on screen and painted, with
// the dialogs scripted, a fresh current folder, and ways to see what a
// repaint touched.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/viewer_frame.h"
#include "support/qt/test_input.h"
#include "render/headless_render.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace frametest {

// A colour the plot never uses: what a repaint has not reached still shows it.
constexpr COLORREF kStale = RGB(1, 2, 3);
constexpr raster::Pixel kStalePixel = raster::MakePixel(1, 2, 3);
constexpr raster::Pixel kWhitePixel = raster::MakePixel(255, 255, 255);

// How a message reaches the window: handed to it directly, or as the
// toolkit's input events that the window turns into messages.
enum class Delivery { Message, Toolkit };

inline const char* Name(Delivery d) { return d == Delivery::Message ? "Message" : "Toolkit"; }
inline void PrintTo(Delivery d, std::ostream* os) { *os << Name(d); }

// Pixels of `actual` that differ from `expected` inside [left, right) x
// [top, bottom); a short description of the first few, or empty.
inline std::string Differences(const PixelImage& actual, const PixelImage& expected, int left, int top,
                               int right, int bottom) {
    if (actual.width < right || actual.height < bottom || expected.width < right || expected.height < bottom)
        return "images too small: " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               " and " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
    int count = 0;
    std::string first;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (actual.At(x, y) != expected.At(x, y)) {
                if (count++ < 3) {
                    char text[96];
                    std::snprintf(text, sizeof text, " (%d,%d): %08x, not %08x;", x, y, actual.At(x, y),
                                  expected.At(x, y));
                    first += text;
                }
            }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + first;
}

// Pixels inside the box that are not `colour`; empty when all are.
inline std::string NotColour(const PixelImage& image, raster::Pixel colour, int left, int top, int right,
                             int bottom) {
    PixelImage flat;
    flat.width = image.width;
    flat.height = image.height;
    flat.pixels.assign(image.pixels.size(), colour);
    return Differences(image, flat, left, top, right, bottom);
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_images.LoadBuiltIn());
        m_home = std::filesystem::current_path().string();
        m_frame = std::make_unique<CViewerFrame>();
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->UpdateWindow();
        ASSERT_TRUE(testinput::WaitShown(m_frame.get()));
    }

    void TearDown() override {
        if (m_frame) testinput::ReleaseButtons(m_frame.get());
        m_frame.reset();
    }

    // The window as the command line of `start` opens it, its files read and
    // the figures window (F2) shown.
    void StartWith(ViewerStart start) {
        Restart(std::move(start));
        if (HasFatalFailure()) return;
        Frame().ShowFigures();
        testinput::ProcessEvents();
    }

    CViewerFrame& Frame() { return *m_frame; }

    // The window made again with `start`, on screen, its start files read.
    void Restart(ViewerStart start) {
        testinput::ReleaseButtons(Window());
        m_frame.reset();
        m_frame = std::make_unique<CViewerFrame>(std::move(start));
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->UpdateWindow();
        ASSERT_TRUE(testinput::WaitShown(m_frame.get()));
        Frame().LoadStartFiles();
        testinput::ProcessEvents();
    }
    CWnd* Window() { return m_frame.get(); }

    // F1 to F12 pressed at the window, and what follows handled.
    void PressF(int n) {
        testinput::PressKey(Window(), testinput::kKeyF1 + n - 1);
        testinput::ProcessEvents();
    }

    // The results table: these rows, x1 y1 x2 y2 each, and the end value behind them.
    template <std::size_t N>
    void SetRows(const int (&rows)[N][4]) {
        int i = 0;
        for (const auto& r : rows) {
            Frame().m_nX1[i] = r[0];
            Frame().m_nY1[i] = r[1];
            Frame().m_nX2[i] = r[2];
            Frame().m_nY2[i] = r[3];
            ++i;
        }
        Frame().m_nX1[i] = Frame().m_nY1[i] = Frame().m_nX2[i] = Frame().m_nY2[i] = PlotData::kEnd;
    }

    // A few results rows and samples, so that every layer shows something.
    void FillSomeState() {
        const int rows[][4] = {{100, 150, 110, 160}, {200, 250, 190, 240}, {300, 400, 320, 380}};
        SetRows(rows);
        Frame().AddSample(50, 60);
        Frame().AddSample(400, 500);
        RepaintNow();
    }

    // The whole client area painted anew, through the window's own paint.
    void RepaintNow() {
        Frame().InvalidateRect(nullptr, TRUE);
        Frame().UpdateWindow();
        testinput::ProcessEvents();
    }

    // Covers the client pixels with the stale colour without invalidating
    // anything, as if the screen still showed something old.
    void Smear() {
        CClientDC dc(m_frame.get());
        CRect client;
        Frame().GetClientRect(&client);
        dc.FillSolidRect(client.left, client.top, client.Width(), client.Height(), kStale);
    }

    void Deliver(Delivery how, UINT nChar, const std::string& typed) {
        if (how == Delivery::Message) {
            AfxMessage m;
            m.message = WM_CHAR;
            m.nChar = nChar;
            Frame().SendMessage(m);
        } else {
            testinput::TypeText(Window(), typed);
        }
        testinput::ProcessEvents();
    }

    // A left click, with the right button held or not.
    void LeftClick(Delivery how, CPoint at, bool rightHeld, bool shift = false) {
        if (how == Delivery::Message) {
            AfxMessage m;
            m.message = WM_LBUTTONDOWN;
            m.nFlags = MK_LBUTTON | (rightHeld ? MK_RBUTTON : 0u) | (shift ? MK_SHIFT : 0u);
            m.point = at;
            Frame().SendMessage(m);
        } else {
            using testinput::Button;
            if (rightHeld) testinput::ButtonDown(Window(), Button::Right, at);
            testinput::Click(Window(), Button::Left, at, shift);
            if (rightHeld) testinput::ButtonUp(Window(), Button::Right, at);
        }
        testinput::ProcessEvents();
    }

    void MiddleClick(Delivery how, CPoint at) {
        if (how == Delivery::Message) {
            AfxMessage m;
            m.message = WM_MBUTTONDOWN;
            m.nFlags = MK_MBUTTON;
            m.point = at;
            Frame().SendMessage(m);
        } else {
            testinput::Click(Window(), testinput::Button::Middle, at);
        }
        testinput::ProcessEvents();
    }

    PixelImage Expected() { return RenderPlot(Frame(), m_images); }
    PixelImage Shown() { return testinput::ClientPixels(Window()); }

    // The whole client area shows the current state.
    std::string WholeRepaintDifferences() {
        return Differences(Shown(), Expected(), 0, 0, kPlotWidth, kPlotHeight);
    }
    // Nothing was repainted since the last Smear.
    std::string UntouchedDifferences() { return NotColour(Shown(), kStalePixel, 0, 0, kPlotWidth, kPlotHeight); }

    ScriptedDialogs m_dialogs;  // before the window: its start-up speaks through them
    TempDir m_dir;
    std::string m_home;  // the current folder as the test starts: its own fresh one
    PlotImages m_images;
    std::unique_ptr<CViewerFrame> m_frame;
};

}  // namespace frametest
