// Inside the two side windows: their widgets, for the windows' code and for
// the tests that look at them.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/afx_types.h"
#include "platform/figures_window.h"
#include "platform/row_list_window.h"
#include "platform/qt/window_impl.h"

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

// What the insides of both side windows share: their widget, made on first
// use, and its showing and hiding for the window's own functions.
template <typename SideWidget>
class SideWindowImpl {
public:
    virtual ~SideWindowImpl() = default;

    // Made on first use, once the toolkit runs; null before and without it.
    SideWidget* Widget() {
        if (!widget && QApplication::instance() != nullptr) {
            widget = std::make_unique<SideWidget>();
            Prepare(*widget);
        }
        return widget.get();
    }
    void Show(const CWnd* near, bool takeKeyboard) {
        if (SideWidget* made = Widget()) made->ShowBeside(WindowWidget(near), takeKeyboard);
    }
    void Hide() {
        if (widget) widget->hide();
    }
    bool IsVisible() const { return widget && widget->isVisible(); }

    std::unique_ptr<SideWidget> widget;

protected:
    // Called once on the widget just made.
    virtual void Prepare(SideWidget&) {}
};

class FiguresWidget : public SideWindowWidget {
public:
    FiguresWidget();
    void SetContent(const std::string& heading, const std::string& figures, const PixelImage& chart);

    QLabel* heading;
    QPlainTextEdit* figures;
    QLabel* chart;
};

struct CFiguresWindow::Impl : SideWindowImpl<FiguresWidget> {};

class RowListWidget : public SideWindowWidget {
public:
    RowListWidget();
    void SetColumns(const std::vector<ListColumn>& columns);
    void SetRows(const std::vector<ListRow>& rows);
    // Every column whole, and room for a screenful of rows.
    QSize sizeHint() const override;

    QTreeWidget* list;
    std::function<void(int id)> chosen;

private:
    void Choose(QTreeWidgetItem* item);
    std::vector<ListColumn> m_columns;
};

struct CRowListWindow::Impl : SideWindowImpl<RowListWidget> {
    std::function<void(int id)> chosen;  // what choosing a row calls

protected:
    void Prepare(RowListWidget& made) override;
};

// The id a row of the list stands for.
int RowIdOf(const QTreeWidgetItem* item);
