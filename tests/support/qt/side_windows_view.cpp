/*
 * Lets tests look at side windows and work them as a user would. The readers go straight to the Qt
 * widget behind a SideWindow and report what it holds or shows, with an empty, false or -1 result
 * when there is no widget. Keys and clicks are sent as events to the native window, so Qt routes
 * them on to the part concerned. Each action ends by processing events, so that a reader called
 * next sees its effect.
 */
#include "support/qt/side_windows_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPainter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWindow>
#include <cstdlib>
#include <limits>

#include "platform/qt/side_window_impl.h"
#include "platform/qt/window_impl.h"
#include "support/qt/test_input.h"
#include "support/qt/toolkit_images.h"

namespace sideview {

namespace {


// The pointer is borrowed from the window's Impl and is null while there is no widget, so callers
// test it before use.
SideWidget* WidgetOf(const SideWindow& window) { return window.GetImpl()->widget.get(); }

SideFacts FactsOf(const QWidget* widget) {
    SideFacts facts;
    if (widget == nullptr) return facts;
    facts.frame = ToCRect(widget->frameGeometry());
    // The widget's own origin and size in screen coordinates, so it can be compared with the frame
    // above, which includes the window's border and title bar.
    facts.client = ToCRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    facts.visible = widget->isVisible();
    // Also true when another widget of the application is the active modal one, even if this
    // window is not modal itself.
    facts.modal = widget->isModal() || QApplication::activeModalWidget() != nullptr;
    facts.title = widget->windowTitle().toStdString();
    return facts;
}

// Where the window system hands events: the top-level widget's native window.
QObject* Receiver(QWidget* widget) {
    // A top-level widget has no window handle until its native window is created; the event then
    // goes directly to the widget.
    QWidget* top = widget->window();
    if (QWindow* handle = top->windowHandle()) return handle;
    return top;
}

int QtKey(Key key) {
    switch (key) {
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    case Key::Return: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::F2: return Qt::Key_F2;
    case Key::F6: return Qt::Key_F6;
    }
    return Qt::Key_unknown;
}

void PressOn(QWidget* widget, Key key) {
    if (widget == nullptr) return;
    // Return and Escape carry their control character as the event's text; the other keys carry
    // none.
    const QString text = key == Key::Return ? QStringLiteral("\r") : key == Key::Escape ? QStringLiteral("\x1b") : QString();
    QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier, text);
    QCoreApplication::sendEvent(Receiver(widget), &press);
    QKeyEvent release(QEvent::KeyRelease, QtKey(key), Qt::NoModifier, text);
    QCoreApplication::sendEvent(Receiver(widget), &release);
    testinput::ProcessEvents();
}

// `at` must be in the coordinates of `top`, which serves as the local and the window position
// alike. `held` is the button state after the event: the left button for a press, none for a
// release.
void SendMouse(QWidget* top, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    const QPointF global = top->mapToGlobal(at);
    QMouseEvent event(type, at, at, global, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(Receiver(top), &event);
}

// The middle of the row at `position`, in the top-level window's pixels.
QPointF RowPoint(SideWidget* widget, int position) {
    // The row must exist, as the item is used unchecked. Nothing is scrolled here, so a row out of
    // view gives a point outside the viewport.
    QTreeWidgetItem* item = widget->list->topLevelItem(position);
    const QRect rect = widget->list->visualItemRect(item);
    // The rectangle is in viewport coordinates and has to be mapped to the window. The half pixel
    // aims at the pixel's middle: a row from 40 to 59 has its centre at 49, giving 49.5 before
    // mapping.
    return QPointF(widget->list->viewport()->mapTo(widget, rect.center())) + QPointF(0.5, 0.5);
}

}  // namespace

SideFacts Facts(const SideWindow& window) { return FactsOf(WidgetOf(window)); }

CRect ScreenArea(CWnd* window) {
    QWidget* widget = WindowWidget(window);
    // A window without a widget or screen falls back to the primary screen, and no screen at all
    // gives a default rectangle.
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? ToCRect(screen->availableGeometry()) : CRect();
}

std::string ActiveTitle() {
    const QWidget* active = QApplication::activeWindow();
    return active ? active->windowTitle().toStdString() : std::string();
}

void Move(CWnd* window, int left, int top) {
    // QWidget::move places the frame's top left corner, so the result shows in the frame of Facts,
    // not in its client area.
    if (QWidget* widget = WindowWidget(window)) widget->move(left, top);
    testinput::ProcessEvents();
}

void Move(const SideWindow& window, int left, int top) {
    if (SideWidget* widget = WidgetOf(window)) widget->move(left, top);
    testinput::ProcessEvents();
}

void Close(const SideWindow& window) {
    if (SideWidget* widget = WidgetOf(window)) widget->close();
    testinput::ProcessEvents();
}

std::string Heading(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    return widget ? widget->heading->text().toStdString() : std::string();
}

std::string Figures(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    return widget ? widget->text->text().toStdString() : std::string();
}

bool FiguresInFixedPitch(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    // QFontInfo describes the font really in use, which may differ from the one asked for.
    if (widget == nullptr || !QFontInfo(widget->text->font()).fixedPitch()) return false;
    const QFontMetrics metrics(widget->text->font());
    // A fixed-pitch font can still borrow a missing character from another font, so each
    // character's advance is held against that of a space. If a space takes 8 pixels and one
    // character 13, the answer is false. Line breaks have no width to compare.
    const int advance = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const QChar c : widget->text->text())
        if (c != QLatin1Char('\n') && metrics.horizontalAdvance(c) != advance) return false;
    return true;
}

std::string FiguresFontFamily(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    return widget ? QFontInfo(widget->text->font()).family().toStdString() : std::string();
}

bool FiguresShownWhole(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    // A scroll range of 0 means nothing lies off to the side, but the label could still be
    // squeezed and cut its own text; the size hint rules that out. Height is not looked at.
    return widget && widget->scroll->horizontalScrollBar()->maximum() == 0 &&
           widget->text->width() >= widget->text->sizeHint().width();
}

namespace {

// The widget is on show in its window, every pixel of it.
bool WhollyVisible(const QWidget* part) {
    // A hidden part passes, as it has nothing to show. For the others the visible region is cut by
    // the scroll area, so a part scrolled partly out has a smaller bounding rectangle than its
    // own.
    return part->isHidden() || part->visibleRegion().boundingRect() == part->rect();
}

}  // namespace

// Stricter than FiguresReachable: the window must be on show and both scroll bars absent, so
// nothing needs scrolling.
bool FiguresAllInView(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    return widget && widget->isVisible() && !widget->scroll->verticalScrollBar()->isVisible() &&
           !widget->scroll->horizontalScrollBar()->isVisible() && WhollyVisible(widget->text) &&
           WhollyVisible(widget->picture) && widget->text->height() >= widget->text->sizeHint().height();
}

bool FiguresReachable(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return false;
    const QWidget* content = widget->scroll->widget();
    const QWidget* viewport = widget->scroll->viewport();
    // Content that fits needs no bar. Otherwise the bar must be on show and able to travel the
    // whole excess: 500 pixels of content in a viewport of 300 need a maximum of at least 200.
    const auto reaches = [](const QScrollBar* bar, int whole, int shown) {
        return whole <= shown || (bar->isVisible() && bar->maximum() >= whole - shown);
    };
    // Scrolling only reaches what lies within the content, so the label itself must first be large
    // enough for its text.
    return widget->text->height() >= widget->text->sizeHint().height() &&
           widget->text->width() >= widget->text->sizeHint().width() &&
           reaches(widget->scroll->verticalScrollBar(), content->height(), viewport->height()) &&
           reaches(widget->scroll->horizontalScrollBar(), content->width(), viewport->width());
}

PixelImage Chart(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr || widget->picture->isHidden()) return {};
    const QPixmap pixmap = widget->picture->pixmap();
    // A label larger or smaller than its pixmap also gives an empty image, so a returned chart has
    // exactly the label's size.
    if (pixmap.isNull() || widget->picture->size() != pixmap.size()) return {};
    return PixelImageFrom(pixmap.toImage());
}

std::vector<std::vector<std::string>> HeadingLines(const SideWindow& window) {
    std::vector<std::vector<std::string>> headings;
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return headings;
    for (int i = 0; i < widget->list->columnCount(); ++i) {
        std::vector<std::string> lines;
        for (const QString& line : widget->list->headerItem()->text(i).split(QLatin1Char('\n')))
            lines.push_back(line.toStdString());
        headings.push_back(lines);
    }
    return headings;
}

std::vector<std::string> Headings(const SideWindow& window) {
    std::vector<std::string> headings;
    for (const std::vector<std::string>& lines : HeadingLines(window)) {
        std::string heading;
        // The space goes in only once the heading has text: the lines "Mean" and "error" become
        // "Mean error", with no space in front.
        for (const std::string& line : lines) heading += (heading.empty() ? "" : " ") + line;
        headings.push_back(heading);
    }
    return headings;
}

std::vector<bool> RightAligned(const SideWindow& window) {
    std::vector<bool> right;
    SideWidget* widget = WidgetOf(window);
    // Alignment is read from the first row's cells, so a list without rows gives an empty result,
    // just as a missing widget does.
    if (widget == nullptr || widget->list->topLevelItemCount() == 0) return right;
    for (int i = 0; i < widget->list->columnCount(); ++i)
        right.push_back((widget->list->topLevelItem(0)->textAlignment(i) & Qt::AlignRight) != 0);
    return right;
}

std::vector<std::vector<std::string>> Cells(const SideWindow& window) {
    std::vector<std::vector<std::string>> cells;
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return cells;
    for (int r = 0; r < widget->list->topLevelItemCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < widget->list->columnCount(); ++c)
            row.push_back(widget->list->topLevelItem(r)->text(c).toStdString());
        cells.push_back(row);
    }
    return cells;
}

int SelectedPosition(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return -1;
    const QList<QTreeWidgetItem*> selected = widget->list->selectedItems();
    // The selected row must also be the current item, the one the arrow keys move from. None
    // selected, several selected or a mismatch gives -1.
    if (selected.size() != 1 || selected.front() != widget->list->currentItem()) return -1;
    return widget->list->indexOfTopLevelItem(selected.front());
}

std::vector<bool> Marked(const SideWindow& window) {
    std::vector<bool> marked;
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return marked;
    for (int r = 0; r < widget->list->topLevelItemCount(); ++r)
        marked.push_back(widget->list->topLevelItem(r)->font(0).bold());
    return marked;
}

bool ListShownWhole(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    return widget && widget->list->horizontalScrollBar()->maximum() == 0;
}

bool ListCellsWhole(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return false;
    const QTreeWidget* list = widget->list;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c) {
            const QTreeWidgetItem* item = list->topLevelItem(r);
            // Each text is measured in its item's own font, so a bold row needs more room than a
            // plain one. In a column of 80 pixels a text of 80 passes and one of 81 fails.
            if (QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) > list->columnWidth(c)) return false;
        }
    return true;
}

bool ListHasKeyboard(const SideWindow& window) {
    SideWidget* widget = WidgetOf(window);
    // Focus on another part of the same window is not enough: the list itself must hold it, and
    // the window must be the active one.
    return widget && QApplication::activeWindow() == widget && QApplication::focusWidget() == widget->list;
}

void Press(const SideWindow& window, Key key) { PressOn(WidgetOf(window), key); }

namespace {

// A left click on the row at `position`, followed, for a double click, by
// the second press as the window system sends it.
void LeftClickOnRow(const SideWindow& window, int position, bool doubleClick) {
    SideWidget* widget = WidgetOf(window);
    if (widget == nullptr) return;
    const QPointF at = RowPoint(widget, position);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
    if (doubleClick) {
        // In Qt the double-click event takes the place of the second press, so the sequence is
        // press, release, double click, release. Posted events are processed only after the whole
        // sequence.
        SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    testinput::ProcessEvents();
}

}  // namespace

void ClickRow(const SideWindow& window, int position) { LeftClickOnRow(window, position, false); }

void DoubleClickRow(const SideWindow& window, int position) { LeftClickOnRow(window, position, true); }

}  // namespace sideview
