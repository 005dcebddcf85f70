#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

// The projects last opened or saved, newest first, kept in the user's
// settings (QSettings, in the user's configuration folder), so that the list
// outlives the run.
namespace welmora::recent {

constexpr int kMaxFiles = 8;

QStringList load();
// Puts the file first, drops an older mention of it and keeps kMaxFiles.
void add(const QString& fname);
// Fills "Zuletzt geöffnet": "&1 beispiel.wlm  (/home/anna/Diät)", the name
// first, the folder to tell equal names apart; a file that is gone is greyed
// out. open is called with the chosen file.
void fillMenu(QMenu* menu, const std::function<void(const QString&)>& open);

// The project the last state in welmora.dat belongs to, and whether that
// state differs from its file; kept with the state at every end.
struct LastProject {
    QString file;
    bool changed = false;
};
LastProject last();
void setLast(const LastProject& project);

} // namespace welmora::recent
