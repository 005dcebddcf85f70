// The diary's body fat in the project's file: a project with fat values is
// saved, reopened and saved again to the same bytes, its fat block laid out
// as the file's form says; a project without them writes the classic layout
// only, and a classic file read and written again keeps its bytes; the
// fat's steps go back and forth with the day.
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"
#include "project/FileCheck.h"
#include "project/History.h"
#include "project/Project.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <cstring>

using namespace welmora;
using diary::DiaryGrid;
using project::Project;

namespace {

QByteArray bytesOf(const Project& p) {
    return files::serializeProject(p.toFile()) + files::serializeExtras(p.extras());
}

// Opens the bytes in a project of its own, as opening a file does.
bool reopen(const QByteArray& bytes, Project& into) {
    const project::ProjectReading read = project::readProjectBytes(bytes);
    if (!read.ok())
        return false;
    into.openFile(read.project, read.extras);
    return true;
}

void enter(Project& p, const QDate& day, double calories, double weight, double fat) {
    p.changeDiary(p.diaryEntryChanges({{DiaryGrid::index(day), {calories, weight}, fat}}));
}

} // namespace

class TestFatFile : public QObject {
    Q_OBJECT
private slots:
    void savedReopenedSavedAgain() {
        Project p;
        enter(p, QDate(2026, 12, 30), 1800, 84.1, 26.4);
        enter(p, QDate(2026, 12, 31), 0, 83.9, 0); // a day without fat
        enter(p, QDate(2027, 1, 2), 2100, 83.5, 25.75);
        enter(p, QDate(1950, 1, 1), 0, 70, 3);
        project::Values v = p.values();
        v.view.entryFat = 25.75;
        p.setValues(v);
        const QByteArray first = bytesOf(p);

        // The block after the classic layout holds the fat entry as written
        // here by hand: tag, length, then cell and percent per day, rising.
        QByteArray fat;
        for (const auto& [day, percent] :
             {std::pair{QDate(1950, 1, 1), 3.0}, {QDate(2026, 12, 30), 26.4},
              {QDate(2027, 1, 2), 25.75}}) {
            char cell[4];
            qToLittleEndian<qint32>(DiaryGrid::index(day), cell);
            quint64 bits = 0;
            std::memcpy(&bits, &percent, 8);
            char value[8];
            qToLittleEndian<quint64>(bits, value);
            fat += QByteArray(cell, 4) + QByteArray(value, 8);
        }
        char length[4];
        qToLittleEndian<quint32>(quint32(fat.size()), length);
        QVERIFY(first.contains(QByteArray("FETT") + QByteArray(length, 4) + fat));
        QCOMPARE(first.left(files::kFileSize),
                 files::serializeProject(p.toFile())); // the classic part as it always was

        Project q;
        QVERIFY(reopen(first, q));
        QCOMPARE(q.bodyFat(), p.bodyFat());
        QCOMPARE(q.view().entryFat, 25.75);
        QCOMPARE(q.bodyFatAt(DiaryGrid::index(2026, 12, 31)), 0.0);
        QCOMPARE(bytesOf(q), first);
        // And once more through a third project.
        Project r;
        QVERIFY(reopen(bytesOf(q), r));
        QCOMPARE(bytesOf(r), first);
    }

    // Without a fat value nothing follows the classic layout, and the
    // example project, read and written again, keeps every byte.
    void withoutFatTheBytesStay() {
        Project p;
        enter(p, QDate(2026, 12, 30), 1800, 84.1, 0);
        QCOMPARE(bytesOf(p).size(), files::kFileSize);
        // A fat value entered and taken back leaves no trace.
        enter(p, QDate(2026, 12, 30), 1800, 84.1, 22);
        QVERIFY(bytesOf(p).size() > files::kFileSize);
        enter(p, QDate(2026, 12, 30), 1800, 84.1, 0);
        QCOMPARE(bytesOf(p).size(), files::kFileSize);

        QFile example(QFINDTESTDATA("../../examples/beispiel.wlm"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QByteArray classic = example.readAll();
        Project q;
        QVERIFY(reopen(classic, q));
        QVERIFY(q.bodyFat().empty());
        QCOMPARE(bytesOf(q), classic);
    }

    // A full diary of fat values fits the block's limit and comes back.
    void everyDayWithFat() {
        Project p;
        std::vector<project::DiaryEntry> days;
        for (diary::CalendarWalk d(1950, 1, 1); !d.pastEnd(); d.next())
            days.push_back({d.index(), {0, 80}, 3 + (d.index() % 7200) / 100.0});
        QCOMPARE(days.size(), std::size_t(73414));
        p.changeDiary(p.diaryEntryChanges(days));
        const QByteArray bytes = bytesOf(p);
        QVERIFY(bytes.size() - files::kFileSize <= files::kMaxExtrasSize);
        Project q;
        QVERIFY(reopen(bytes, q));
        QCOMPARE(q.bodyFat().size(), std::size_t(73414));
        QCOMPARE(bytesOf(q), bytes);
    }

    // Undo and redo carry the fat with the day; deleting a day deletes its
    // fat; a change of the weight alone keeps it.
    void stepsCarryTheFat() {
        Project p;
        project::History h(p);
        const int cell = DiaryGrid::index(2027, 3, 1);
        h.changeDiary([] { return QStringLiteral("eintragen"); },
                      p.diaryEntryChanges({{cell, {1700, 90}, 30.5}}));
        QCOMPARE(p.bodyFatAt(cell), 30.5);
        h.changeDiary([] { return QStringLiteral("Gewicht"); },
                      p.diaryChanges({{cell, diary::DiaryDay{1700, 89.5}}}));
        QCOMPARE(p.bodyFatAt(cell), 30.5);
        h.changeDiary([] { return QStringLiteral("Fett"); },
                      p.diaryEntryChanges({{cell, {1700, 89.5}, 29}}));
        h.changeDiary([] { return QStringLiteral("löschen"); },
                      p.diaryChanges({{cell, diary::DiaryDay{}}}));
        QVERIFY(p.bodyFat().empty());
        h.undo();
        QCOMPARE(p.bodyFatAt(cell), 29.0);
        h.undo();
        QCOMPARE(p.bodyFatAt(cell), 30.5);
        h.undo();
        h.undo();
        QVERIFY(p.bodyFat().empty());
        QVERIFY(!p.diary().at(cell).entered());
        h.redo();
        QCOMPARE(p.bodyFatAt(cell), 30.5);
        // The same values again are no change at all.
        QVERIFY(p.diaryEntryChanges({{cell, {1700, 90}, 30.5}}).empty());
        QCOMPARE(p.diaryEntryChanges({{cell, {1700, 90}, 31}}).size(), std::size_t(1));
    }
};

QTEST_APPLESS_MAIN(TestFatFile)
#include "tst_fatfile.moc"
