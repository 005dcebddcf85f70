/*
 * Keeps the recently used project paths in QSettings, newest first, and builds a menu from them.
 * Adding and filling both start from the same cleaned, capped list, and nothing is cached, so a
 * menu shows a new entry only once it is filled again. A separate pair of keys holds the last
 * project and its changed flag.
 */
#include "app/window/RecentFiles.h"

#include "widgets/MenuText.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace welmora::recent {
namespace {

const QString kKey = QStringLiteral("Projekte/ZuletztGeoeffnet");
const QString kLastFileKey = QStringLiteral("Projekte/LetzterStand/Datei");
const QString kLastChangedKey = QStringLiteral("Projekte/LetzterStand/Geaendert");

} // namespace

QStringList load() {
    QStringList files = QSettings().value(kKey).toStringList();
    files.removeAll(QString());
    if (files.size() > kMaxFiles)
        files.resize(kMaxFiles);
    return files;
}

void add(const QString& fname) {
    const QString path = QFileInfo(fname).absoluteFilePath();
    QStringList files = load();
    // Removing before prepending moves a known path to the front without a duplicate: A, B, C
    // becomes C, A, B when C is added.
    files.removeAll(path);
    files.prepend(path);
    if (files.size() > kMaxFiles)
        files.resize(kMaxFiles);
    QSettings settings;
    settings.setValue(kKey, files);
}

void fillMenu(QMenu* menu, const std::function<void(const QString&)>& open) {
    menu->clear();
    const QStringList files = load();
    int number = 0;
    for (const QString& f : files) {
        ++number;
        // The number is the entry's letter; an "&" in the name is shown.
        const QString shown = menus::literal(QStringLiteral("%1  (%2)").arg(
            QFileInfo(f).fileName(), QDir::toNativeSeparators(QFileInfo(f).absolutePath())));
        QAction* a = menu->addAction(QStringLiteral("&%1 ").arg(number) + shown);
        a->setObjectName(QStringLiteral("Zuletzt1_%1").arg(number));
        a->setData(f);
        // A file that is gone stays listed but greyed out; this is checked only while filling.
        a->setEnabled(QFileInfo(f).isFile());
        QObject::connect(a, &QAction::triggered, menu, [open, f] { open(f); });
    }
    menu->setEnabled(!files.isEmpty());
}

LastProject last() {
    QSettings settings;
    // Keys never written read as an empty path and false, which callers take as no last project.
    return {settings.value(kLastFileKey).toString(), settings.value(kLastChangedKey).toBool()};
}

void setLast(const LastProject& project) {
    QSettings settings;
    settings.setValue(kLastFileKey, project.file);
    settings.setValue(kLastChangedKey, project.changed);
}

} // namespace welmora::recent
