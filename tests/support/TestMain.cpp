/*
 * Moves the test process into a temporary directory through its environment, then prepares the
 * application. The constructor has to run before the QApplication is built, since Qt reads the
 * platform variable there; initApplicationForTests comes after it.
 */
#include "support/TestMain.h"

#include "app/Application.h"
#include "text/Format.h"

#include <QDir>

namespace welmora::test {

Environment::Environment() {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/config")));
    QDir().mkpath(dir_.path() + QStringLiteral("/runtime"));
    // The XDG rules want the runtime directory open to its owner alone (0700), and Qt checks this.
    QFile::setPermissions(dir_.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path() + QStringLiteral("/runtime")));
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir_.path() + QStringLiteral("/system")));
}

void initApplicationForTests() {
    initApplication();
    fmt::setLocale(QLocale(QLocale::German, QLocale::Germany));
}

} // namespace welmora::test
