/*
 * Turns test calls into Qt events sent directly to a window, and reads back the window's pixels,
 * place and flags. The mouse calls share one record of held buttons, so a press stays in force,
 * for every window, until it is released. Modal dialogs block the code that opens them in an event
 * loop of their own, so they are answered from a timer that keeps firing inside that loop: each
 * tick looks at the active modal widget, notes what it shows and queues the answer. The answerer
 * must therefore exist before the dialog opens.
 */
#include "support/qt/test_input.h"

#include "support/qt/toolkit_images.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QHeaderView>
#include <QWheelEvent>
#include <QWindow>

#include "platform/qt/window_impl.h"

namespace testinput {

namespace {

// Where the window system hands events: the widget's native window, which
// routes them on (focus, modality, the widget under the pointer).
QObject* Receiver(QWidget* widget) {
    // The handle is null until the native window has been created; the event then goes straight to
    // the widget.
    if (QWindow* handle = widget->windowHandle()) return handle;
    return widget;
}


Qt::MouseButton QtButton(Button button) {
    switch (button) {
        case Button::Left: return Qt::LeftButton;
        case Button::Right: return Qt::RightButton;
        case Button::Middle: return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

// The buttons held down, for every window: one mouse.
Qt::MouseButtons g_held;

// Takes the held buttons from g_held, so callers update that first. The half pixel aims at the
// middle of a client pixel: (3, 7) is sent as (3.5, 7.5). The same point serves as widget and
// window position, which agree as long as the widget is the window itself.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, CPoint at, bool shift) {
    const QPointF local(at.x + 0.5, at.y + 0.5);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent event(type, local, local, global, button, g_held, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(Receiver(widget), &event);
}

// The key a character comes from on a US keyboard, and whether Shift gives it.
std::pair<int, bool> KeyOf(char32_t c) {
    // Both cases come from the same key: 'c' is two past 'a' and gives Key_A + 2 without Shift,
    // 'C' gives Key_A + 2 with it.
    if (c >= 'a' && c <= 'z') return {Qt::Key_A + int(c - 'a'), false};
    if (c >= 'A' && c <= 'Z') return {Qt::Key_A + int(c - 'A'), true};
    switch (c) {
        case '\r':
        case '\n': return {Qt::Key_Return, false};
        case '\t': return {Qt::Key_Tab, false};
        case '\b': return {Qt::Key_Backspace, false};
        case 0x1b: return {Qt::Key_Escape, false};
        default: break;
    }
    // Qt's codes for printable ASCII equal the characters, so '5' (0x35) needs no table.
    if (c >= 0x20 && c < 0x7f) return {int(c), false};
    // Other characters have no key here, but the event still carries their text, which is what an
    // edit field inserts.
    return {Qt::Key_unknown, false};
}

// Goes by code points, not UTF-16 units, so a character that takes a surrogate pair is still one
// press and one release.
void SendKeys(QObject* receiver, const QString& text, Qt::KeyboardModifiers extra) {
    for (const char32_t c : text.toUcs4()) {
        const auto [key, shift] = KeyOf(c);
        const Qt::KeyboardModifiers modifiers = extra | (shift ? Qt::ShiftModifier : Qt::NoModifier);
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, one);
        QCoreApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, one);
        QCoreApplication::sendEvent(receiver, &release);
    }
}

QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace

namespace {

// Sits on the application object and so sees the events of every object in its thread. It returns
// false throughout, so it holds nothing back.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(void (*done)()) : m_done(done) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_fired && event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Set before the timer is started, so a second paint that comes before the callback
            // has run cannot schedule it again.
            m_fired = true;
            // After this event: the paint finished and the window flushed.
            QTimer::singleShot(0, m_done);
        }
        return false;
    }

private:
    void (*m_done)();
    bool m_fired = false;
};

}  // namespace

void AfterFirstPaint(void (*done)()) {
    if (QCoreApplication::instance() == nullptr) return;
    // The application owns the watch, which stays installed after it has fired and from then on
    // ignores paints.
    auto* watch = new FirstPaintWatch(done);
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

// Handling one event can post others, as a resize leads to a layout and that to a paint, hence
// several rounds. Timers that are not yet due are not waited for.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool WaitShown(CWnd* window, int timeoutMs) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return false;
    QElapsedTimer clock;
    clock.start();
    // The time is tested before the window, so a timeout of 0 gives false even for a window
    // already shown.
    while (clock.elapsed() < timeoutMs) {
        ProcessEvents();
        // Visible only says that the program showed the widget; exposed is the window system's
        // word that it is on screen. The last condition waits until no area is left marked for
        // repainting.
        if (widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed() &&
            window->Impl()->invalid.IsRectEmpty())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return false;
}

void TypeText(CWnd* window, const std::string& text, bool alt) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return;
    SendKeys(Receiver(widget), QString::fromUtf8(text.data(), qsizetype(text.size())),
             alt ? Qt::AltModifier : Qt::NoModifier);
}

void ButtonDown(CWnd* window, Button button, CPoint at, bool shift) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return;
    // Recorded before the event is sent, because a press lists its own button among those held.
    g_held |= QtButton(button);
    SendMouse(widget, QEvent::MouseButtonPress, QtButton(button), at, shift);
}

void ButtonUp(CWnd* window, Button button, CPoint at) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return;
    // Removed before the event is sent, because a release lists only the buttons still down: with
    // Left and Right held, letting go of Left sends Right alone.
    g_held &= ~Qt::MouseButtons(QtButton(button));
    SendMouse(widget, QEvent::MouseButtonRelease, QtButton(button), at, false);
}

// Shift goes with the press only; the release is sent without it.
void Click(CWnd* window, Button button, CPoint at, bool shift) {
    ButtonDown(window, button, at, shift);
    ButtonUp(window, button, at);
}

void ReleaseButtons(CWnd* window) {
    for (Button b : {Button::Left, Button::Right, Button::Middle})
        if (g_held & QtButton(b)) ButtonUp(window, b, CPoint(0, 0));
    // Clears the record even for a window without a widget, where ButtonUp returns before touching
    // it.
    g_held = Qt::NoButton;
}

PixelImage ClientPixels(CWnd* window) {
    if (window == nullptr || window->Impl() == nullptr) return {};
    return PixelImageFrom(window->Impl()->pixels);
}

PixelImage ScreenPixels(CWnd* window, double* ratio) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr || widget->screen() == nullptr) return {};
    // The window's backing store: what the toolkit composed and hands to
    // the screen, in device pixels. (The offscreen platform's own screen grab
    // does not follow a scale factor.)
    QBackingStore* store = widget->backingStore();
    // Only a store that is a QImage can be read directly; for any other kind the screen is grabbed
    // instead.
    if (store && store->paintDevice() && store->paintDevice()->devType() == QInternal::Image) {
        const QImage* image = static_cast<const QImage*>(store->paintDevice());
        if (ratio) *ratio = image->devicePixelRatio();
        // Cuts the image to the window's size in device pixels: a window of 400 by 300 at a ratio
        // of 1.5 gives 600 by 450.
        const QSize device = (QSizeF(widget->size()) * image->devicePixelRatio()).toSize();
        return PixelImageFrom(image->copy(QRect(QPoint(0, 0), device)));
    }
    const QPixmap shot = widget->screen()->grabWindow(widget->winId());
    if (ratio) *ratio = shot.devicePixelRatio();
    return PixelImageFrom(shot.toImage());
}

WindowFacts Facts(CWnd* window) {
    WindowFacts facts;
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return facts;
    facts.client = ToCRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    facts.frame = ToCRect(widget->frameGeometry());
    facts.visible = widget->isVisible();
    // Equal minimum and maximum sizes leave the user nothing to drag, so such a window counts as
    // fixed even without the flag.
    facts.resizable = widget->minimumSize() != widget->maximumSize() &&
                      !(widget->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    const Qt::WindowFlags flags = widget->windowFlags();
    // Without CustomizeWindowHint the title bar has its default buttons, taken here to include
    // maximize; with the hint, the button must be asked for by its own flag.
    facts.maximizable = facts.resizable && (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMaximizeButtonHint));
    facts.title = widget->windowTitle().toStdString();
    return facts;
}

// Qt keeps the size within the widget's minimum and maximum, so the result can differ from what
// was asked for. The events are delivered here so that layout and painting have followed when the
// caller looks.
void Resize(CWnd* window, int width, int height) {
    if (QWidget* widget = WindowWidget(window)) widget->resize(width, height);
    ProcessEvents();
}

void Maximize(CWnd* window) {
    if (QWidget* widget = WindowWidget(window)) widget->showMaximized();
    ProcessEvents();
}

// The window may refuse to close in its close event. Unlike Resize, this delivers no pending
// events afterwards.
void Close(CWnd* window) {
    if (QWidget* widget = WindowWidget(window)) widget->close();
}

// --- the real dialogs -----------------------------------------------------

namespace {

// The file dialog's list has read its folder: it lists every entry.
bool ListingIn(QFileDialog* dialog) {
    // This is the object name inside Qt's own file dialog. Where no such view exists there is no
    // listing to wait for, and the dialog counts as ready.
    const auto* list = dialog->findChild<QTreeView*>("treeView");
    if (list == nullptr || list->model() == nullptr) return true;
    // With 3 rows read of 5 entries this is false and a later tick asks again; an empty folder
    // passes at once with 0 against 0.
    return list->model()->rowCount(list->rootIndex()) >=
           dialog->directory().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

// The headings of the columns (after the name) too narrow for their
// heading or for any entry listed.
std::vector<std::string> CutColumns(QFileDialog* dialog) {
    std::vector<std::string> cut;
    const auto* list = dialog->findChild<QTreeView*>("treeView");
    if (list == nullptr || list->model() == nullptr) return cut;
    const QHeaderView* header = list->header();
    const QAbstractItemModel* model = list->model();
    for (int c = 1; c < header->count(); ++c) {
        bool whole = header->sectionSize(c) >= header->sectionSizeHint(c);
        // Stops at the first entry that does not fit: in a column 80 wide whose heading needs 60,
        // an entry that needs 95 makes it cut.
        for (int r = 0; whole && r < model->rowCount(list->rootIndex()); ++r)
            whole = list->sizeHintForIndex(model->index(r, c, list->rootIndex())).width() <= header->sectionSize(c);
        if (!whole) cut.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
    }
    return cut;
}

}  // namespace

// Each new modal widget uses up one answer, and the pointers below remember which widget has
// reached which stage. They are QPointers so that they turn null when a dialog is destroyed; a
// later dialog at the same address is then not taken for the old one.
struct DialogAnswerer::Impl {
    std::vector<DialogAnswer> answers;
    // Index of the answer for the next dialog.
    std::size_t next = 0;
    std::vector<SeenDialog> seen;
    // Counts every call of Reject, so also a dialog whose answer did not fit it.
    int unexpected = 0;
    // Started once in the constructor: the time limit covers all the dialogs together, not each
    // one.
    QElapsedTimer clock;
    int timeoutMs = 0;
    QTimer timer;
    QPointer<QWidget> lastHandled;
    // Keeps a dialog that stays up after its rejection from being rejected and counted again at
    // every tick.
    QPointer<QWidget> lastRejected;
    QPointer<QWidget> listed;  // the file dialog whose listing was found in

    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        // A dialog remains the active one until its queued answer has run, so later ticks find it
        // again and must not spend another answer on it.
        if (modal == lastHandled) {
            // Answered but still up: given up on once the time is over.
            if (clock.elapsed() > timeoutMs && modal != lastRejected) Reject(modal);
            return;
        }
        // A box just answered, hidden but not yet gone, has not yet handed its
        // answer to the dialog under it (a file dialog that asked whether to
        // replace a file): that dialog is not back, it is about to close.
        if (lastHandled && !lastHandled->isVisible() && clock.elapsed() <= timeoutMs) return;
        // A file dialog is looked at once its list has read the folder and
        // the events that follow (the list's layout) have been delivered:
        // at the tick after the one that found the listing in.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && clock.elapsed() <= timeoutMs) {
            // Once the time is over these waits are skipped, so a folder that never finishes
            // loading still ends in the rejection below.
            if (!ListingIn(dialog)) return;
            if (listed != dialog) {
                listed = dialog;
                return;
            }
        }
        lastHandled = modal;
        // A dialog turned away here is counted but gets no entry in `seen`.
        if (next >= answers.size() || clock.elapsed() > timeoutMs) {
            Reject(modal);
            return;
        }
        // Used up before it is known to fit, so an answer that does not suit this dialog is not
        // offered to the next.
        const DialogAnswer answer = answers[next++];
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            SeenDialog s;
            s.title = box->windowTitle().toStdString();
            s.text = box->text().toStdString();
            PressNamedButton(box, box->buttons(), answer, s);
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            SeenDialog s;
            s.fileDialog = true;
            s.title = dialog->windowTitle().toStdString();
            s.open = dialog->acceptMode() == QFileDialog::AcceptOpen;
            s.existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
            s.confirmOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            s.toolkitOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
            s.folder = dialog->directory().absolutePath().toStdString();
            if (auto* list = dialog->findChild<QTreeView*>("treeView"))
                s.columnsShownWhole = list->header()->length() <= list->viewport()->width();
            s.cutColumns = CutColumns(dialog);
            const QScreen* screen = dialog->screen();
            s.onScreen = screen != nullptr && screen->availableGeometry().contains(dialog->frameGeometry());
            seen.push_back(s);
            // A cancel that was asked for bypasses Reject and is not counted as unexpected. This
            // holds for file dialogs only: any other dialog given Cancel finds no button to press
            // and is counted.
            if (answer.kind == DialogAnswer::Cancel) {
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (answer.kind != DialogAnswer::TypePath || edit == nullptr) {
                Reject(dialog);
                return;
            }
            const QString path = QString::fromStdString(answer.text);
            QPointer<QLineEdit> target(edit);
            // Queued so that it runs after this tick has returned. The final Return may bring up a
            // question in an event loop of its own, and Qt does not fire a timer again while its
            // handler is still running.
            QMetaObject::invokeMethod(
                dialog,
                [target, path] {
                    // The dialog may have gone between the queueing and this call.
                    if (!target) return;
                    target->setFocus();
                    // Removes any name the dialog suggested, so that the typed path stands alone.
                    target->clear();
                    SendKeys(target, path, Qt::NoModifier);
                    SendKeys(target, QStringLiteral("\r"), Qt::NoModifier);
                },
                Qt::QueuedConnection);
            return;
        }
        // Any other dialog (a progress dialog): its button of that name.
        SeenDialog s;
        s.title = modal->windowTitle().toStdString();
        if (auto* progress = qobject_cast<QProgressDialog*>(modal)) s.text = progress->labelText().toStdString();
        PressNamedButton(modal, modal->findChildren<QAbstractButton*>(), answer, s);
    }

    // Notes the dialog with its buttons, and presses the one the answer
    // names; without one, the dialog is given up on.
    void PressNamedButton(QWidget* modal, const QList<QAbstractButton*>& buttons, const DialogAnswer& answer,
                          SeenDialog& s) {
        // Names are compared whole and with case, without the mnemonic mark: "&Yes" matches "Yes".
        // If two buttons share a name, the later one is pressed.
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : buttons) {
            const QString name = WithoutMnemonic(button->text());
            s.buttons.push_back(name.toStdString());
            if (answer.kind == DialogAnswer::PressButton && name == QString::fromStdString(answer.text))
                chosen = button;
        }
        seen.push_back(s);
        if (chosen == nullptr)
            Reject(modal);
        else
            QMetaObject::invokeMethod(chosen, "click", Qt::QueuedConnection);
    }

    // A QDialog is told to reject, which ends its exec with the rejected result; any other widget
    // is asked to close. Both are queued, so the widget is still up when this returns.
    void Reject(QWidget* modal) {
        ++unexpected;
        lastRejected = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
    }
};

DialogAnswerer::DialogAnswerer(std::vector<DialogAnswer> answers, int timeoutMs) : m_impl(std::make_unique<Impl>()) {
    m_impl->answers = std::move(answers);
    m_impl->timeoutMs = timeoutMs;
    m_impl->clock.start();
    // The bare pointer stays valid because the timer is a member of the Impl it points to, and the
    // connection ends with it.
    QObject::connect(&m_impl->timer, &QTimer::timeout, [impl = m_impl.get()] { impl->Tick(); });
    m_impl->timer.start(10);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
DialogAnswerer::~DialogAnswerer() = default;

const std::vector<SeenDialog>& DialogAnswerer::Seen() const { return m_impl->seen; }
int DialogAnswerer::Unexpected() const { return m_impl->unexpected; }
// True as soon as the last answer has been taken, when its click or typing may still be waiting in
// the queue.
bool DialogAnswerer::Done() const { return m_impl->next >= m_impl->answers.size(); }

bool DialogAnswerer::WaitDone() {
    while (!Done() && m_impl->clock.elapsed() <= m_impl->timeoutMs) {
        ProcessEvents();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // Gives the last answer's queued click or typing the chance to run before the caller looks at
    // the result.
    ProcessEvents();
    return Done();
}

}  // namespace testinput

namespace testinput {

void PressKey(CWnd* window, int qtKey) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(Receiver(widget), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(Receiver(widget), &release);
}

void Wheel(CWnd* window, CPoint at, int notches, bool ctrl, bool shift) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return;
    const QPointF local(at.x + 0.5, at.y + 0.5);
    const Qt::KeyboardModifiers modifiers =
        (ctrl ? Qt::ControlModifier : Qt::NoModifier) | (shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Qt counts 120 units to a wheel notch, so -2 notches become -240. The pixel delta stays
    // empty, as for a plain mouse wheel.
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // Goes to the widget itself, not through its native window, so no child under the pointer is
    // looked up.
    QCoreApplication::sendEvent(widget, &event);
}

// Sends the tooltip request at once, without the delay of a real hover.
void Rest(CWnd* window, CPoint at) {
    QWidget* widget = WindowWidget(window);
    if (widget == nullptr) return;
    const QPoint local(at.x, at.y);
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace testinput
