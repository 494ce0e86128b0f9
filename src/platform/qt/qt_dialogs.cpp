// The real dialogs: Qt's own widgets, never the desktop's native ones.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QScreen>
#include <QTreeView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "platform/dialog_seam.h"
#include "platform/qt/toolkit.h"
#include "platform/window.h"
#include "platform/qt/window_impl.h"

namespace {

const char kCaption[] = "QUIVALE Results Viewer";

// The dialogs belong to the active window, or else to the main window while
// it is on screen: without a window manager no window is ever active, and a
// box without an owner would come up in the middle of the screen, away from
// the window it speaks for.
QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    QWidget* widget = WindowWidget(main);
    return widget && widget->isVisible() ? widget : nullptr;
}

// Why a chosen file's folder will not do, or empty: a save or load there
// must be able to enter it.
QString FolderProblem(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray bytes = folder.toLocal8Bit();
    if (!QFileInfo(folder).isDir()) return QString("The folder %1 does not exist.").arg(folder);
    if (faccessat(AT_FDCWD, bytes.constData(), X_OK, AT_EACCESS) != 0)
        return QString("The folder %1 cannot be opened.").arg(folder);
    return {};
}

// Qt's own file dialog, which stays open on a path whose folder does not
// exist or cannot be entered and says why, as for a file that is not there.
class FolderCheckingDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        const QString problem = files.isEmpty() ? QString() : FolderProblem(files.first());
        if (!problem.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), problem);
            return;
        }
        QFileDialog::accept();
    }

protected:
    // Once shown, the window system's frame is known: the dialog with it is
    // kept within the screen.
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
    }

private:
    void KeepFrameOnScreen() {
        const QScreen* shown = screen();
        if (shown == nullptr) return;
        const QRect room = shown->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        const QSize inside = size().boundedTo(room.size() - frame);
        if (inside != size()) resize(inside);
        const QSize whole = inside + frame;
        const QPoint at(std::clamp(frameGeometry().x(), room.left(), room.right() + 1 - whole.width()),
                        std::clamp(frameGeometry().y(), room.top(), room.bottom() + 1 - whole.height()));
        if (at != frameGeometry().topLeft()) move(at);
    }
};

// Room the name column keeps at least.
constexpr int kNameColumnWidth = 320;

// The dialog's frame size from `size` (the dialog itself), kept on the
// screen with its frame; placed at `at` as far as the screen allows.
void PlaceOnScreen(QFileDialog& dialog, QSize size, QPoint at, const QRect& room, const QSize& frame) {
    size = size.boundedTo(room.size() - frame);
    dialog.resize(size);
    const QSize whole = size + frame;
    at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - whole.width()));
    at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - whole.height()));
    dialog.move(at);
}

// The size, type and date columns as wide as their headings and the
// entries listed (the list follows every folder entered); the name column
// takes the rest. Once a folder is read, the dialog widens as far as the
// screen allows where the name column would keep less than its room.
void FitColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (list == nullptr) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < header->count(); ++i) header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    header->setMinimumSectionSize(std::max(header->minimumSectionSize(), 40));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (files == nullptr) return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, list, header] {
        int others = 0;
        for (int i = 1; i < header->count(); ++i) others += header->sectionSize(i);
        const int lacking = kNameColumnWidth + others - list->viewport()->width();
        const QScreen* screen = dialog.screen();
        if (lacking <= 0 || screen == nullptr || !dialog.isVisible()) return;
        const QSize frame = dialog.frameGeometry().size() - dialog.size();
        PlaceOnScreen(dialog, QSize(dialog.width() + lacking, dialog.height()), dialog.frameGeometry().topLeft(),
                      screen->availableGeometry(), frame);
    });
}

// A file dialog wide enough that its list shows every column whole, over
// the window it speaks for, and on the screen.
void FitOnScreen(QFileDialog& dialog) {
    dialog.ensurePolished();
    FitColumns(dialog);
    int width = 0;
    if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = list->header();
        for (int i = 0; i < header->count(); ++i)
            width += std::max(header->sectionSizeHint(i), i == 0 ? kNameColumnWidth : 0) + 16;
        width += dialog.width() - list->viewport()->width() + 48;
    }
    const QSize size(std::max(width, 820), std::max(dialog.sizeHint().height(), 520));
    QWidget* parent = dialog.parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        dialog.resize(size);
        return;
    }
    // The frame the window system adds, as the parent has it: the dialog
    // with its frame must fit the room. Over the window, its top left at the
    // window's, as far as the screen allows.
    const QSize frame = parent ? parent->frameGeometry().size() - parent->size() : QSize(0, 0);
    PlaceOnScreen(dialog, size, parent ? parent->mapToGlobal(QPoint(0, 0)) : screen->availableGeometry().topLeft(),
                  screen->availableGeometry(), frame);
}

class QtDialogs : public DialogSeam {
public:
    QtDialogs() {
        // The file dialog keeps its history in the user's settings; this
        // program remembers nothing between runs, so those settings go
        // nowhere.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null/quivale");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, "/dev/null/quivale");
    }

    int MessageBox(const std::string& text, UINT type) override {
        const auto buttons = type == MB_YESNO ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
        QMessageBox box(QMessageBox::NoIcon, kCaption, QString::fromLocal8Bit(text.c_str()), buttons,
                        DialogParent());
        box.setTextFormat(Qt::PlainText);
        const int answer = box.exec();
        if (type == MB_YESNO) return answer == QMessageBox::Yes ? IDYES : IDNO;
        return IDOK;
    }

    bool ChooseFile(bool open, DWORD flags, std::string& path) override {
        FolderCheckingDialog dialog(DialogParent(), open ? "Open" : "Save As");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open && (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
        dialog.setDirectory(QDir::currentPath());
        FitOnScreen(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        path = dialog.selectedFiles().first().toLocal8Bit().toStdString();
        return true;
    }

    bool AskText(const std::string& prompt, std::string& text) override {
        QInputDialog dialog(DialogParent());
        dialog.setWindowTitle(kCaption);
        dialog.setLabelText(QString::fromLocal8Bit(prompt.c_str()));
        dialog.setTextValue(QString::fromLocal8Bit(text.c_str()));
        dialog.setInputMode(QInputDialog::TextInput);
        if (dialog.exec() != QDialog::Accepted) return false;
        text = dialog.textValue().toLocal8Bit().toStdString();
        return true;
    }

    bool Progress(const std::string& text, std::int64_t done, std::int64_t total, int elapsedMs) override {
        if (!m_progress && elapsedMs < kProgressDelayMs) return true;
        // A look at the dialog now and then is enough, and keeps the reading fast.
        if (m_progress && elapsedMs - m_lastUpdateMs < kProgressUpdateMs) return !m_progress->wasCanceled();
        m_lastUpdateMs = elapsedMs;
        if (!m_progress) {
            m_progress = std::make_unique<QProgressDialog>(QString::fromLocal8Bit(text.c_str()), "Cancel", 0,
                                                           kProgressSteps, DialogParent());
            m_progress->setWindowTitle(kCaption);
            m_progress->setWindowModality(Qt::ApplicationModal);
            m_progress->setMinimumDuration(0);
            m_progress->setAutoClose(false);
            m_progress->setAutoReset(false);
        }
        // Without a size, the bar just moves.
        const int value = total > 0 ? int(std::min<std::int64_t>(kProgressSteps, done * kProgressSteps / total))
                                    : (elapsedMs / 50) % kProgressSteps;
        if (total <= 0) m_progress->setMaximum(0);
        m_progress->setValue(value);
        QCoreApplication::processEvents();
        return !m_progress->wasCanceled();
    }

    void EndProgress() override { m_progress.reset(); }

private:
    static constexpr int kProgressDelayMs = 500;
    static constexpr int kProgressSteps = 1000;
    static constexpr int kProgressUpdateMs = 40;
    std::unique_ptr<QProgressDialog> m_progress;
    int m_lastUpdateMs = 0;
};

}  // namespace

void AfxUseToolkitDialogs() {
    static QtDialogs real;
    AfxSetToolkitDialogSeam(&real);
}
