#include "platform/qt/side_window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "platform/qt/fixed_font.h"
#include "platform/qt/side_window_impl.h"

namespace {

// Lines the figures box shows at most before it scrolls: with the chart
// below them the window still fits a screen 768 pixels high.
constexpr int kLinesInView = 16;

QImage ToQImage(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        return {};
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(copy.scanLine(y), &image.pixels[std::size_t(y) * std::size_t(image.width)],
                    std::size_t(image.width) * sizeof(raster::Pixel));
    return copy;
}

// The figures box as wide as its longest line, with room for a scroll bar,
// and as high as its lines up to kLinesInView.
void FitToLines(QPlainTextEdit* box, const QString& text) {
    const QFontMetrics metrics(box->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margins = int(2 * box->document()->documentMargin()) + 2 * box->frameWidth();
    box->setMinimumWidth(widest + margins + box->verticalScrollBar()->sizeHint().width() + metrics.averageCharWidth());
    const int shown = std::clamp(int(lines.size()), 2, kLinesInView);
    box->setMinimumHeight(shown * metrics.lineSpacing() + margins);
}

}  // namespace

SideWidget::SideWidget(const std::string& title, SideParts parts) : SideWindowWidget(title.c_str()) {
    auto* whole = new QVBoxLayout(this);
    if (parts.text) AddText(*whole);
    if (parts.list) AddList(*whole);
}

void SideWidget::AddText(QBoxLayout& layout) {
    heading = new QLabel;
    text = new QPlainTextEdit;
    picture = new QLabel;
    heading->setTextFormat(Qt::PlainText);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(FixedPitchFont());
    picture->hide();
    layout.addWidget(heading);
    layout.addWidget(text, 1);
    layout.addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
}

void SideWidget::SetContent(const SideContent& content) {
    if (text == nullptr) return;
    heading->setText(QString::fromUtf8(content.heading.c_str()));
    const QString lines = QString::fromUtf8(content.text.c_str());
    text->setPlainText(lines);
    FitToLines(text, lines);
    const QImage image = ToQImage(content.picture);
    if (image.isNull()) {
        picture->clear();
        picture->hide();
    } else {
        picture->setPixmap(QPixmap::fromImage(image));
        picture->setFixedSize(image.size());
        picture->show();
    }
    GrowToContent();
}

SideWidget* SideWindow::Impl::Widget() {
    if (!widget && QApplication::instance() != nullptr) {
        widget = std::make_unique<SideWidget>(title, parts);
        widget->chosen = [this](int id) {
            if (chosen) chosen(id);
        };
    }
    return widget.get();
}

SideWindow::SideWindow(std::string title, SideParts parts) : m_impl(std::make_unique<Impl>()) {
    m_impl->title = std::move(title);
    m_impl->parts = parts;
}

SideWindow::~SideWindow() = default;

// A window with a list takes the keyboard; one without leaves it where it is.
void SideWindow::Show(const CWnd* near) {
    if (SideWidget* made = m_impl->Widget()) made->ShowBeside(WindowWidget(near), m_impl->parts.list);
}

void SideWindow::Hide() {
    if (m_impl->widget) m_impl->widget->hide();
}

bool SideWindow::IsVisible() const { return m_impl->widget && m_impl->widget->isVisible(); }

void SideWindow::SetContent(const SideContent& content) {
    if (SideWidget* widget = m_impl->Widget()) widget->SetContent(content);
}

void SideWindow::SetColumns(const std::vector<ListColumn>& columns) {
    if (SideWidget* widget = m_impl->Widget()) widget->SetColumns(columns);
}

void SideWindow::SetRows(const std::vector<ListRow>& rows) {
    if (SideWidget* widget = m_impl->Widget()) widget->SetRows(rows);
}

// Kept until the widget is made: making it costs the toolkit's fonts, which a
// viewer that never shows the window should not pay for at start.
void SideWindow::OnChoose(std::function<void(int id)> chosen) { m_impl->chosen = std::move(chosen); }
