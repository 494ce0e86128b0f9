// The real dialogs: Qt's own widgets, never the desktop's native ones.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "platform/dialog_seam.h"
#include "platform/window.h"
#include "platform/window_impl.h"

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
    QWidget* widget = main && main->Impl() ? main->Impl()->widget : nullptr;
    return widget && widget->isVisible() ? widget : nullptr;
}

class CQtDialogs : public CDialogSeam {
public:
    CQtDialogs() {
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
        QFileDialog dialog(DialogParent(), open ? "Open" : "Save As");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open && (flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
        dialog.setDirectory(QDir::currentPath());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        path = dialog.selectedFiles().first().toLocal8Bit().toStdString();
        return true;
    }
};

CDialogSeam* g_installed = nullptr;

}  // namespace

CDialogSeam& AfxGetDialogSeam() {
    if (g_installed) return *g_installed;
    static CQtDialogs real;
    return real;
}

void AfxSetDialogSeam(CDialogSeam* seam) { g_installed = seam; }
