// The real dialogs: Qt's own widgets, never the desktop's native ones.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "platform/dialog_seam.h"

namespace {

const char kCaption[] = "QUIVALE Results Viewer";

QWidget* DialogParent() { return QApplication::activeWindow(); }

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
