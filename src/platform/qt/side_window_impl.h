// Inside a side window: its widget, for the window's code and for the tests
// that look at it.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/afx_types.h"
#include "platform/qt/side_window.h"
#include "platform/qt/window_impl.h"

class QBoxLayout;
class QLabel;
class QPlainTextEdit;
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
    // screen.
    void GrowToContent();
    // Going out of view with the keyboard, it hands it back to the window
    // it came beside.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect AvailableArea() const;
    // Where a width x height frame goes beside `main` within `area`.
    CRect Place(CRect main, int width, int height, const CRect& area) const;

    bool m_shownBefore = false;
    QPointer<QWidget> m_near;  // the window it came beside
    // Just after the window came into view without the keyboard: the window
    // to hand the keyboard back to if the window system activates this one.
    QPointer<QWidget> m_keepActive;
};

// A side window's widget: the parts it was made with, the others null.
class SideWidget : public SideWindowWidget {
public:
    SideWidget(const std::string& title, SideParts parts);
    void SetContent(const SideContent& content);
    void SetColumns(const std::vector<ListColumn>& columns);
    void SetRows(const std::vector<ListRow>& rows);
    // With a list: every column whole, and room for a screenful of rows.
    QSize sizeHint() const override;

    QLabel* heading = nullptr;
    QPlainTextEdit* text = nullptr;
    QLabel* picture = nullptr;
    QTreeWidget* list = nullptr;
    std::function<void(int id)> chosen;

private:
    void AddText(QBoxLayout& layout);
    void AddList(QBoxLayout& layout);
    void Choose(QTreeWidgetItem* item);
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
