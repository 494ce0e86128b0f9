// What a side window's list draws, measured on its pixels: the room between
// the texts of its columns.
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "platform/qt/side_window_impl.h"
#include "support/qt/side_windows_view.h"

namespace sideview {

namespace {

// For each column after the first, the fewest blank pixels between the ink
// of the column before and its own within the strips (top, bottom) of
// `shown`, the columns where `header` has them.
void FewestBlanks(const QImage& shown, const QHeaderView* header, const std::vector<std::pair<int, int>>& strips,
                  std::vector<int>& gaps) {
    for (const auto& [top, bottom] : strips) {
        const QRgb background = shown.pixel(0, (top + bottom) / 2);
        const auto ink = [&, top = top, bottom = bottom](int x) {
            for (int y = top; y <= bottom; ++y) {
                const QRgb p = shown.pixel(x, y);
                if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                        std::abs(qBlue(p) - qBlue(background)) > 150)
                    return true;
            }
            return false;
        };
        for (int c = 1; c < header->count(); ++c) {
            const int split = header->sectionViewportPosition(c);
            const int from = std::max(0, header->sectionViewportPosition(c - 1));
            const int to = std::min(split + header->sectionSize(c), shown.width());
            int lastInk = -1, firstInk = -1;
            for (int x = split - 1; x >= from && lastInk < 0; --x)
                if (ink(x)) lastInk = x;
            for (int x = split; x < to && firstInk < 0; ++x)
                if (ink(x)) firstInk = x;
            if (lastInk >= 0 && firstInk >= 0)
                gaps[std::size_t(c - 1)] = std::min(gaps[std::size_t(c - 1)], firstInk - lastInk - 1);
        }
    }
}

// What the widget shows, one pixel per pixel whatever the screen's scale.
QImage Drawn(QWidget* widget) {
    QImage shown(widget->size(), QImage::Format_RGB32);
    widget->render(&shown);
    return shown;
}

}  // namespace

std::vector<int> TextGaps(const SideWindow& window, ListPart part) {
    std::vector<int> gaps;
    SideWidget* widget = window.GetImpl()->widget.get();
    if (widget == nullptr) return gaps;
    QTreeWidget* list = widget->list;
    QHeaderView* header = list->header();
    gaps.assign(std::size_t(std::max(0, list->columnCount() - 1)), std::numeric_limits<int>::max());
    if (part == ListPart::Headings) {
        // Inside the sections' edges.
        FewestBlanks(Drawn(header), header, {{3, header->height() - 4}}, gaps);
        return gaps;
    }
    const QImage rows = Drawn(list->viewport());
    std::vector<std::pair<int, int>> strips;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QRect row = list->visualItemRect(list->topLevelItem(r));
        if (row.top() >= 0 && row.bottom() < rows.height()) strips.push_back({row.top(), row.bottom()});
    }
    FewestBlanks(rows, header, strips, gaps);
    return gaps;
}

}  // namespace sideview
