// The project document: each part says when it changed, and only then; diary
// changes go forward and back exactly; the file holds what the parts hold.
#include "files/ProjectFile.h"
#include "project/Project.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using namespace welmora;
using project::Project;

class TestProject : public QObject {
    Q_OBJECT
private slots:
    // Each change names exactly the parts it touched, once they are all in place.
    void eachChangeNamesItsParts() {
        Project p;
        QSignalSpy changed(&p, &Project::changed);
        auto parts = [&changed](int i) { return changed.at(i).at(0).value<project::Parts>(); };

        project::Values v = p.values();
        p.setValues(v); // the same values: nothing changed
        QCOMPARE(changed.count(), 0);

        v.person.age = 40;
        p.setValues(v);
        v.diet.days = 60;
        v.diet.fixedIntake = false;
        v.view.trend = true;
        p.setValues(v);
        v.derived.basal = 2000;
        p.setValues(v);
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(2024, 5, 1), {1800, 80}}}));
        QCOMPARE(changed.count(), 4);
        QCOMPARE(parts(0), project::Parts(project::PersonPart));
        QCOMPARE(parts(1), project::Parts(project::DietPart | project::ViewPart));
        QCOMPARE(parts(2), project::Parts(project::DerivedPart));
        QCOMPARE(parts(3), project::Parts(project::DiaryPart));
        QCOMPARE(p.values(), v);
    }

    void diaryChangesGoForwardAndBack() {
        Project p;
        const int a = diary::DiaryGrid::index(2024, 5, 1);
        const int b = diary::DiaryGrid::index(2024, 5, 2);
        p.changeDiary(p.diaryChanges({{a, {1800, 80}}}));
        const QByteArray start(reinterpret_cast<const char*>(p.diary().bytes()),
                               qsizetype(diary::DiaryGrid::kBytes));
        QSignalSpy diary(&p, &Project::changed);

        // Two days in one step; a day that would stay as it is makes no change.
        const std::vector<project::DiaryChange> changes =
            p.diaryChanges({{a, {1900, 79}}, {b, {0, 78}}});
        QCOMPARE(changes.size(), std::size_t(2));
        QVERIFY(p.diaryChanges({{a, {1800, 80}}}).empty());
        p.changeDiary(changes);
        QCOMPARE(p.diary().at(a).weight, 79.0);
        QCOMPARE(p.diary().at(b).weight, 78.0);
        p.changeDiary(changes, true);
        QCOMPARE(diary.count(), 2);
        QCOMPARE(std::memcmp(p.diary().bytes(), start.constData(), diary::DiaryGrid::kBytes), 0);
        p.changeDiary({});
        QCOMPARE(diary.count(), 2); // no change, no signal
    }

    void fileHoldsTheParts() {
        Project p;
        project::Values v;
        v.person = {1.7, 65.5, false, true, 3, 41};
        v.diet = {1500, 45.6, false, 25};
        v.view = {QDate(2024, 1, 1), 14, true, true, 66, 1700};
        p.setValues(v);
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(2024, 1, 3), {2000, 66}}}));
        const files::ProjectData f = p.toFile();
        QCOMPARE(f.height, 1.7);
        QCOMPARE(f.weight, 65.5);
        QVERIFY(!f.male);
        QVERIFY(f.sport);
        QCOMPARE(f.activityLevel, 3);
        QCOMPARE(f.age, 41.0);
        QCOMPARE(f.intake, 1500.0);
        QCOMPARE(f.days, 46); // rounded to the file's whole days
        QVERIFY(!f.fixedIntake);
        QCOMPARE(f.deficit, 25.0);
        QCOMPARE(f.shownDays, 14.0);
        QVERIFY(f.showCalories);
        QCOMPARE(f.entryWeight, 66.0);
        QCOMPARE(f.entryCalories, 1700.0);
        diary::DiaryGrid back;
        f.copyDiaryTo(back);
        QCOMPARE(back.find(QDate(2024, 1, 3))->calories, 2000.0);
        // No level chosen is stored as the first.
        v.person.activityLevel = -1;
        p.setValues(v);
        QCOMPARE(p.toFile().activityLevel, 0);
    }
};

QTEST_APPLESS_MAIN(TestProject)
#include "tst_project.moc"
