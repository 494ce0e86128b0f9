// The list part of a side window: its rows, their columns fitted to the
// text, and the choosing of a row.
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "platform/qt/side_window_columns.h"
#include "platform/qt/side_window_impl.h"

namespace {

constexpr int kIdRole = Qt::UserRole;
// Rows the window has room for when it first comes into view.
constexpr int kRowsInView = 20;
// The colour of a marked row's text.
const QColor kMarkedColour(0xB0, 0x10, 0x10);

Qt::Alignment AlignmentOf(const ListColumn& column) {
    return Qt::AlignVCenter | (column.alignRight ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace

// -1 stands for no row but could also be a row's own id, so SetRows asks separately whether there
// was a selection.
int RowIdOf(const QTreeWidgetItem* item) { return item ? item->data(0, kIdRole).toInt() : -1; }

void SideWidget::AddList(QBoxLayout& layout) {
    list = new QTreeWidget;
    // Put in first, since the header() calls below would otherwise set up the header it replaces.
    // Header and delegate refer to m_columns itself, so SetColumns must assign to that same vector
    // for them to see the new columns.
    list->setHeader(MakeColumnGapHeader(m_columns, list));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    // Spares the view from measuring each row; ListSize likewise takes the first row's height for
    // all.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    // Keeps the last column at its fitted width, which ListSize adds up.
    list->header()->setStretchLastSection(false);
    // Double-click or Enter; the call waits for the event loop, so that a
    // callback may change the list it came from.
    connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { Choose(item); });
    list->setItemDelegate(MakeColumnGapDelegate(m_columns, list));
    if (text == nullptr) {
        // The list reaches the window's edges; the heading keeps off them.
        layout.setContentsMargins(0, 0, 0, 0);
        heading->setContentsMargins(6, 4, 6, 2);
    }
    layout.addWidget(list);
    // Focus given to the window lands in the list, where the arrow keys work.
    setFocusProxy(list);
}

void SideWidget::Choose(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    // The id is taken now, as the item may be deleted by a SetRows before the queued call runs.
    // With `this` as context, Qt drops the call if the widget is gone by then.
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
    // The same columns leave rows and selection untouched; the four-iterator form also compares
    // the counts.
    if (std::equal(columns.begin(), columns.end(), m_columns.begin(), m_columns.end(), same)) return;
    m_columns = columns;
    list->clear();
    list->setColumnCount(int(columns.size()));
    QStringList headings;
    for (const ListColumn& column : columns) headings << QString::fromUtf8(column.heading.c_str());
    list->setHeaderLabels(headings);
    for (int i = 0; i < int(columns.size()); ++i)
        list->headerItem()->setTextAlignment(i, AlignmentOf(columns[std::size_t(i)]));
    // No widths yet: each column fits its heading on one line until SetRows measures the cells.
    FitColumns(list, m_columns, {});
}

void SideWidget::SetRows(const std::vector<ListRow>& rows) {
    if (list == nullptr) return;
    const bool hadSelection = list->currentItem() != nullptr;
    // Read before clear(), which deletes the items.
    const int keptId = RowIdOf(list->currentItem());
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    QTreeWidgetItem* current = nullptr;
    QFont bold = list->font();
    bold.setBold(true);
    // Bold text has advances of its own, so marked rows are measured with a second cache.
    TextWidths measure(list->font()), measureBold(bold);
    std::vector<int> widths(m_columns.size(), 0);
    for (const ListRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setData(0, kIdRole, row.id);
        // Cells beyond the known columns are dropped, so SetColumns must come before SetRows.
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
        // The first row with the kept id wins: with 7 selected and new rows 3, 7, 7 the second row
        // is selected.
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
    // An empty list has no row to measure, so the font's height stands in.
    const int row = list->topLevelItemCount() > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    // With a frame of 2, a header of 24 and rows of 18, a screenful takes 2 + 24 + 20 * 18 = 386
    // and the five rows of LeastHeight take 116.
    const int height = frame + list->header()->sizeHint().height() + row * (rows < 0 ? kRowsInView : rows);
    return QSize(width + margins.left() + margins.right(),
                 HeadingHeight(width) + height + margins.top() + margins.bottom());
}
