#include "widgets/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace welmora {

FileDialog::FileDialog(Mode mode, const QString& filter, const QString& defaultSuffix,
                       QObject* parent)
    : FileDialog(
          mode, [filter] { return filter; }, defaultSuffix, parent) {}

FileDialog::FileDialog(Mode mode, std::function<QString()> filter, const QString& defaultSuffix,
                       QObject* parent)
    : QObject(parent), mode_(mode), filter_(std::move(filter)), defaultSuffix_(defaultSuffix) {}

QString FileDialog::exec(QWidget* parent) {
    return exec(parent, QString());
}

QString FileDialog::exec(QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent, QString(), lastDirectory_, filter());
    if (!proposed.isEmpty()) {
        const QFileInfo info(proposed);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    dialog.setObjectName(objectName());
    // The desktop's own dialog where the platform has one; Qt's dialog
    // otherwise (the off-screen platform has none).
    dialog.setDefaultSuffix(defaultSuffix_);
    if (mode_ == Mode::Open) {
        // Any typed name is handed to the open command, which answers a
        // missing or unreadable file with the program's own message.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        // Replacing a file that exists is asked about, as every desktop
        // program does: choosing another project's name must not lose it.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().first();
    lastDirectory_ = QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace welmora
