// The energy model against the core directly: the Schofield coefficients by
// sex and age group, the activity factors, the basal rate and the daily need.
// The window tests only check that the energy tab shows and rounds these.
#include "calc/Energy.h"

#include <QtTest>

#include <bit>
#include <cstdint>

using namespace welmora::calc;

namespace {

Person person(bool female, double age, int level = 0, bool sport = false) {
    Person p;
    p.female = female;
    p.age = age;
    p.activityLevel = level;
    p.sport = sport;
    return p;
}

} // namespace

class TestEnergy : public QObject {
    Q_OBJECT
private slots:
    // The Schofield weight-only equations (MJ per day = a x W + b) for the
    // groups 10-18, 18-30 and 30-60 years, the last one serving every age
    // above 30. A group's upper age belongs to it: 18 is still the first.
    void coefficients_data() {
        QTest::addColumn<bool>("female");
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::newRow("man 10") << false << 10.0 << 0.074 << 2.754;
        QTest::newRow("man 18") << false << 18.0 << 0.074 << 2.754;
        QTest::newRow("man 18.5") << false << 18.5 << 0.063 << 2.896;
        QTest::newRow("man 19") << false << 19.0 << 0.063 << 2.896;
        QTest::newRow("man 30") << false << 30.0 << 0.063 << 2.896;
        QTest::newRow("man 31") << false << 31.0 << 0.048 << 3.653;
        QTest::newRow("man 200") << false << 200.0 << 0.048 << 3.653;
        QTest::newRow("woman 18") << true << 18.0 << 0.056 << 2.898;
        QTest::newRow("woman 19") << true << 19.0 << 0.062 << 2.036;
        QTest::newRow("woman 30") << true << 30.0 << 0.062 << 2.036;
        QTest::newRow("woman 31") << true << 31.0 << 0.034 << 3.538;
        QTest::newRow("woman 75") << true << 75.0 << 0.034 << 3.538;
    }
    void coefficients() {
        QFETCH(bool, female);
        QFETCH(double, age);
        QFETCH(double, a);
        QFETCH(double, b);
        const BasalCoefficients k = basalCoefficients(female, age);
        QCOMPARE(k.a, a);
        QCOMPARE(k.b, b);
        QCOMPARE(k.c, 239.0); // kcal per MJ
    }

    // Each level has a need range and its middle as the single factor; sport
    // adds 0.3 to all three. No level selected: factor 0.
    void factors_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("sport");
        QTest::addColumn<double>("single");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("level 1") << 0 << false << 1.2 << 1.2 << 1.2;
        QTest::newRow("level 2") << 1 << false << 1.45 << 1.4 << 1.5;
        QTest::newRow("level 3") << 2 << false << 1.65 << 1.6 << 1.7;
        QTest::newRow("level 4") << 3 << false << 1.85 << 1.8 << 1.9;
        QTest::newRow("level 5") << 4 << false << 2.2 << 2.0 << 2.4;
        QTest::newRow("level 1, sport") << 0 << true << 1.5 << 1.5 << 1.5;
        QTest::newRow("level 3, sport") << 2 << true << 1.95 << 1.9 << 2.0;
        QTest::newRow("level 5, sport") << 4 << true << 2.5 << 2.3 << 2.7;
    }
    void factors() {
        QFETCH(int, level);
        QFETCH(bool, sport);
        QFETCH(double, single);
        QFETCH(double, low);
        QFETCH(double, high);
        QCOMPARE(activityFactor(level, sport), single);
        const auto [l, h] = needRangeFactors(level, sport);
        QCOMPARE(l, low);
        QCOMPARE(h, high);
    }

    void noLevelMeansNoFactor_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("none") << -1;
        QTest::newRow("beyond the last") << 5;
    }
    void noLevelMeansNoFactor() {
        QFETCH(int, level);
        QCOMPARE(activityFactor(level, false), 0.0);
        QCOMPARE(activityFactor(level, true), 0.0);
        QCOMPARE(dailyNeed(person(false, 33, level, true), 77), 0.0);
    }

    // Basal rate (a x W + b) x 239 and need = basal rate x factor, multiplied
    // out by hand, e.g. man 33, 77 kg: (0.048 x 77 + 3.653) x 239
    // = 7.349 x 239 = 1756.411; x 1.2 = 2107.6932. Neither is rounded or
    // clamped.
    void basalRateAndNeed_data() {
        QTest::addColumn<bool>("female");
        QTest::addColumn<double>("age");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("sport");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("basal");
        QTest::addColumn<double>("need");
        QTest::newRow("start values")
            << false << 33.0 << 0 << false << 77.0 << 1756.411 << 2107.6932;
        QTest::newRow("man 18") << false << 18.0 << 0 << false << 77.0 << 2020.028 << 2424.0336;
        QTest::newRow("man 19, level 2")
            << false << 19.0 << 1 << false << 77.0 << 1851.533 << 2684.72285;
        QTest::newRow("woman 25, 60 kg, level 3, sport")
            << true << 25.0 << 2 << true << 60.0 << 1375.684 << 2682.5838;
        QTest::newRow("woman 18") << true << 18.0 << 0 << false << 77.0 << 1723.19 << 2067.828;
        QTest::newRow("woman 31, level 4")
            << true << 31.0 << 3 << false << 77.0 << 1471.284 << 2721.8754;
        QTest::newRow("man 15, 1000 kg, level 5, sport")
            << false << 15.0 << 4 << true << 1000.0 << 18344.206 << 45860.515;
    }
    void basalRateAndNeed() {
        QFETCH(bool, female);
        QFETCH(double, age);
        QFETCH(int, level);
        QFETCH(bool, sport);
        QFETCH(double, weight);
        QFETCH(double, basal);
        QFETCH(double, need);
        const Person p = person(female, age, level, sport);
        QCOMPARE(basalRate(p, weight), basal);
        QCOMPARE(dailyNeed(p, weight), need);
        // The solver's loops evaluate the need through the model; its answers
        // match the projection only if both give the same bits.
        const double viaModel = EnergyModel::of(p).need(weight);
        QCOMPARE(std::bit_cast<std::uint64_t>(viaModel),
                 std::bit_cast<std::uint64_t>(dailyNeed(p, weight)));
    }
};

QTEST_APPLESS_MAIN(TestEnergy)
#include "tst_energy.moc"
