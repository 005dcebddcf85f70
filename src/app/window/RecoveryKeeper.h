#pragma once
// Crash recovery: a copy of the unsaved state in the data folder, written
// shortly after every change and removed when the program ends normally; a
// copy found at start is offered back.
#include "files/RecoveryFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace welmora {

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // What the copy holds: the project's bytes and its file (empty when it
    // has none).
    struct State {
        QByteArray bytes;
        QString projectFile;
    };
    // dataFolder(create) is the folder of welmora.dat, ending in '/';
    // unsaved() the state to keep, or nothing when it holds no unsaved change.
    // The copy is written by `write` on the writer's thread (the files in the
    // data folder unless told otherwise).
    RecoveryKeeper(QWidget* window, std::function<QString(bool create)> dataFolder,
                   std::function<std::optional<State>()> unsaved,
                   files::RecoveryWriter::Write write = {});
    // Waits for the copy being written, and writes the one still waiting.
    ~RecoveryKeeper() override;

    // A change: the copy is written once the changes pause.
    void changed();
    // The state is a file's now (saved, opened): nothing left to recover.
    void discard();
    // A normal end removes the copy when it is this program's; with keep
    // (the state could not be kept in welmora.dat) it is written and stays.
    // Either way a copy being written is finished first.
    void end(bool keep);
    QDateTime lastChange() const { return lastChange_; }
    void setLastChange(const QDateTime& when) { lastChange_ = when; }

    // Asks about a copy left by a run that did not end normally. An unreadable
    // or damaged copy is reported and kept under another name.
    struct Offer {
        enum class Answer { None, Restore, Discard } answer = Answer::None;
        files::Recovery found;
    };
    Offer offer();

public slots:
    // Hands the unsaved state to the writer, which copies it to the data
    // folder on its own thread.
    void RecoveryTimerTimer();

private:
    void takeWritten();

    QWidget* window_;
    std::function<QString(bool)> dataFolder_;
    std::function<std::optional<State>()> unsaved_;
    QTimer* RecoveryTimer = nullptr;
    QDateTime lastChange_;
    QElapsedTimer pendingSince_; // since the first change not in the copy
    // The copy in the data folder is this program's: written by it, or a
    // leftover already offered. Only then does a normal end remove it.
    bool owns_ = false;
    // The state could not be kept in welmora.dat at the end: the copy stays.
    bool keep_ = false;
    std::unique_ptr<files::RecoveryWriter> writer_;
};

} // namespace welmora
