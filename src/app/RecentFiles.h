#pragma once

#include <QString>
#include <QStringList>

// The projects last opened or saved, newest first, kept in the user's
// settings (QSettings, in the user's configuration folder), so that the list
// outlives the run.
namespace welmora::recent {

constexpr int kMaxFiles = 8;

QStringList load();
// Puts the file first, drops an older mention of it and keeps kMaxFiles.
void add(const QString& fname);

} // namespace welmora::recent
