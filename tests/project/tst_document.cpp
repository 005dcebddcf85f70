// The document under the window: whoever watches the project sees every
// change complete (the diary written, the step in the history) when it hears
// of it; typing merges per source; the file state follows saves and kept
// states.
#include "project/Document.h"

#include <QObject>
#include <QSignalSpy>
#include <QtTest>

#include <vector>

using namespace welmora;
using project::Document;

namespace {

QString named(const char* name) {
    return QString::fromLatin1(name);
}

// The days the trend reaches, as a watcher reads them while it hears of a
// change.
struct TrendWatcher {
    std::vector<std::pair<long long, long long>> seen;
    explicit TrendWatcher(Document& d) {
        QObject::connect(&d.project(), &project::Project::changed, &d, [this, &d] {
            const diary::TrendSeries& t = d.results().trend();
            seen.emplace_back(t.empty() ? 0 : t.firstDay(), t.empty() ? -1 : t.lastDay());
        });
    }
};

} // namespace

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    // Two writes of the diary, each heard once it is done: the trend read
    // while hearing of the second covers both days.
    void trendAfterTwoDiaryWritesCoversBoth() {
        Document d;
        TrendWatcher watcher(d);
        const QDate first(2024, 5, 1);
        const QDate second(2024, 5, 9);
        d.project().writeDiary([&](diary::DiaryGrid& g) { g.enter(first, 1800, 80); });
        d.project().writeDiary([&](diary::DiaryGrid& g) { g.enter(second, 1900, 79); });
        QCOMPARE(watcher.seen.size(), std::size_t(2));
        QCOMPARE(watcher.seen[0], std::make_pair(diary::dayNumber(first), diary::dayNumber(first)));
        QCOMPARE(watcher.seen[1],
                 std::make_pair(diary::dayNumber(first), diary::dayNumber(second)));
        // The same through the history's steps: one signal a step, each with
        // its day in place.
        Document e;
        TrendWatcher steps(e);
        for (const QDate& day : {first, second})
            e.changeDiary([] { return named("Tag"); },
                          e.project().diaryChanges(
                              {{diary::DiaryGrid::index(day), diary::DiaryDay{1800, 80}}}));
        QCOMPARE(steps.seen.size(), std::size_t(2));
        QCOMPARE(steps.seen[1], watcher.seen[1]);
        e.history().undo();
        QCOMPARE(steps.seen.size(), std::size_t(3));
        QCOMPARE(steps.seen[2], watcher.seen[0]);
    }

    // A watcher of the project finds the step that changed it in the history
    // already: the Bearbeiten menu and "geändert" never lag a change.
    void theStepIsThereWhenTheChangeIsHeard() {
        Document d;
        QStringList undoTexts;
        QList<bool> changedStates;
        connect(&d.project(), &project::Project::changed, this, [&] {
            undoTexts << d.history().undoText();
            changedStates << d.isChanged();
        });
        d.change(nullptr, Document::Merge::Never, [] { return named("Alter"); },
                 [](project::Values& v) { v.person.age = 41; });
        d.changeDiary([] { return named("Tag"); },
                      d.project().diaryChanges(
                          {{diary::DiaryGrid::index(2024, 5, 1), diary::DiaryDay{1800, 80}}}),
                      [](project::Values& v) { v.view.entryWeight = 80; });
        d.history().undo();
        d.history().redo();
        QCOMPARE(undoTexts, (QStringList{named("Alter"), named("Tag"), named("Alter"),
                                         named("Tag")}));
        QCOMPARE(changedStates, (QList<bool>{true, true, true, true}));
        d.history().undo();
        d.history().undo();
        QCOMPARE(undoTexts.last(), QString());
        QCOMPARE(changedStates.last(), false);
    }

    // Typing on in one field is one step; another field, or a choice from
    // the same control, is a step of its own. The source is known while the
    // change is shown, and only then.
    void typingMergesPerSource() {
        Document d;
        QObject field;
        QObject other;
        QList<const QObject*> sources;
        connect(&d.project(), &project::Project::changed, this,
                [&] { sources << d.editSource(); });
        auto age = [](double a) { return [a](project::Values& v) { v.person.age = a; }; };
        d.change(&field, Document::Merge::Typing, [] { return named("Alter"); }, age(4));
        d.change(&field, Document::Merge::Typing, [] { return named("Alter"); }, age(41));
        QCOMPARE(d.history().count(), std::size_t(1));
        d.change(&other, Document::Merge::Typing, [] { return named("Alter"); }, age(42));
        QCOMPARE(d.history().count(), std::size_t(2));
        d.change(&other, Document::Merge::Never, [] { return named("Alter"); }, age(43));
        d.change(&other, Document::Merge::Never, [] { return named("Alter"); }, age(44));
        QCOMPARE(d.history().count(), std::size_t(4));
        QCOMPARE(sources, (QList<const QObject*>{&field, &field, &other, &other, &other}));
        QCOMPARE(d.editSource(), nullptr);
    }

    // The file and "geändert" as the file commands and the start set them.
    void fileStateFollowsSavesAndKeptStates() {
        Document d;
        QSignalSpy state(&d, &Document::fileStateChanged);
        QVERIFY(d.file().isEmpty());
        QVERIFY(!d.isChanged());
        d.change(nullptr, Document::Merge::Never, [] { return named("Alter"); },
                 [](project::Values& v) { v.person.age = 50; });
        QVERIFY(d.isChanged());
        QCOMPARE(state.count(), 1);
        d.setSavedAs(QStringLiteral("/tmp/a.wlm"));
        QCOMPARE(d.file(), QStringLiteral("/tmp/a.wlm"));
        QVERIFY(!d.isChanged());
        // The last run's state of a file, with changes not saved there.
        d.setBelongsTo(QStringLiteral("/tmp/b.wlm"), true);
        QCOMPARE(d.file(), QStringLiteral("/tmp/b.wlm"));
        QVERIFY(d.isChanged());
        d.history().undo();
        QVERIFY(d.isChanged()); // no state of the history is the file's
        d.setBelongsTo(QString(), false);
        QVERIFY(d.file().isEmpty());
    }

    // The entry day is the document's: set, it is told; an invalid day is
    // no day.
    void entryDay() {
        Document d;
        QCOMPARE(d.entryDate(), QDate::currentDate());
        QSignalSpy told(&d, &Document::entryDateChanged);
        d.setEntryDate(QDate(2030, 1, 2));
        d.setEntryDate(QDate(2030, 1, 2));
        d.setEntryDate(QDate());
        QCOMPARE(told.count(), 1);
        QCOMPARE(d.entryDate(), QDate(2030, 1, 2));
    }
};

QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
