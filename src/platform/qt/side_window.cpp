/*
 * Builds a side window's heading, text and picture, works out the sizes it asks for, and passes
 * the outward SideWindow calls on to the toolkit widget behind them. That widget is made by the
 * first call that needs it once a QApplication exists; before that, content, columns, rows and
 * Show are dropped, while the choose callback is kept. New content goes into the labels first and
 * GrowToContent comes last, since the wanted size is read back from them.
 */
#include "platform/qt/side_window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cstring>

#include "platform/qt/fixed_font.h"
#include "platform/qt/side_window_impl.h"

namespace {

// Lines of the text a window cut by the screen still shows at least.
constexpr int kLeastLines = 8;

QImage ToQImage(const PixelImage& image) {
    // The signs are checked before the casts, since a negative size would turn into a huge one.
    // The null image returned for an empty or mismatched picture tells SetContent to show none.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
        return {};
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    // Row by row, as QImage sets its own line stride. A raster::Pixel must have the 32-bit layout
    // of Format_RGB32, since the bytes are copied unchanged.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(copy.scanLine(y), &image.pixels[std::size_t(y) * std::size_t(image.width)],
                    std::size_t(image.width) * sizeof(raster::Pixel));
    return copy;
}

}  // namespace

SideWidget::SideWidget(const std::string& title, SideParts parts) : SideWindowWidget(title.c_str()) {
    auto* whole = new QVBoxLayout(this);
    heading = new QLabel;
    heading->setTextFormat(Qt::PlainText);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long heading wraps onto more lines rather than widening the window.
    heading->setWordWrap(true);
    heading->setMinimumWidth(1);
    heading->hide();
    whole->addWidget(heading);
    // The text goes first: AddList looks at `text` to decide whether the list may reach the
    // window's edges.
    if (parts.text) AddText(*whole);
    if (parts.list) AddList(*whole);
}

// The lines in a box of their own, the picture below them, both in a
// scrolled area that shows its bars only where the window is cut.
void SideWidget::AddText(QBoxLayout& layout) {
    scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* inside = new QVBoxLayout(content);
    inside->setContentsMargins(0, 0, 0, 0);
    text = new QLabel;
    picture = new QLabel;
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFont(FixedPitchFont());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    text->setBackgroundRole(QPalette::Base);
    text->setAutoFillBackground(true);
    text->setMargin(4);
    picture->hide();
    inside->addWidget(text);
    inside->addWidget(picture, 0, Qt::AlignLeft | Qt::AlignTop);
    inside->addStretch(1);
    // Only after the layout is set, as QScrollArea requires; the area then owns `content`.
    scroll->setWidget(content);
    layout.addWidget(scroll, 1);
}

void SideWidget::SetHeading(const std::string& line) {
    heading->setText(QString::fromUtf8(line.c_str()));
    heading->setVisible(!line.empty());
}

void SideWidget::SetContent(const SideContent& content) {
    SetHeading(content.heading);
    if (text == nullptr) {
        GrowToContent();
        return;
    }
    text->setText(QString::fromUtf8(content.text.c_str()));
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

int SideWidget::HeadingHeight(int width) const {
    // Goes by the text, not by visibility, so that the size is right before the window is first
    // shown.
    if (heading->text().isEmpty()) return 0;
    return heading->heightForWidth(width) + std::max(0, layout()->spacing());
}

QSize SideWidget::sizeHint() const {
    if (text == nullptr) return list ? ListSize(-1) : SideWindowWidget::sizeHint();
    const QMargins margins = layout()->contentsMargins();
    const QSize content = scroll->widget()->sizeHint();
    // The bar's width is reserved even when no bar shows, so that one appearing in a window cut in
    // height takes no width from the text. With content of 400 by 300, a bar of 16, margins of 9
    // and no heading the hint is 434 by 318.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const int width = content.width() + bar;
    return QSize(width + margins.left() + margins.right(),
                 HeadingHeight(width) + content.height() + margins.top() + margins.bottom());
}

QSize SideWidget::NeededSize() const {
    return text != nullptr ? sizeHint() : SideWindowWidget::NeededSize();
}

int SideWidget::LeastHeight() const {
    if (list != nullptr) return ListSize(5).height();
    if (text == nullptr) return SideWindowWidget::LeastHeight();
    const QMargins margins = layout()->contentsMargins();
    // With a line spacing of 16, a margin of 4 and a frame of 1 this is 8 * 16 + 2 * 5 = 138. The
    // min below keeps a text of three lines from being held taller than it needs.
    const int lines = kLeastLines * QFontMetrics(text->font()).lineSpacing() + 2 * (text->margin() + text->frameWidth());
    const int width = scroll->widget()->sizeHint().width();
    return std::min(sizeHint().height(), HeadingHeight(width) + lines + margins.top() + margins.bottom());
}

SideWidget* SideWindow::Impl::Widget() {
    if (!widget && QApplication::instance() != nullptr) {
        widget = std::make_unique<SideWidget>(title, parts);
        // Looks the callback up at each call, so OnChoose may come before or after the widget is
        // made.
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

// Defined here because unique_ptr can destroy Impl only where its type is complete.
SideWindow::~SideWindow() = default;

// A window with a list takes the keyboard; one without leaves it where it is.
void SideWindow::Show(const CWnd* near) {
    if (SideWidget* made = m_impl->Widget()) made->ShowBeside(WindowWidget(near), m_impl->parts.list);
}

void SideWindow::Hide() {
    // Uses the pointer itself, as Widget() would make a window just to hide it.
    if (m_impl->widget) m_impl->widget->hide();
}

bool SideWindow::IsVisible() const { return m_impl->widget && m_impl->widget->isVisible(); }

void SideWindow::SetHeading(const std::string& line) {
    if (SideWidget* widget = m_impl->Widget()) {
        // The widget's SetHeading leaves the window's size alone, so growing is up to the caller.
        widget->SetHeading(line);
        widget->GrowToContent();
    }
}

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
