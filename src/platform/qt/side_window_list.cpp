// The list part of a side window: its rows, their columns fitted to the
// text, and the choosing of a row.
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <climits>
#include <array>
#include <vector>

#include "platform/qt/side_window_impl.h"

namespace {

constexpr int kIdRole = Qt::UserRole;
// Rows the window has room for when it first comes into view.
constexpr int kRowsInView = 20;
// Room between one column's text and the next.
constexpr int kColumnGap = 12;
// The colour of a marked row's text.
const QColor kMarkedColour(0xB0, 0x10, 0x10);

// Whether the text of column `c` would start right where the one before ends:
// a column of text to the left after one of numbers to the right.
bool StartsAtTheLastEnd(const std::vector<ListColumn>& columns, int c) {
    return c > 0 && std::size_t(c) < columns.size() && !columns[std::size_t(c)].alignRight &&
           columns[std::size_t(c) - 1].alignRight;
}

// Each column's gap lies beside its text: on the left of a number, on the
// right of a text. Where a text follows a number, the text's cells are
// drawn a gap further in, their background and selection as ever.
class ColumnGapDelegate : public QStyledItemDelegate {
public:
    ColumnGapDelegate(const std::vector<ListColumn>& columns, QObject* parent)
        : QStyledItemDelegate(parent), m_columns(columns) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!StartsAtTheLastEnd(m_columns, index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem whole(option);
        initStyleOption(&whole, index);
        whole.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &whole, painter, widget);
        QStyleOptionViewItem inset(option);
        inset.rect.adjust(kColumnGap, 0, 0, 0);
        inset.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, inset, index);
    }

private:
    const std::vector<ListColumn>& m_columns;  // the list's, kept by the widget
};

// The headings the same way: the heading of a text after a number a gap
// further in.
class ColumnGapHeader : public QHeaderView {
public:
    ColumnGapHeader(const std::vector<ListColumn>& columns, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), m_columns(columns) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!StartsAtTheLastEnd(m_columns, logicalIndex)) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        option.rect.adjust(kColumnGap, 0, 0, 0);
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    }

private:
    const std::vector<ListColumn>& m_columns;
};

// A heading wider than its column's cells (`cells` wide), on two lines where
// it has a blank: broken at the blank that leaves the shorter longer line.
QString FittedHeading(const std::string& text, int cells, const QFontMetrics& metrics) {
    const QString heading = QString::fromUtf8(text.c_str());
    QString best = heading;
    int bestWidth = metrics.horizontalAdvance(heading);
    if (bestWidth <= cells) return best;
    for (qsizetype i = heading.indexOf(QLatin1Char(' ')); i >= 0; i = heading.indexOf(QLatin1Char(' '), i + 1)) {
        const int width = std::max(metrics.horizontalAdvance(heading.left(i)), metrics.horizontalAdvance(heading.mid(i + 1)));
        if (width < bestWidth) {
            best = heading.left(i) + QLatin1Char('\n') + heading.mid(i + 1);
            bestWidth = width;
        }
    }
    return best;
}

// Each column as wide as its heading and its widest text (`widths`, by
// column; none: no rows), with a gap beside its text, a heading wider than
// the texts on two lines: the item view's own fitting lays out every cell
// again, 40 ms for 1023 rows.
void FitColumns(QTreeWidget* list, const std::vector<ListColumn>& columns, const std::vector<int>& widths) {
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QFontMetrics headings(list->header()->font());
    for (int c = 0; c < list->columnCount(); ++c) {
        const bool measured = std::size_t(c) < widths.size();
        const int widest = measured ? widths[std::size_t(c)] + margins : 0;
        if (std::size_t(c) < columns.size())
            list->headerItem()->setText(
                c, FittedHeading(columns[std::size_t(c)].heading, measured ? widths[std::size_t(c)] : INT_MAX, headings));
        const int inset = StartsAtTheLastEnd(columns, c) ? kColumnGap : 0;
        list->setColumnWidth(c, std::max(widest + inset, list->header()->sectionSizeHint(c)) + kColumnGap);
    }
}

// A text's width as the sum of its characters' advances, each measured once:
// the laid-out width but for kerning (a pixel or two, which the column gap
// covers), at a tenth of the cost of laying out 7000 cells. Text beyond
// ASCII is laid out.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : m_metrics(font) { m_ascii.fill(-1); }
    int Of(const QString& text) {
        int width = 0;
        for (const QChar c : text) {
            if (c.unicode() >= m_ascii.size()) return std::max(width, m_metrics.horizontalAdvance(text));
            int& advance = m_ascii[c.unicode()];
            if (advance < 0) advance = m_metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

private:
    QFontMetrics m_metrics;
    std::array<int, 128> m_ascii;  // -1: not measured yet
};

Qt::Alignment AlignmentOf(const ListColumn& column) {
    return Qt::AlignVCenter | (column.alignRight ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace

int RowIdOf(const QTreeWidgetItem* item) { return item ? item->data(0, kIdRole).toInt() : -1; }

void SideWidget::AddList(QBoxLayout& layout) {
    list = new QTreeWidget;
    list->setHeader(new ColumnGapHeader(m_columns, list));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    list->header()->setStretchLastSection(false);
    // Double-click or Enter; the call waits for the event loop, so that a
    // callback may change the list it came from.
    connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { Choose(item); });
    list->setItemDelegate(new ColumnGapDelegate(m_columns, list));
    if (text == nullptr) {
        // The list reaches the window's edges; the heading keeps off them.
        layout.setContentsMargins(0, 0, 0, 0);
        heading->setContentsMargins(6, 4, 6, 2);
    }
    layout.addWidget(list);
    setFocusProxy(list);
}

void SideWidget::Choose(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const int id = RowIdOf(item);
    QMetaObject::invokeMethod(this, [this, id] {
        if (chosen) chosen(id);
    }, Qt::QueuedConnection);
}

void SideWidget::SetColumns(const std::vector<ListColumn>& columns) {
    if (list == nullptr) return;
    const auto same = [](const ListColumn& a, const ListColumn& b) {
        return a.heading == b.heading && a.alignRight == b.alignRight;
    };
    if (std::equal(columns.begin(), columns.end(), m_columns.begin(), m_columns.end(), same)) return;
    m_columns = columns;
    list->clear();
    list->setColumnCount(int(columns.size()));
    QStringList headings;
    for (const ListColumn& column : columns) headings << QString::fromUtf8(column.heading.c_str());
    list->setHeaderLabels(headings);
    for (int i = 0; i < int(columns.size()); ++i)
        list->headerItem()->setTextAlignment(i, AlignmentOf(columns[std::size_t(i)]));
    FitColumns(list, m_columns, {});
}

void SideWidget::SetRows(const std::vector<ListRow>& rows) {
    if (list == nullptr) return;
    const bool hadSelection = list->currentItem() != nullptr;
    const int keptId = RowIdOf(list->currentItem());
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    QTreeWidgetItem* current = nullptr;
    QFont bold = list->font();
    bold.setBold(true);
    TextWidths measure(list->font()), measureBold(bold);
    std::vector<int> widths(m_columns.size(), 0);
    for (const ListRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setData(0, kIdRole, row.id);
        for (std::size_t i = 0; i < row.cells.size() && i < m_columns.size(); ++i) {
            const QString cell = QString::fromUtf8(row.cells[i].c_str());
            widths[i] = std::max(widths[i], (row.marked ? measureBold : measure).Of(cell));
            item->setText(int(i), cell);
            item->setTextAlignment(int(i), AlignmentOf(m_columns[i]));
            if (row.marked) {
                item->setFont(int(i), bold);
                item->setForeground(int(i), kMarkedColour);
            }
        }
        if (hadSelection && row.id == keptId && current == nullptr) current = item;
        items.push_back(item);
    }
    list->addTopLevelItems(items);
    FitColumns(list, m_columns, widths);
    if (current == nullptr && !items.isEmpty()) current = items.front();
    if (current != nullptr) {
        list->setCurrentItem(current);
        list->scrollToItem(current);
    }
    GrowToContent();
}

// Every column whole, the heading above, and room for `rows` rows (-1: a
// screenful).
QSize SideWidget::ListSize(int rows) const {
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * list->frameWidth();
    int width = frame + list->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < list->columnCount(); ++i) width += list->columnWidth(i);
    const int row = list->topLevelItemCount() > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    const int height = frame + list->header()->sizeHint().height() + row * (rows < 0 ? kRowsInView : rows);
    return QSize(width + margins.left() + margins.right(),
                 HeadingHeight(width) + height + margins.top() + margins.bottom());
}
