// The list part of a side window: its rows, their columns fitted to the
// text, and the choosing of a row.
#include <QBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/qt/side_window_impl.h"

namespace {

constexpr int kIdRole = Qt::UserRole;
// Rows the window has room for when it first comes into view.
constexpr int kRowsInView = 20;
// Room between one column's text and the next.
constexpr int kColumnGap = 12;

// Each column as wide as its heading and its widest text (`widths`, by
// column): the item view's own fitting lays out every cell again, 40 ms for
// 1023 rows.
void FitColumns(QTreeWidget* list, const std::vector<int>& widths) {
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int c = 0; c < list->columnCount(); ++c) {
        const int widest = std::size_t(c) < widths.size() ? widths[std::size_t(c)] + margins : 0;
        list->setColumnWidth(c, std::max(widest, list->header()->sectionSizeHint(c)) + kColumnGap);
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
    if (text == nullptr) layout.setContentsMargins(0, 0, 0, 0);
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
    FitColumns(list, {});
}

void SideWidget::SetRows(const std::vector<ListRow>& rows) {
    if (list == nullptr) return;
    const bool hadSelection = list->currentItem() != nullptr;
    const int keptId = RowIdOf(list->currentItem());
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    QTreeWidgetItem* current = nullptr;
    TextWidths measure(list->font());
    std::vector<int> widths(m_columns.size(), 0);
    for (const ListRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setData(0, kIdRole, row.id);
        for (std::size_t i = 0; i < row.cells.size() && i < m_columns.size(); ++i) {
            const QString cell = QString::fromUtf8(row.cells[i].c_str());
            widths[i] = std::max(widths[i], measure.Of(cell));
            item->setText(int(i), cell);
            item->setTextAlignment(int(i), AlignmentOf(m_columns[i]));
        }
        if (hadSelection && row.id == keptId && current == nullptr) current = item;
        items.push_back(item);
    }
    list->addTopLevelItems(items);
    FitColumns(list, widths);
    if (current == nullptr && !items.isEmpty()) current = items.front();
    if (current != nullptr) {
        list->setCurrentItem(current);
        list->scrollToItem(current);
    }
    GrowToContent();
}

QSize SideWidget::sizeHint() const {
    if (list == nullptr) return SideWindowWidget::sizeHint();
    const int frame = 2 * list->frameWidth();
    int width = frame + list->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < list->columnCount(); ++i) width += list->columnWidth(i);
    const int row = list->topLevelItemCount() > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    const int height = frame + list->header()->sizeHint().height() + row * kRowsInView;
    return QSize(width, height);
}

