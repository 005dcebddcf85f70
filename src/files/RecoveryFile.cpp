#include "files/RecoveryFile.h"

#include "files/ProjectExtras.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <system_error>
#include <utility>

namespace welmora::files {
namespace {

const QByteArray kTimeKey = QByteArrayLiteral("zeit");
const QByteArray kFileKey = QByteArrayLiteral("datei");

// The info file is a few lines; anything larger is no info file.
constexpr qint64 kMaxInfoBytes = 64 * 1024;

} // namespace

QByteArray serializeRecoveryInfo(const RecoveryInfo& info) {
    // The time in UTC with milliseconds, so that it reads back exactly
    // whatever the time zone of the next start. A line break in a file name
    // cannot be written in a line, and such a name is not kept.
    QByteArray out = kTimeKey + '=' + info.lastChange.toUTC().toString(Qt::ISODateWithMs).toUtf8() +
                     '\n';
    QString file = info.projectFile;
    if (file.contains(QLatin1Char('\n')) || file.contains(QLatin1Char('\r')))
        file.clear();
    out += kFileKey + '=' + file.toUtf8() + '\n';
    return out;
}

std::optional<RecoveryInfo> parseRecoveryInfo(const QByteArray& text) {
    RecoveryInfo info;
    bool hasTime = false;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == kTimeKey) {
            info.lastChange = QDateTime::fromString(value, Qt::ISODateWithMs);
            hasTime = info.lastChange.isValid();
        } else if (key == kFileKey) {
            info.projectFile = value;
        }
    }
    if (!hasTime)
        return std::nullopt;
    return info;
}

bool RecoveryFiles::exists() const {
    return QFileInfo::exists(projectPath());
}

bool RecoveryFiles::write(const QByteArray& projectBytes, const RecoveryInfo& info) const {
    return write(projectBytes, serializeRecoveryInfo(info));
}

bool RecoveryFiles::write(const QByteArray& projectBytes, const QByteArray& infoText) const {
    return writeFileAtomically(infoPath(), infoText) &&
           writeFileAtomically(projectPath(), projectBytes);
}

std::optional<Recovery> RecoveryFiles::read() const {
    const std::optional<QByteArray> bytes =
        readWholeFile(projectPath(), kFileSize + kMaxExtrasSize);
    if (!bytes)
        return std::nullopt;
    std::optional<ProjectData> project = parseProject(*bytes);
    if (!project)
        return std::nullopt;
    const std::optional<QByteArray> text = readWholeFile(infoPath(), kMaxInfoBytes);
    if (!text)
        return std::nullopt;
    std::optional<RecoveryInfo> info = parseRecoveryInfo(*text);
    if (!info)
        return std::nullopt;
    // The copy was written by this program: its block is whole or absent,
    // and one that cannot be read is no copy to restore.
    std::optional<ProjectExtras> extras = parseExtras(*bytes);
    if (!extras)
        return std::nullopt;
    return Recovery{std::move(*project), std::move(*info), *extras};
}

void RecoveryFiles::remove() const {
    QFile::remove(infoPath());
    QFile::remove(projectPath());
}

QString RecoveryFiles::moveAside(const QDateTime& when) const {
    const QString stem = folder_ + QStringLiteral("wiederherstellung-defekt-") +
                         when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first suffix free for both files, so that they keep one name.
    QString base = stem;
    for (int n = 2; QFileInfo::exists(base + QStringLiteral(".wlm")) ||
                    QFileInfo::exists(base + QStringLiteral(".txt"));
         ++n)
        base = stem + QStringLiteral("-%1").arg(n);
    QString moved;
    const QString info = base + QStringLiteral(".txt");
    if (QFileInfo::exists(infoPath()) && QFile::rename(infoPath(), info))
        moved = info;
    const QString project = base + QStringLiteral(".wlm");
    if (QFileInfo(projectPath()).exists() && QFile::rename(projectPath(), project))
        moved = project;
    return moved;
}

bool RecoveryWriter::writeCopy(const Copy& copy) {
    return RecoveryFiles(copy.folder).write(copy.project, copy.infoText);
}

RecoveryWriter::RecoveryWriter(Write write) : write_(std::move(write)) {}

RecoveryWriter::~RecoveryWriter() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void RecoveryWriter::post(Copy copy) {
    {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the copy is written here and now, as
                // it was before it had a thread.
                written_ = writeOne(copy) || written_;
                return;
            }
        }
        waiting_ = std::move(copy);
    }
    wake_.notify_one();
}

void RecoveryWriter::drop() {
    std::unique_lock lock(mutex_);
    waiting_.reset();
    idle_.wait(lock, [this] { return !writing_; });
}

void RecoveryWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !writing_ && !waiting_; });
}

bool RecoveryWriter::takeWritten() {
    const std::lock_guard lock(mutex_);
    return std::exchange(written_, false);
}

bool RecoveryWriter::writeOne(const Copy& copy) {
    try {
        return write_(copy);
    } catch (...) {
        // Out of memory for the file's buffers: the copy is tried again at
        // the next change, as any copy that could not be written.
        return false;
    }
}

void RecoveryWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || ending_; });
        // The end comes after the copy still waiting: it is the latest state.
        if (!waiting_)
            return;
        const Copy copy = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const bool ok = writeOne(copy);
        lock.lock();
        writing_ = false;
        written_ = written_ || ok;
        idle_.notify_all();
    }
}

} // namespace welmora::files
