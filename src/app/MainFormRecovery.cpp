// Crash recovery: a copy of the unsaved state in the data folder, written
// shortly after every change and removed when the program ends normally; a
// copy found at start is offered back. Also the questions of the start, which
// wait until the window is on the screen.
#include "app/MainForm.h"

#include "files/ProjectFile.h"
#include "files/RecoveryFile.h"
#include "text/Format.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace welmora {
namespace {

Q_LOGGING_CATEGORY(lcRecovery, "welmora.recovery", QtWarningMsg)

// The copy is written once the changes pause this long, and never later than
// kRecoveryLatestMs after the first change it does not hold yet.
constexpr int kRecoveryQuietMs = 750;
constexpr int kRecoveryLatestMs = 1500;

} // namespace

void TMainForm::createRecovery() {
    RecoveryTimer = new QTimer(this);
    RecoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    RecoveryTimer->setSingleShot(true);
    connect(RecoveryTimer, &QTimer::timeout, this, &TMainForm::RecoveryTimerTimer);
}

QString TMainForm::recoveryFolder() const {
    return GetProgramDir(true);
}

void TMainForm::scheduleRecovery() {
    lastChange_ = QDateTime::currentDateTime();
    if (!RecoveryTimer->isActive())
        pendingSince_.start();
    const qint64 left = kRecoveryLatestMs - pendingSince_.elapsed();
    RecoveryTimer->start(int(std::clamp<qint64>(left, 0, kRecoveryQuietMs)));
}

void TMainForm::RecoveryTimerTimer() {
    RecoveryTimer->stop();
    if (!changed_)
        return;
    const files::RecoveryFiles recovery(recoveryFolder());
    // A copy that cannot be written is tried again at the next change; the
    // user's work is still in the window.
    if (recovery.write(projectBytes(), {lastChange_, projectFile_})) {
        ownsRecovery_ = true;
        qCInfo(lcRecovery) << "written" << recovery.projectPath();
    } else {
        qCWarning(lcRecovery) << "not written" << recovery.projectPath();
    }
}

void TMainForm::discardRecovery() {
    RecoveryTimer->stop();
    files::RecoveryFiles(recoveryFolder()).remove();
    ownsRecovery_ = false;
}

void TMainForm::endRecovery() {
    if (ownsRecovery_ && !keepRecovery_)
        discardRecovery();
    else
        RecoveryTimer->stop();
}

void TMainForm::startQuestions() {
    // A question asked before the window is on the screen would stand alone
    // on the desktop; the start waits for the window's first exposure.
    QWindow* window = windowHandle();
    if (window && !window->isExposed()) {
        if (!waitingForExposure_) {
            waitingForExposure_ = true;
            window->installEventFilter(this);
        }
        return;
    }
    FormShow();
    started_ = true;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (isHistoryKey(event)) {
        // Not the field's: the window's "Rückgängig" and "Wiederherstellen".
        event->ignore();
        return true;
    }
    if (waitingForExposure_ && event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        waitingForExposure_ = false;
        watched->removeEventFilter(this);
        // After the exposure has been handled, so that the window is drawn
        // under the question.
        QMetaObject::invokeMethod(this, &TMainForm::startQuestions, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::offerRecovery() {
    const files::RecoveryFiles recovery(recoveryFolder());
    if (!recovery.exists())
        return;
    const std::optional<files::Recovery> found = recovery.read();
    // Whatever the answer, the copy is this window's from here on.
    ownsRecovery_ = true;
    if (!found) {
        qCInfo(lcRecovery) << "unreadable" << recovery.projectPath();
        const QString moved = recovery.moveAside(QDateTime::currentDateTime());
        errorBox(moved.isEmpty() ? tr("Die Wiederherstellungsdatei „%1“ konnte nicht gelesen "
                                      "werden und wurde nicht wiederhergestellt.")
                                       .arg(QDir::toNativeSeparators(recovery.projectPath()))
                                 : tr("Die Wiederherstellungsdatei konnte nicht gelesen werden "
                                      "und wurde nicht wiederhergestellt. Sie wurde als „%1“ "
                                      "aufbewahrt.")
                                       .arg(QDir::toNativeSeparators(moved)));
        return;
    }

    const files::RecoveryInfo& info = found->info;
    const QString project = info.projectFile.isEmpty() ? tr("ohne Dateinamen")
                                                       : QDir::toNativeSeparators(info.projectFile);
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    tr("Welmora wurde beim letzten Mal nicht ordnungsgemäß beendet. "
                       "Es gibt nicht gespeicherte Änderungen.\n\n"
                       "Letzte Änderung: %1\nProjekt: %2\n\n"
                       "Sollen die Änderungen wiederhergestellt werden?")
                        .arg(fmt::dateTime(info.lastChange.toLocalTime()), project),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("RecoveryBox"));
    QPushButton* restore =
        box.addButton(tr("Wiederherstellen", "the recovery copy"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RecoveryRestoreButton"));
    QPushButton* discard = box.addButton(tr("Verwerfen"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("RecoveryDiscardButton"));
    box.setDefaultButton(restore);
    qCInfo(lcRecovery) << "asking" << recovery.projectPath();
    box.exec();
    if (box.clickedButton() != restore) {
        discardRecovery();
        return;
    }

    // The state goes through the controls as an opened project does; it
    // belongs to the project's file and is not saved there.
    if (!readProject(recovery.projectPath(), true))
        return;
    // Its history starts here, and no step of it is the saved state.
    restartHistory();
    undoStack_->resetClean();
    projectFile_ = info.projectFile;
    changed_ = true;
    lastChange_ = info.lastChange;
    showProjectState();
}

} // namespace welmora
