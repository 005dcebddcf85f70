/*
 * Stores the project paths as one string list in the settings; add() starts from load(), so an
 * overlong stored list is cut before it is rewritten.
 */
#include "app/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace welmora::recent {
namespace {

const QString kKey = QStringLiteral("Projekte/ZuletztGeoeffnet");

} // namespace

QStringList load() {
    QStringList files = QSettings().value(kKey).toStringList();
    files.removeAll(QString());
    if (files.size() > kMaxFiles)
        files.resize(kMaxFiles);
    return files;
}

void add(const QString& fname) {
    // Relative and absolute spellings of one path become equal here, so removeAll() finds the
    // older entry.
    const QString path = QFileInfo(fname).absoluteFilePath();
    QStringList files = load();
    files.removeAll(path);
    files.prepend(path);
    if (files.size() > kMaxFiles)
        files.resize(kMaxFiles);
    QSettings settings;
    settings.setValue(kKey, files);
}

} // namespace welmora::recent
