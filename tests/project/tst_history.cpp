// The project's history without a window: one step of each kind made, taken
// back and done again, each time compared with the project's values and the
// bytes its file would hold; typing on in one field as one step; the saved
// state followed through undo, redo and a new branch.
#include "files/ProjectFile.h"
#include "project/History.h"
#include "project/Rules.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace welmora;
using project::History;
using project::Project;
using project::Values;

namespace {

QByteArray bytesOf(const Project& p) {
    return files::serializeProject(p.toFile());
}

project::StepName named(const char* text) {
    return [text] { return QString::fromUtf8(text); };
}

// A project with a few diary days, saved.
struct Fixture {
    Project p;
    History h{p};
    Fixture() {
        std::vector<std::pair<int, diary::DiaryDay>> days;
        for (int d = 1; d <= 3; ++d)
            days.push_back({diary::DiaryGrid::index(2024, 5, d), {1800, 70.0 + d}});
        p.changeDiary(p.diaryChanges(days));
        h.restart();
    }
};

using Step = std::function<void(Fixture&)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void everyKindOfStepGoesBackAndForth_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("name");
        QTest::newRow("typed field") << Step([](Fixture& f) {
            f.h.change(named("Alter ändern"), 4, [](Values& v) { project::rules::age(v, 45); });
        }) << "Alter ändern";
        QTest::newRow("choice") << Step([](Fixture& f) {
            f.h.change(named("Aktivität ändern"), -1,
                       [](Values& v) { project::rules::activityLevel(v, 2); });
        }) << "Aktivität ändern";
        QTest::newRow("solver result") << Step([](Fixture& f) {
            f.h.change(named("Kalorien für Zielgewicht berechnen"), -1, [](Values& v) {
                v.diet.fixedIntake = false; // the switch to a fixed intake is part of it
                v.diet.fixedIntake = true;
                v.diet.intake = 1873;
                v.diet.days = 3000;
            });
        }) << "Kalorien für Zielgewicht berechnen";
        QTest::newRow("Eintragen") << Step([](Fixture& f) {
            f.h.changeDiary(named("Tag eintragen"),
                            f.p.diaryChanges({{diary::DiaryGrid::index(2024, 5, 4), {0, 69.5}}}));
        }) << "Tag eintragen";
        QTest::newRow("deleted rows") << Step([](Fixture& f) {
            f.h.changeDiary(named("2 Tage löschen"),
                            f.p.diaryChanges({{diary::DiaryGrid::index(2024, 5, 1), {}},
                                              {diary::DiaryGrid::index(2024, 5, 3), {}}}));
        }) << "2 Tage löschen";
        QTest::newRow("import") << Step([](Fixture& f) {
            // Overwrites one day, adds two.
            f.h.changeDiary(named("3 Tage importieren"),
                            f.p.diaryChanges({{diary::DiaryGrid::index(2024, 5, 2), {0, 70.5}},
                                              {diary::DiaryGrid::index(2024, 5, 6), {0, 69.8}},
                                              {diary::DiaryGrid::index(2024, 5, 7), {0, 69.6}}}));
        }) << "3 Tage importieren";
        QTest::newRow("values taken from the list") << Step([](Fixture& f) {
            f.h.change(named("Werte übernehmen"), -1, [](Values& v) {
                v.view.entryWeight = 71;
                v.view.entryCalories = 1800;
            });
        }) << "Werte übernehmen";
    }
    void everyKindOfStepGoesBackAndForth() {
        QFETCH(Step, step);
        QFETCH(QString, name);
        Fixture f;
        f.h.setClean();
        const Values before = f.p.values();
        const QByteArray bytesBefore = bytesOf(f.p);
        QSignalSpy clean(&f.h, &History::cleanChanged);

        step(f);
        const Values after = f.p.values();
        const QByteArray bytesAfter = bytesOf(f.p);
        QVERIFY(bytesAfter != bytesBefore);
        QCOMPARE(f.h.count(), std::size_t(1));
        QCOMPARE(f.h.undoText(), name);
        QVERIFY(!f.h.isClean());

        f.h.undo();
        QCOMPARE(f.p.values(), before);
        QCOMPARE(bytesOf(f.p), bytesBefore);
        QVERIFY(f.h.isClean());
        QCOMPARE(f.h.redoText(), name);

        f.h.redo();
        QCOMPARE(f.p.values(), after);
        QCOMPARE(bytesOf(f.p), bytesAfter);
        QVERIFY(!f.h.isClean());
        QCOMPARE(clean.count(), 3);
    }

    // Opening a project's values: every stored value as its field holds it,
    // the derived values recomputed, the history anew and clean; a step after
    // it goes back to exactly the opened bytes.
    void openingStartsTheHistoryAtTheFilesValues() {
        Fixture f;
        f.h.change(named("Alter ändern"), -1, [](Values& v) { project::rules::age(v, 50); });
        files::ProjectData file;
        file.height = 1.70;
        file.weight = 2000; // more than the field holds
        file.male = false;
        file.age = 25;
        file.activityLevel = 1;
        file.days = 60;
        file.intake = 1500.4;
        const QByteArray fileBytes = files::serializeProject(file);
        f.p.openFile(*files::parseProject(fileBytes));
        f.h.restart();
        QVERIFY(!f.h.canUndo());
        QVERIFY(f.h.isClean());
        QCOMPARE(f.p.person().weight, 1000.0);
        QCOMPARE(f.p.diet().intake, 1500.0);
        QCOMPARE(f.p.derived().energyWeight, 1000.0);
        QCOMPARE(f.p.derived().bmi, 346.02); // 1000 / 1.7², as its field shows it
        QCOMPARE(f.p.derived().basal, 10000.0); // (0.062 * 1000 + 2.036) * 239, clamped
        QVERIFY(f.p.diary().enteredDays().empty());
        const QByteArray opened = bytesOf(f.p);
        f.h.change(named("Sport ändern"), -1, [](Values& v) { project::rules::sport(v, true); });
        f.h.undo();
        QCOMPARE(bytesOf(f.p), opened);
    }

    // Typing on in one field is one step, until the focus moves; typed back
    // to where it began, it is none.
    void typingMergesUntilTheStepIsClosed() {
        Fixture f;
        auto typeAge = [&f](double age) {
            f.h.change(named("Alter ändern"), 4, [age](Values& v) { project::rules::age(v, age); });
        };
        const double start = f.p.person().age;
        typeAge(4);
        typeAge(45);
        QCOMPARE(f.h.count(), std::size_t(1));
        f.h.closeStep();
        typeAge(46);
        QCOMPARE(f.h.count(), std::size_t(2));
        f.h.undo();
        QCOMPARE(f.p.person().age, 45.0);
        f.h.undo();
        QCOMPARE(f.p.person().age, start);
        f.h.redo();
        f.h.redo();
        typeAge(47); // after the menu, typing is a new step
        QCOMPARE(f.h.count(), std::size_t(3));
        typeAge(46); // back where this typing began: no step
        QCOMPARE(f.h.count(), std::size_t(2));
        QCOMPARE(f.h.undoText(), QStringLiteral("Alter ändern"));
    }

    // The saved state is gone once a new step replaces the steps undone
    // after it; a change of the span alone is no step.
    void savedStateAndLookingAround() {
        Fixture f;
        f.h.change(named("Alter ändern"), -1, [](Values& v) { v.person.age = 40; });
        f.h.change(named("Sport ändern"), -1, [](Values& v) { v.person.sport = true; });
        f.h.setClean();
        f.h.undo();
        f.h.undo();
        QVERIFY(!f.h.isClean());
        f.h.change(named("Alter ändern"), -1, [](Values& v) { v.person.age = 50; });
        QCOMPARE(f.h.count(), std::size_t(1));
        f.h.undo();
        QVERIFY(!f.h.isClean()); // the saved state is not among the steps any more

        const std::size_t steps = f.h.count();
        QVERIFY(f.h.change(named("-"), -1,
                           [](Values& v) { v.view.spanStart = QDate(2030, 1, 1); }));
        QCOMPARE(f.h.count(), steps);
        QCOMPARE(f.p.view().spanStart, QDate(2030, 1, 1));
        // Undo keeps the span where the user looks.
        f.h.redo();
        QCOMPARE(f.p.view().spanStart, QDate(2030, 1, 1));
    }

    // A tab change's catching up belongs to the step before it; on the saved
    // state it is no step.
    void catchingUpJoinsTheStepBefore() {
        Fixture f;
        f.h.change(named("BMI ändern"), 2, [](Values& v) { project::rules::bmi(v, 30); });
        QCOMPARE(f.p.derived().energyWeight, 77.0); // the energy tab catches up later
        f.h.catchUp(&project::rules::tabChange);
        QCOMPARE(f.p.derived().energyWeight, 100.47);
        QCOMPARE(f.h.count(), std::size_t(1));
        f.h.undo();
        QCOMPARE(f.p.derived().energyWeight, 77.0);
        f.h.redo();
        QCOMPARE(f.p.derived().basal, 2026.0); // (0.048 * 100.47 + 3.653) * 239
        f.h.setClean();
        f.h.catchUp([](Values& v) { v.derived.basal = 1; });
        QCOMPARE(f.h.count(), std::size_t(1));
        QVERIFY(f.h.isClean());
    }

    // 100 diary steps keep only their days.
    void diaryStepsKeepOnlyTheirDays() {
        Fixture f;
        for (int i = 0; i < 100; ++i)
            f.h.changeDiary(named("Tag eintragen"),
                            f.p.diaryChanges({{diary::DiaryGrid::index(QDate(2030, 1, 1).addDays(i)),
                                               {0, 70}}}));
        QCOMPARE(f.h.count(), std::size_t(100));
        QVERIFY(f.h.memoryUse() < 100 * 1024);
    }
};

QTEST_APPLESS_MAIN(TestHistory)
#include "tst_history.moc"
