// The columns of a side window's list: each as wide as its heading and its
// texts with a gap beside them, a heading wider than the texts on two lines,
// and a text after a number drawn that gap further in.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/qt/side_window.h"

class QHeaderView;
class QObject;
class QStyledItemDelegate;
class QTreeWidget;
class QWidget;

// The list's item delegate and header that draw the text after a number a
// gap further in; they keep `columns` (the list's own, which outlives them).
QStyledItemDelegate* MakeColumnGapDelegate(const std::vector<ListColumn>& columns, QObject* parent);
QHeaderView* MakeColumnGapHeader(const std::vector<ListColumn>& columns, QWidget* parent);

// Each column as wide as its heading and its widest text (`widths`, by
// column; none: no rows), with a gap beside its text, a heading wider than
// the texts on two lines: the item view's own fitting lays out every cell
// again, 40 ms for 1023 rows.
void FitColumns(QTreeWidget* list, const std::vector<ListColumn>& columns, const std::vector<int>& widths);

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
