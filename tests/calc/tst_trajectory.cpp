// The diet projection against the core directly: the daily step, the
// trajectory w(0)..w(N+1) and the diet plan. The window tests only check that
// the energy tab's fields reach these and that the plan is shown.
//
// The expected weights come from the closed form, not from stepping: the need
// is linear in the weight, need(w) = k w + m, so one day maps w to
// q w + r and after n days w(n) = w* + (w(0) - w*) q^n, with the balance
// weight w* = r / (1 - q). Fixed intake Z: q = 1 - k / 7000,
// w* = (Z - m) / k. Deficit p percent: q = 1 - p k / 700000, w* = -m / k.
// For the start values (man, 33 years, first level, no sport)
// k = 0.048 x 239 x 1.2 = 13.7664 and m = 3.653 x 239 x 1.2 = 1047.6804; the
// values were evaluated in 40-digit decimal arithmetic.
#include "calc/Projection.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(welmora::calc::Person)
Q_DECLARE_METATYPE(welmora::calc::Diet)

using namespace welmora::calc;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Diet fixedDiet(double start, double days, double intake) {
    Diet d;
    d.startWeight = start;
    d.days = days;
    d.fixedIntake = true;
    d.intake = intake;
    return d;
}

Diet deficitDiet(double start, double days, double deficit) {
    Diet d;
    d.startWeight = start;
    d.days = days;
    d.fixedIntake = false;
    d.deficit = deficit;
    return d;
}

// A woman of 25 at the third level with sport: k = 0.062 x 239 x 1.95
// = 28.8951, m = 2.036 x 239 x 1.95 = 948.8778.
Person activeWoman() {
    Person p;
    p.female = true;
    p.age = 25;
    p.activityLevel = 2;
    p.sport = true;
    return p;
}

// The steps of a long diet each round; the closed form does not.
bool close(double got, double want) {
    return std::fabs(got - want) <= 1e-9 * std::max(1.0, std::fabs(want));
}

QString describe(double got, double want) {
    return QStringLiteral("got %1, want %2").arg(got, 0, 'g', 17).arg(want, 0, 'g', 17);
}

} // namespace

class TestTrajectory : public QObject {
    Q_OBJECT
private slots:
    void trajectory_data() {
        QTest::addColumn<Person>("person");
        QTest::addColumn<Diet>("diet");
        QTest::addColumn<double>("first");   // w(1)
        QTest::addColumn<double>("last");    // w(N+1)
        QTest::addColumn<double>("balance"); // w*, approached but never passed
        const Person start;
        QTest::newRow("start values: 1000 kcal, 30 days")
            << start << fixedDiet(77, 30, 1000) << 76.8417581142857 << 72.2364973840192
            << -3.46353440260344;
        QTest::newRow("20 % deficit, 30 days")
            << start << deficitDiet(77, 30, 20) << 76.9397801942857 << 75.1441582502033
            << -76.1041666666667;
        QTest::newRow("3000 kcal rises to the balance")
            << start << fixedDiet(77, 30000, 3000) << 77.1274724 << 141.817730125523
            << 141.817730125523;
        QTest::newRow("no kcal falls below zero")
            << start << fixedDiet(77, 3000, 0) << 76.6989009714286 << -75.6879481269984
            << -76.1041666666667;
        QTest::newRow("100 % deficit, day 0 only")
            << start << deficitDiet(77, 0, 100) << 76.6989009714286 << 76.6989009714286
            << -76.1041666666667;
        QTest::newRow("0 % deficit keeps the weight")
            << start << deficitDiet(77, 30, 0) << 77.0 << 77.0 << 77.0;
        QTest::newRow("active woman, 1500 kcal, 100 days")
            << activeWoman() << fixedDiet(60, 100, 1500) << 59.8310594571429 << 46.0238470980944
            << 19.0732061837474;
    }
    void trajectory() {
        QFETCH(Person, person);
        QFETCH(Diet, diet);
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(double, balance);
        const std::vector<double> w = welmora::calc::trajectory(EnergyModel::of(person), diet);
        QCOMPARE(w.size(), size_t(std::trunc(diet.days)) + 2);
        QCOMPARE(w.front(), diet.startWeight);
        QVERIFY2(close(w[1], first), qPrintable(describe(w[1], first)));
        QVERIFY2(close(w.back(), last), qPrintable(describe(w.back(), last)));
        // Monotonic towards the balance weight and never past it: the first
        // and the last weight are the extremes the chart scales to.
        const double direction = balance - diet.startWeight;
        for (size_t d = 1; d < w.size(); ++d) {
            QVERIFY2((w[d] - w[d - 1]) * direction >= 0, qPrintable(QString::number(d)));
            QVERIFY2((balance - w[d]) * direction >= -1e-9, qPrintable(QString::number(d)));
        }
    }

    // N is the days value truncated toward zero, bounded while the field is
    // being typed; N < 0 (and a NaN) means no step.
    void length_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<long long>("lastDay");
        QTest::newRow("30") << 30.0 << 30LL;
        QTest::newRow("1") << 1.0 << 1LL;
        QTest::newRow("0") << 0.0 << 0LL;
        QTest::newRow("1.9 truncates") << 1.9 << 1LL;
        QTest::newRow("-0.5 truncates to 0") << -0.5 << 0LL;
        QTest::newRow("-1") << -1.0 << -1LL;
        QTest::newRow("-1000") << -1000.0 << -1LL;
        QTest::newRow("not a number") << kNaN << -1LL;
        QTest::newRow("30000") << 30000.0 << 30000LL;
        QTest::newRow("beyond the bound") << 1e12 << kMaxProjectionDays;
    }
    void length() {
        QFETCH(double, days);
        QFETCH(long long, lastDay);
        const Diet diet = fixedDiet(77, days, 1000);
        QCOMPARE(diet.lastDay(), lastDay);
        const EnergyModel model = EnergyModel::of(Person{});
        const std::vector<double> w = welmora::calc::trajectory(model, diet);
        QCOMPARE(w.size(), size_t(lastDay + 2));
        QCOMPARE(dietPlan(model, diet, w).size(), size_t(lastDay + 1));
    }

    // One row per day 0..N with the weight at the end of the day, w(d+1).
    // The intake is Z in fixed mode; in deficit mode (100 - p) % of the need
    // at the row's own weight, k w(d+1) + m (closed form as above).
    void plan_data() {
        QTest::addColumn<Diet>("diet");
        QTest::addColumn<double>("firstIntake");
        QTest::addColumn<double>("lastIntake");
        QTest::newRow("fixed 1000 kcal") << fixedDiet(77, 30, 1000) << 1000.0 << 1000.0;
        QTest::newRow("20 % deficit")
            << deficitDiet(77, 30, 20) << 1685.49135205329 << 1665.71595210848;
        QTest::newRow("0 % deficit: the full need")
            << deficitDiet(77, 30, 0) << 2107.6932 << 2107.6932;
        QTest::newRow("100 % deficit: nothing") << deficitDiet(77, 30, 100) << 0.0 << 0.0;
    }
    void plan() {
        QFETCH(Diet, diet);
        QFETCH(double, firstIntake);
        QFETCH(double, lastIntake);
        const EnergyModel model = EnergyModel::of(Person{});
        const std::vector<double> w = welmora::calc::trajectory(model, diet);
        const std::vector<DietPlanRow> rows = dietPlan(model, diet, w);
        QCOMPARE(rows.size(), size_t(31));
        for (size_t d = 0; d < rows.size(); ++d) {
            QCOMPARE(rows[d].day, int(d));
            QCOMPARE(rows[d].weight, w[d + 1]);
        }
        QVERIFY2(close(rows.front().intake, firstIntake),
                 qPrintable(describe(rows.front().intake, firstIntake)));
        QVERIFY2(close(rows.back().intake, lastIntake),
                 qPrintable(describe(rows.back().intake, lastIntake)));
    }

    void planOfNoStepIsEmpty() {
        const EnergyModel model = EnergyModel::of(Person{});
        const Diet diet = fixedDiet(77, -1, 1000);
        QVERIFY(dietPlan(model, diet, welmora::calc::trajectory(model, diet)).empty());
        QVERIFY(dietPlan(model, diet, {}).empty());
    }
};

QTEST_APPLESS_MAIN(TestTrajectory)
#include "tst_trajectory.moc"
