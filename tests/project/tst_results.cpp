// The results computed from the project, each part once per change of its
// inputs and never for a change it does not depend on; and the rules that
// decide the fields' values, checked with figures worked out by hand.
#include "project/Results.h"
#include "project/Rules.h"

#include <QtTest>

#include <functional>

using namespace welmora;
using project::Project;
using project::Results;
using project::Values;
using Part = Results::Part;

namespace {

using Edit = std::function<void(Project&)>;

void change(Project& p, const std::function<void(Values&)>& edit) {
    Values v = p.values();
    edit(v);
    p.setValues(v);
}

// Everything the tabs read.
void readAll(const Results& r) {
    r.category();
    r.hints();
    r.planRows();
    r.trendStats();
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestResults : public QObject {
    Q_OBJECT
private slots:
    // How often each part is computed again after one change, everything read
    // (twice, as a repaint would).
    void onlyWhatDependsOnAChange_data() {
        QTest::addColumn<Edit>("edit");
        // category, projection, hints, trend, statistics
        QTest::addColumn<QList<int>>("computed");
        QTest::newRow("a diary weight") << Edit([](Project& p) {
            p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(QDate::currentDate()), {0, 80}}}));
        }) << QList<int>{0, 0, 0, 1, 1};
        QTest::newRow("the age") << Edit([](Project& p) {
            change(p, [](Values& v) { project::rules::age(v, 25); });
        }) << QList<int>{0, 1, 1, 0, 1}; // the need range moves the statistics' comparison
        // Another age in the same group: the same need, the same weight after
        // the diet, so the statistics stand.
        QTest::newRow("the age, same group") << Edit([](Project& p) {
            change(p, [](Values& v) { project::rules::age(v, 50); });
        }) << QList<int>{0, 1, 1, 0, 0};
        QTest::newRow("the height") << Edit([](Project& p) {
            change(p, [](Values& v) { project::rules::height(v, 1.70); });
        }) << QList<int>{1, 0, 1, 0, 0};
        QTest::newRow("the diary's entry weight") << Edit([](Project& p) {
            change(p, [](Values& v) { v.view.entryWeight = 70; });
        }) << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("the shown days") << Edit([](Project& p) {
            change(p, [](Values& v) { v.view.shownDays = 60; });
        }) << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("the intake") << Edit([](Project& p) {
            change(p, [](Values& v) { v.diet.intake = 1500; });
        }) << QList<int>{0, 1, 1, 0, 1};
        QTest::newRow("a typed need range") << Edit([](Project& p) {
            change(p, [](Values& v) { v.derived.needLow = 1900; });
        }) << QList<int>{0, 0, 0, 0, 1};
    }
    void onlyWhatDependsOnAChange() {
        QFETCH(Edit, edit);
        QFETCH(QList<int>, computed);
        Project p;
        change(p, [](Values& v) { v.view.spanStart = QDate::currentDate().addDays(-30); });
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(QDate::currentDate().addDays(-2)),
                                       {1800, 81}}}));
        Results r(p);
        readAll(r);
        QList<int> before;
        for (int i = 0; i < Results::kParts; ++i)
            before << r.computations(Part(i));
        edit(p);
        readAll(r);
        readAll(r);
        QList<int> now;
        for (int i = 0; i < Results::kParts; ++i)
            now << r.computations(Part(i)) - before[i];
        QCOMPARE(now, computed);
    }

    // The start values as the tabs show them, worked out by hand.
    void startValues() {
        Project p;
        Results r(p);
        QCOMPARE(p.derived().bmi, 22.99); // 77 / 1.83²
        QCOMPARE(r.category(), QStringLiteral("Sie haben Normalgewicht (BMI 18,5-25)"));
        QCOMPARE(r.healthyLow(), 18.5 * 1.83 * 1.83);
        QCOMPARE(p.derived().basal, 1756.0); // (0.048 * 77 + 3.653) * 239
        QCOMPARE(p.derived().needLow, 2107.0);
        QCOMPARE(p.derived().needHigh, 2107.0);
        // 31 days at 1000 kcal; the first day: 77 + (1000 - 1.2 * 1756.3...) / 7000.
        QCOMPARE(int(r.planRows().size()), 31);
        const double need = 1.2 * (0.048 * 77 + 3.653) * 239;
        QVERIFY(qAbs(r.planRows().front().weight - (77 + (1000 - need) / 7000)) < 1e-12);
    }

    // The fields' chains of updates, on the values alone.
    void rules() {
        Values v = Project().values();
        project::rules::weight(v, 80);
        QCOMPARE(v.derived.energyWeight, 80.0);
        QCOMPARE(v.derived.bmi, 23.89);
        QCOMPARE(v.derived.basal, 1756.0); // not yet: at the next tab change
        project::rules::tabChange(v);
        QCOMPARE(v.derived.basal, 1791.0); // (0.048 * 80 + 3.653) * 239 = 1790.8
        QCOMPARE(v.derived.needLow, 2149.0);

        project::rules::bmi(v, 500);
        QCOMPARE(v.person.weight, 1000.0); // clamped by its field
        QCOMPARE(v.derived.bmi, 500.0);    // the BMI keeps what was typed

        project::rules::height(v, 0); // retyped: no BMI, the range stays
        QCOMPARE(v.derived.bmi, 500.0);
        QCOMPARE(v.derived.rangeHeight, 1.83);

        Values w = Project().values();
        project::rules::sex(w, false);
        project::rules::age(w, 25);
        project::rules::energyWeight(w, 60);
        QCOMPARE(w.derived.basal, 1376.0); // (0.062 * 60 + 2.036) * 239
        QCOMPARE(w.person.weight, 60.0);
        project::rules::basal(w, 2000);
        QCOMPARE(w.derived.needLow, 2400.0);
        project::rules::activityLevel(w, 2);
        project::rules::sport(w, true);
        QCOMPARE(w.derived.needLow, 3800.0);  // 2000 * 1.9
        QCOMPARE(w.derived.needHigh, 4000.0); // 2000 * 2.0
    }
};

QTEST_APPLESS_MAIN(TestResults)
#include "tst_results.moc"
