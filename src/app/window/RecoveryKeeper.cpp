#include "app/window/RecoveryKeeper.h"

#include "project/FileCheck.h"
#include "widgets/ErrorBox.h"
#include "text/Format.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace welmora {
namespace {

Q_LOGGING_CATEGORY(lcRecovery, "welmora.recovery", QtWarningMsg)

// The copy is written once the changes pause this long, and never later than
// kRecoveryLatestMs after the first change it does not hold yet.
constexpr int kRecoveryQuietMs = 750;
constexpr int kRecoveryLatestMs = 1500;

// The files in the data folder, with what became of them in the log.
bool writeToFolder(const files::RecoveryWriter::Copy& copy) {
    const bool written = files::RecoveryWriter::writeCopy(copy);
    const QString path = files::RecoveryFiles(copy.folder).projectPath();
    if (written)
        qCInfo(lcRecovery) << "written" << path;
    else
        qCWarning(lcRecovery) << "not written" << path;
    return written;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(QWidget* window, std::function<QString(bool)> dataFolder,
                               std::function<std::optional<State>()> unsaved,
                               files::RecoveryWriter::Write write)
    : QObject(window), window_(window), dataFolder_(std::move(dataFolder)),
      unsaved_(std::move(unsaved)),
      writer_(std::make_unique<files::RecoveryWriter>(write ? std::move(write)
                                                            : &writeToFolder)) {
    setObjectName(QStringLiteral("RecoveryKeeper1"));
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    RecoveryTimer->setSingleShot(true);
    connect(RecoveryTimer, &QTimer::timeout, this, &RecoveryKeeper::RecoveryTimerTimer);
}

void RecoveryKeeper::changed() {
    lastChange_ = QDateTime::currentDateTime();
    if (!RecoveryTimer->isActive())
        pendingSince_.start();
    const qint64 left = kRecoveryLatestMs - pendingSince_.elapsed();
    RecoveryTimer->start(int(std::clamp<qint64>(left, 0, kRecoveryQuietMs)));
}

RecoveryKeeper::~RecoveryKeeper() {
    // The writer's destructor writes what still waits and ends its thread;
    // the copy the window handed over last is on the disk afterwards.
    writer_.reset();
}

void RecoveryKeeper::RecoveryTimerTimer() {
    RecoveryTimer->stop();
    const std::optional<State> state = unsaved_();
    if (!state)
        return;
    // A copy that cannot be written is tried again at the next change; the
    // user's work is still in the window.
    writer_->post({dataFolder_(true), state->bytes,
                   files::serializeRecoveryInfo({lastChange_, state->projectFile})});
}

void RecoveryKeeper::takeWritten() {
    if (writer_->takeWritten())
        owns_ = true;
}

void RecoveryKeeper::discard() {
    RecoveryTimer->stop();
    // A copy being written would come back after the removal.
    writer_->drop();
    writer_->takeWritten();
    // Nothing to remove is no reason to make the folder.
    const files::RecoveryFiles recovery(dataFolder_(false));
    if (recovery.exists() || QFileInfo::exists(recovery.infoPath()))
        recovery.remove();
    owns_ = false;
}

void RecoveryKeeper::end(bool keep) {
    if (keep) {
        keep_ = true;
        RecoveryTimerTimer();
        writer_->flush();
        takeWritten();
        return;
    }
    RecoveryTimer->stop();
    // Whether the copy is this program's is known once the copy being
    // written is done; what still waits is not needed any more.
    writer_->drop();
    takeWritten();
    if (owns_ && !keep_)
        discard();
}

RecoveryKeeper::Offer RecoveryKeeper::offer() {
    Offer result;
    // What this run handed over is on the disk before the folder is looked at.
    writer_->flush();
    takeWritten();
    // Looking for a copy creates nothing.
    const files::RecoveryFiles recovery(dataFolder_(false));
    if (!recovery.exists())
        return result;
    const std::optional<files::Recovery> found = recovery.read();
    // Whatever the answer, the copy is this program's from here on.
    owns_ = true;
    // A copy with a value no field could hold is damaged: it is never shown.
    const std::optional<project::Damage> damage =
        found ? project::findDamage(found->project, found->extras) : std::nullopt;
    if (damage) {
        qCInfo(lcRecovery) << "damaged" << recovery.projectPath();
        const QString moved = recovery.moveAside(QDateTime::currentDateTime());
        const QString what = project::damageText(*damage);
        showErrorBox(window_,
                     moved.isEmpty()
                         ? QCoreApplication::translate("welmora::TMainForm", "Die Wiederherstellungsdatei „%1“ ist beschädigt (%2) "
                              "und wurde nicht wiederhergestellt.")
                               .arg(QDir::toNativeSeparators(recovery.projectPath()), what)
                         : QCoreApplication::translate("welmora::TMainForm", "Die Wiederherstellungsdatei ist beschädigt (%1) und "
                              "wurde nicht wiederhergestellt. Sie wurde als „%2“ aufbewahrt.")
                               .arg(what, QDir::toNativeSeparators(moved)));
        return result;
    }
    if (!found) {
        qCInfo(lcRecovery) << "unreadable" << recovery.projectPath();
        const QString moved = recovery.moveAside(QDateTime::currentDateTime());
        showErrorBox(window_,
                     moved.isEmpty()
                         ? QCoreApplication::translate("welmora::TMainForm", "Die Wiederherstellungsdatei „%1“ konnte nicht gelesen "
                              "werden und wurde nicht wiederhergestellt.")
                               .arg(QDir::toNativeSeparators(recovery.projectPath()))
                         : QCoreApplication::translate("welmora::TMainForm", "Die Wiederherstellungsdatei konnte nicht gelesen werden "
                              "und wurde nicht wiederhergestellt. Sie wurde als „%1“ "
                              "aufbewahrt.")
                               .arg(QDir::toNativeSeparators(moved)));
        return result;
    }

    const files::RecoveryInfo& info = found->info;
    const QString project = info.projectFile.isEmpty() ? QCoreApplication::translate("welmora::TMainForm", "ohne Dateinamen")
                                                       : QDir::toNativeSeparators(info.projectFile);
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    QCoreApplication::translate("welmora::TMainForm", "Welmora wurde beim letzten Mal nicht ordnungsgemäß beendet. "
                       "Es gibt nicht gespeicherte Änderungen.\n\n"
                       "Letzte Änderung: %1\nProjekt: %2\n\n"
                       "Sollen die Änderungen wiederhergestellt werden?")
                        .arg(fmt::dateTime(info.lastChange.toLocalTime()), project),
                    QMessageBox::NoButton, window_);
    box.setObjectName(QStringLiteral("RecoveryBox"));
    QPushButton* restore =
        box.addButton(QCoreApplication::translate("welmora::TMainForm", "Wiederherstellen", "the recovery copy"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RecoveryRestoreButton"));
    QPushButton* discardButton = box.addButton(QCoreApplication::translate("welmora::TMainForm", "Verwerfen"), QMessageBox::DestructiveRole);
    discardButton->setObjectName(QStringLiteral("RecoveryDiscardButton"));
    box.setDefaultButton(restore);
    qCInfo(lcRecovery) << "asking" << recovery.projectPath();
    box.exec();
    result.found = *found;
    if (box.clickedButton() != restore) {
        discard();
        result.answer = Offer::Answer::Discard;
        return result;
    }
    lastChange_ = info.lastChange;
    result.answer = Offer::Answer::Restore;
    return result;
}

} // namespace welmora
