#include "platform/qt/side_window_columns.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <climits>

namespace {

// Room between one column's text and the next.
constexpr int kColumnGap = 12;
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

}  // namespace

QStyledItemDelegate* MakeColumnGapDelegate(const std::vector<ListColumn>& columns, QObject* parent) {
    return new ColumnGapDelegate(columns, parent);
}

QHeaderView* MakeColumnGapHeader(const std::vector<ListColumn>& columns, QWidget* parent) {
    return new ColumnGapHeader(columns, parent);
}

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
