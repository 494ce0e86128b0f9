// Inside a side window: its widget, for the window's code and for the tests
// that look at it.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/afx_types.h"
#include "platform/qt/side_window.h"
#include "platform/qt/window_impl.h"

class QBoxLayout;
class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

// A top-level window that accompanies the main one: it comes into view
// beside it (and beside the other side windows in view, where there is
// room), stays on its screen, and hides on Escape or its close button.
class SideWindowWidget : public QWidget {
public:
    explicit SideWindowWidget(const char* title);
    ~SideWindowWidget() override;

    // Into view beside `near` (nothing: at the top left of the main screen),
    // or, already in view, to the front. With `takeKeyboard` it becomes the
    // active window; without, the active window stays so.
    void ShowBeside(const QWidget* near, bool takeKeyboard);
    // In view: as large as its content asks, never smaller than now, on the
    // screen, and clear of the other side windows where it can be.
    void GrowToContent();
    // What its content needs to be shown whole, and the least height it may
    // be cut to where the screen or the other side windows leave no more.
    virtual QSize NeededSize() const { return minimumSizeHint(); }
    virtual int LeastHeight() const { return minimumSizeHint().height(); }
    // Going out of view with the keyboard, it hands it back to the window
    // it came beside.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect AvailableArea() const;
    // The frames of the other side windows in view.
    std::vector<CRect> OthersInView() const;
    // Moves and sizes the window so that its frame is `frame`.
    void SetFrame(const CRect& frame, const QMargins& margins);

    bool m_shownBefore = false;
    QPointer<QWidget> m_near;  // the window it came beside
    // Just after the window came into view without the keyboard: the window
    // to hand the keyboard back to if the window system activates this one.
    QPointer<QWidget> m_keepActive;
};

// A side window's widget: a heading line over the parts it was made with,
// the others null. The text and the picture lie in `scroll`, which scrolls
// them only where the window is cut to less than they need.
class SideWidget : public SideWindowWidget {
public:
    SideWidget(const std::string& title, SideParts parts);
    void SetHeading(const std::string& line);
    void SetContent(const SideContent& content);
    void SetColumns(const std::vector<ListColumn>& columns);
    void SetRows(const std::vector<ListRow>& rows);
    // With a text: all of it and the picture, with room for a scroll bar.
    // With a list: every column whole, and room for a screenful of rows.
    QSize sizeHint() const override;
    QSize NeededSize() const override;
    int LeastHeight() const override;

    QLabel* heading = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* text = nullptr;
    QLabel* picture = nullptr;
    QTreeWidget* list = nullptr;
    std::function<void(int id)> chosen;

private:
    void AddText(QBoxLayout& layout);
    void AddList(QBoxLayout& layout);
    void Choose(QTreeWidgetItem* item);
    // The heading's height at `width`, with the room below it; 0 when it is
    // empty.
    int HeadingHeight(int width) const;
    QSize ListSize(int rows) const;
    std::vector<ListColumn> m_columns;
};

struct SideWindow::Impl {
    std::string title;
    SideParts parts;
    std::function<void(int id)> chosen;  // what choosing a row calls
    std::unique_ptr<SideWidget> widget;

    // Made on first use, once the toolkit runs; null before and without it.
    SideWidget* Widget();
};

// The id a row of the list stands for.
int RowIdOf(const QTreeWidgetItem* item);
