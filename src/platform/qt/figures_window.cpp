/*
 * Shows a heading, a read-only block of fixed-width text and an optional chart in one side window.
 * CFiguresWindow passes its calls to its Impl, which makes the FiguresWidget on first use and
 * keeps it. An update replaces the whole content, refits the text box and then lets the window
 * grow.
 */
#include "platform/figures_window.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "platform/qt/side_windows_impl.h"

const char* const kFiguresWindowTitle = "QUIVALE Results Viewer \u2013 Figures";

namespace {

// Lines the figures box shows at most before it scrolls: with the chart
// below them the window still fits a screen 768 pixels high.
constexpr int kLinesInView = 16;

QImage ToQImage(const PixelImage& image) {
    // A picture without area, or whose pixel count is not width times height, gives a null image,
    // which SetContent takes as no chart. The row copies below rely on this check to stay within
    // the pixels.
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
    // A text of 40 lines gets a box 16 lines high and scrolls; one line still gets the height of
    // two. A newline at the end counts as one more line.
    const int shown = std::clamp(int(lines.size()), 2, kLinesInView);
    box->setMinimumHeight(shown * metrics.lineSpacing() + margins);
}

}  // namespace

FiguresWidget::FiguresWidget()
    : SideWindowWidget(kFiguresWindowTitle), heading(new QLabel), figures(new QPlainTextEdit), chart(new QLabel) {
    heading->setTextFormat(Qt::PlainText);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures->setReadOnly(true);
    figures->setLineWrapMode(QPlainTextEdit::NoWrap);
    figures->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    chart->hide();
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(heading);
    whole->addWidget(figures, 1);
    whole->addWidget(chart, 0, Qt::AlignLeft | Qt::AlignTop);
}

void FiguresWidget::SetContent(const std::string& headingText, const std::string& figureText,
                               const PixelImage& chartImage) {
    heading->setText(QString::fromUtf8(headingText.c_str()));
    const QString text = QString::fromUtf8(figureText.c_str());
    figures->setPlainText(text);
    FitToLines(figures, text);
    const QImage image = ToQImage(chartImage);
    if (image.isNull()) {
        chart->clear();
        chart->hide();
    } else {
        chart->setPixmap(QPixmap::fromImage(image));
        // The label keeps the picture's exact size, so the layout neither stretches nor squeezes
        // it.
        chart->setFixedSize(image.size());
        chart->show();
    }
    // Comes last because it measures the minimum sizes set above; while the window is hidden it
    // does nothing.
    GrowToContent();
}

CFiguresWindow::CFiguresWindow() : m_impl(std::make_unique<Impl>()) {}

CFiguresWindow::~CFiguresWindow() = default;

void CFiguresWindow::Show(const CWnd* near) { m_impl->Show(near, false); }

void CFiguresWindow::Hide() { m_impl->Hide(); }

bool CFiguresWindow::IsVisible() const { return m_impl->IsVisible(); }

void CFiguresWindow::Update(const std::string& heading, const std::string& figures, const PixelImage& chart) {
    // A hidden window takes the content too, but without a running toolkit there is no widget and
    // the update is dropped.
    if (FiguresWidget* widget = m_impl->Widget()) widget->SetContent(heading, figures, chart);
}
