#include "calc/Solver.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace welmora::calc;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The program's start values: man, 33 years, first activity level, no sport.
EnergyModel defaultModel() {
    return EnergyModel::of(Person{});
}

bool sameBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

QString number(double x) {
    return QString::number(x, 'g', 17);
}

QString describe(const EnergyModel& m, double startWeight, double days, double target) {
    return QStringLiteral("a=%1 b=%2 c=%3 F=%4 start=%5 days=%6 target=%7")
        .arg(number(m.a), number(m.b), number(m.c), number(m.factor), number(startWeight),
             number(days), number(target));
}

QString describe(const IntakeAnswer& answer) {
    return QStringLiteral("%1 kcal at %2 kg").arg(answer.intake).arg(number(answer.distance));
}

// Weight after `steps` days at a fixed intake, written out independently of
// the solver: the projection's daily step.
double finalWeight(const EnergyModel& m, double startWeight, double intake, long long steps) {
    Diet diet;
    diet.startWeight = startWeight;
    diet.fixedIntake = true;
    diet.intake = intake;
    double w = startWeight;
    for (long long d = 0; d < steps; ++d)
        w = dailyStep(m, diet, w);
    return w;
}

// Random people, start weights, diets and targets for the comparison of the
// fast searches with the full scans. The targets are picked to hit the hard
// spots: the final weight of some intake exactly, the exact middle between the
// final weights of two neighbouring intakes (ties), values next to the ends of
// the reachable range, and targets so far away that the subtraction makes runs
// of equal distances.
class CaseGenerator {
public:
    explicit CaseGenerator(std::uint64_t seed) : rng_(seed) {}

    EnergyModel model() {
        Person p;
        p.female = coin();
        p.age = uniformInt(10, 200);
        p.activityLevel = uniformInt(-1, 4); // -1: no level, factor 0
        p.sport = coin();
        return EnergyModel::of(p);
    }

    double startWeight() {
        switch (uniformInt(0, 3)) {
        case 0:
            return uniform(4, 20); // low enough to fall below zero
        case 1:
            return std::exp(uniform(std::log(4.0), std::log(1000.0)));
        case 2:
            return uniformInt(4, 1000); // whole kilograms
        default:
            return uniform(4, 1000);
        }
    }

    double target(const EnergyModel& m, double startWeight, long long steps) {
        const int strategy = uniformInt(0, 7);
        const int intake = uniformInt(0, kSolverMaxIntake);
        switch (strategy) {
        case 0:
            return uniform(-60, 1100);
        case 1:
            return finalWeight(m, startWeight, intake, steps);
        case 2: {
            const int i = std::min(intake, kSolverMaxIntake - 1);
            return (finalWeight(m, startWeight, i, steps) +
                    finalWeight(m, startWeight, i + 1, steps)) /
                   2;
        }
        case 3:
            return finalWeight(m, startWeight, intake, steps) + uniform(-3, 3);
        case 4:
            return finalWeight(m, startWeight, coin() ? 0 : kSolverMaxIntake, steps) +
                   uniform(-1, 1);
        case 5:
            return (coin() ? 1 : -1) * std::exp(uniform(std::log(1e14), std::log(1e18)));
        case 6:
            return uniformInt(-50, 1100);
        default:
            return uniform(-1e-3, 1e-3); // around zero
        }
    }

    int uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    bool coin() { return uniformInt(0, 1) == 1; }

private:
    std::mt19937_64 rng_;
};

void addModelColumns() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("factor");
}

EnergyModel fetchModel() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, factor);
    return EnergyModel{a, b, c, factor};
}

// Runs fast and full period search on one case; both must agree bit for bit.
void comparePeriodSearches(const EnergyModel& m, double startWeight, double days, double target) {
    const IntakeAnswer fast = periodSearch(m, startWeight, days, target);
    const IntakeAnswer full = periodSearchReference(m, startWeight, days, target);
    const QString message = describe(m, startWeight, days, target) + QStringLiteral(": fast ") +
                            describe(fast) + QStringLiteral(", full scan ") + describe(full);
    QVERIFY2(fast.intake == full.intake && sameBits(fast.distance, full.distance),
             qPrintable(message));
}

} // namespace

class TestSolver : public QObject {
    Q_OBJECT

private slots:
    // The program's start values: 77 kg, 1000 kcal, 30 days.
    void keepSearchAnswers_data();
    void keepSearchAnswers();
    void keepSearchIsNearestWholeNeed_data();
    void keepSearchIsNearestWholeNeed();
    void periodSearchAnswers_data();
    void periodSearchAnswers();
    void periodSearchReachedWithinOneKilogram_data();
    void periodSearchReachedWithinOneKilogram();
    void durationSearchAnswers_data();
    void durationSearchAnswers();

    void nonFiniteInputs_data();
    void nonFiniteInputs();
    void daysBeyondTheFieldCountAsItsMaximum();

    // Fast searches against the full scans.
    void keepSearchMatchesFullScan_data();
    void keepSearchMatchesFullScan();
    void periodSearchMatchesFullScan_data();
    void periodSearchMatchesFullScan();
    void periodSearchMatchesFullScanForUnusualModels_data();
    void periodSearchMatchesFullScanForUnusualModels();
    void durationSearchMatchesFullScan_data();
    void durationSearchMatchesFullScan();
};

void TestSolver::keepSearchAnswers_data() {
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("intake");
    // need(70) lies just above 2011 kcal.
    QTest::newRow("70 kg") << 70.0 << 2011;
    // need(1000) is about 14800 kcal: the largest intake tried.
    QTest::newRow("need above 10000 kcal") << 1000.0 << 10000;
    // Below -76 kg the need is negative: the smallest intake tried.
    QTest::newRow("need below zero") << -100.0 << 0;
}

void TestSolver::keepSearchAnswers() {
    QFETCH(double, target);
    QFETCH(int, intake);
    const EnergyModel m = defaultModel();
    QCOMPARE(keepSearchReference(m, 77, target), intake);
    QCOMPARE(keepSearch(m, 77, target), intake);
}

void TestSolver::keepSearchIsNearestWholeNeed_data() {
    QTest::addColumn<bool>("female");
    QTest::addColumn<double>("age");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("sport");
    QTest::addColumn<double>("startWeight");
    QTest::addColumn<double>("target");
    QTest::newRow("default person, 50 kg") << false << 33.0 << 0 << false << 77.0 << 50.0;
    QTest::newRow("default person, 123.45 kg") << false << 33.0 << 0 << false << 77.0 << 123.45;
    QTest::newRow("woman of 25, level 3, sport, from 4 kg")
        << true << 25.0 << 2 << true << 4.0 << 60.0;
    QTest::newRow("boy of 15, level 5, from 1000 kg")
        << false << 15.0 << 4 << false << 1000.0 << 45.3;
    QTest::newRow("woman of 80, level 2, to 8 kg") << true << 80.0 << 1 << false << 300.0 << 8.0;
}

// After 10001 days every candidate's weight has settled where its need equals
// the intake; the answer is the whole number nearest need(target).
void TestSolver::keepSearchIsNearestWholeNeed() {
    QFETCH(bool, female);
    QFETCH(double, age);
    QFETCH(int, level);
    QFETCH(bool, sport);
    QFETCH(double, startWeight);
    QFETCH(double, target);
    const Person person{female, age, level, sport};
    const double need = dailyNeed(person, target);
    const double fraction = need - std::floor(need);
    QVERIFY2(std::fabs(fraction - 0.5) > 0.01, "the need must not lie next to a half");
    QVERIFY(need > 0 && need < kSolverMaxIntake);
    QCOMPARE(keepSearch(EnergyModel::of(person), startWeight, target), int(std::lround(need)));
}

void TestSolver::periodSearchAnswers_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("intake");
    QTest::addColumn<bool>("reached");
    QTest::newRow("70 kg in 30 days") << 30.0 << 70.0 << 480 << true;
    QTest::newRow("75 kg in 30 days") << 30.0 << 75.0 << 1643 << true;
    // Even no food at all leaves the weight about 27.9 kg above 40 kg.
    QTest::newRow("40 kg in 30 days") << 30.0 << 40.0 << 0 << false;
    // One day; the weight stays nearest to 77 kg at the need of 77 kg,
    // 2107.7 kcal.
    QTest::newRow("hold 77 kg for one day") << 0.0 << 77.0 << 2108 << true;
    // No day at all: every intake ends at the start weight, 7 kg away.
    QTest::newRow("no day") << -1.0 << 70.0 << 0 << false;
    QTest::newRow("no day, fraction") << -1.5 << 77.5 << 0 << true;
    // Truncated toward zero: -0.5 days is a diet of 0 days, one step.
    QTest::newRow("-0.5 days is one day") << -0.5 << 77.0 << 2108 << true;
}

void TestSolver::periodSearchAnswers() {
    QFETCH(double, days);
    QFETCH(double, target);
    QFETCH(int, intake);
    QFETCH(bool, reached);
    const EnergyModel m = defaultModel();
    const IntakeAnswer full = periodSearchReference(m, 77, days, target);
    const IntakeAnswer fast = periodSearch(m, 77, days, target);
    QCOMPARE(full.intake, intake);
    QCOMPARE(fast.intake, intake);
    QVERIFY(sameBits(fast.distance, full.distance));
    QCOMPARE(periodSearchReached(fast), reached);

    // The projection of the answer, which the program shows after the search,
    // ends exactly at the reported distance.
    Diet diet;
    diet.startWeight = 77;
    diet.days = days;
    diet.intake = intake;
    const double projected = trajectory(m, diet).back();
    QVERIFY(sameBits(std::fabs(projected - target), fast.distance));
}

void TestSolver::periodSearchReachedWithinOneKilogram_data() {
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("reached");
    QTest::newRow("on target") << 0.0 << true;
    QTest::newRow("exactly 1 kg") << 1.0 << true;
    QTest::newRow("just over 1 kg") << std::nextafter(1.0, 2.0) << false;
    QTest::newRow("27.9 kg") << 27.9 << false;
    QTest::newRow("NaN") << kNaN << false;
}

void TestSolver::periodSearchReachedWithinOneKilogram() {
    QFETCH(double, distance);
    QFETCH(bool, reached);
    QCOMPARE(periodSearchReached(IntakeAnswer{123, distance}), reached);
}

void TestSolver::durationSearchAnswers_data() {
    QTest::addColumn<bool>("fixedIntake");
    QTest::addColumn<double>("intake");
    QTest::addColumn<double>("deficit");
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("days"); // -1: never
    QTest::newRow("1000 kcal to 75 kg") << true << 1000.0 << 20.0 << 75.0 << 13;
    QTest::newRow("1000 kcal to 70 kg") << true << 1000.0 << 20.0 << 70.0 << 47;
    QTest::newRow("2100 kcal never reach 70 kg") << true << 2100.0 << 20.0 << 70.0 << -1;
    QTest::newRow("20 % deficit to 75 kg") << false << 1000.0 << 20.0 << 75.0 << 34;
    QTest::newRow("target above the first day") << false << 1000.0 << 20.0 << 80.0 << 1;
    QTest::newRow("0 % deficit never moves") << false << 1000.0 << 0.0 << 76.99 << -1;
    // The need equals 2100 kcal at 76.4412 kg: the weight never gets below.
    QTest::newRow("2100 kcal to 76.44 kg") << true << 2100.0 << 20.0 << 76.44 << -1;
    // The weight after the last day simulated, 10001: by then a day lowers
    // the weight by only some 3e-12 kg, but it has not settled yet.
    Diet lastDay;
    lastDay.intake = 2100;
    lastDay.days = kDurationSearchMaxDays - 1;
    QTest::newRow("2100 kcal to the weight after 10001 days")
        << true << 2100.0 << 20.0 << trajectory(defaultModel(), lastDay).back()
        << kDurationSearchMaxDays;
    // 100 % deficit from 77 kg: below zero after some 400 days.
    QTest::newRow("100 % deficit to -5 kg") << false << 1000.0 << 100.0 << -5.0 << 0;
}

void TestSolver::durationSearchAnswers() {
    QFETCH(bool, fixedIntake);
    QFETCH(double, intake);
    QFETCH(double, deficit);
    QFETCH(double, target);
    QFETCH(int, days);
    const EnergyModel m = defaultModel();
    Diet diet;
    diet.startWeight = 77;
    diet.fixedIntake = fixedIntake;
    diet.intake = intake;
    diet.deficit = deficit;
    const std::optional<int> full = durationSearchReference(m, diet, target);
    const std::optional<int> fast = durationSearch(m, diet, target);
    QCOMPARE(fast, full);
    if (days > 0)
        QCOMPARE(fast, std::optional<int>(days));
    else if (days < 0)
        QCOMPARE(fast, std::optional<int>());
    else
        QVERIFY(fast.has_value());

    // Checked against the projection: k days bring the weight to the target,
    // k - 1 do not (a projection of N days makes N + 1 steps).
    if (fast) {
        diet.days = *fast - 1;
        QVERIFY(trajectory(m, diet).back() <= target);
        if (*fast >= 2) {
            diet.days = *fast - 2;
            QVERIFY(trajectory(m, diet).back() > target);
        }
    } else {
        diet.days = kDurationSearchMaxDays - 1;
        QVERIFY(trajectory(m, diet).back() > target);
    }
}

void TestSolver::nonFiniteInputs_data() {
    addModelColumns();
    QTest::addColumn<double>("startWeight");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("reached");
    const EnergyModel d = defaultModel();
    auto row = [&](const char* name, const EnergyModel& m, double start, double days, double target,
                   bool reached) {
        QTest::newRow(name) << m.a << m.b << m.c << m.factor << start << days << target << reached;
    };
    const EnergyModel infFactor{d.a, d.b, d.c, kInf};
    const EnergyModel nanFactor{d.a, d.b, d.c, kNaN};
    const EnergyModel infSlope{kInf, d.b, d.c, d.factor};
    row("NaN target", d, 77, 30, kNaN, false);
    row("infinite target", d, 77, 30, kInf, false);
    row("minus infinite target", d, 77, 30, -kInf, false);
    row("NaN start weight", d, kNaN, 30, 70, false);
    row("infinite start weight", d, kInf, 30, 70, false);
    row("minus infinite start weight", d, -kInf, 30, 70, false);
    row("NaN days", d, 77, kNaN, 77, true);
    row("minus infinite days", d, 77, -kInf, 77, true);
    row("infinite factor", infFactor, 77, 3, 70, false);
    row("NaN factor", nanFactor, 77, 3, 70, false);
    row("infinite slope", infSlope, 77, 3, 70, false);
    row("infinite factor, NaN target", infFactor, 77, 3, kNaN, false);
}

// No hang, no crash: the fast searches give what the scans give.
void TestSolver::nonFiniteInputs() {
    const EnergyModel m = fetchModel();
    QFETCH(double, startWeight);
    QFETCH(double, days);
    QFETCH(double, target);
    QFETCH(bool, reached);

    comparePeriodSearches(m, startWeight, days, target);
    QCOMPARE(periodSearchReached(periodSearch(m, startWeight, days, target)), reached);

    Diet diet;
    diet.startWeight = startWeight;
    QCOMPARE(durationSearch(m, diet, target), durationSearchReference(m, diet, target));
    diet.fixedIntake = false;
    QCOMPARE(durationSearch(m, diet, target), durationSearchReference(m, diet, target));

    // Where nothing can be measured, the first intake stands: 0.
    if (std::isnan(target) || std::isnan(startWeight) || std::isnan(m.factor))
        QCOMPARE(keepSearch(m, startWeight, target), 0);
}

void TestSolver::daysBeyondTheFieldCountAsItsMaximum() {
    const EnergyModel m = defaultModel();
    const IntakeAnswer atMaximum = periodSearch(m, 77, double(kPeriodSearchMaxDays), 60);
    for (double days : {kPeriodSearchMaxDays + 0.5, 1e6, 1e300, kInf}) {
        const IntakeAnswer beyond = periodSearch(m, 77, days, 60);
        QCOMPARE(beyond.intake, atMaximum.intake);
        QVERIFY(sameBits(beyond.distance, atMaximum.distance));
    }
    // ... and that is the 30001-step diet of the projection.
    Diet diet;
    diet.days = double(kPeriodSearchMaxDays);
    diet.intake = atMaximum.intake;
    QVERIFY(sameBits(std::fabs(trajectory(m, diet).back() - 60), atMaximum.distance));
}

void TestSolver::keepSearchMatchesFullScan_data() {
    addModelColumns();
    QTest::addColumn<double>("startWeight");
    QTest::addColumn<double>("target");
    // Each full keep scan simulates 10^8 days; a few cases only.
    CaseGenerator gen(20240611);
    for (int i = 0; i < 6; ++i) {
        const EnergyModel m = gen.model();
        const double start = gen.startWeight();
        const double target = gen.target(m, start, kKeepSearchDays);
        QTest::addRow("random %d", i) << m.a << m.b << m.c << m.factor << start << target;
    }
    // A target exactly between the settled weights of two intakes.
    const EnergyModel d = defaultModel();
    const double between =
        (finalWeight(d, 77, 2011, kKeepSearchDays) + finalWeight(d, 77, 2012, kKeepSearchDays)) / 2;
    QTest::newRow("tie between 2011 and 2012 kcal")
        << d.a << d.b << d.c << d.factor << 77.0 << between;
}

void TestSolver::keepSearchMatchesFullScan() {
    const EnergyModel m = fetchModel();
    QFETCH(double, startWeight);
    QFETCH(double, target);
    const int fast = keepSearch(m, startWeight, target);
    const int full = keepSearchReference(m, startWeight, target);
    QVERIFY2(fast == full,
             qPrintable(describe(m, startWeight, 10000, target) +
                        QStringLiteral(": fast %1, full scan %2").arg(fast).arg(full)));
}

void TestSolver::periodSearchMatchesFullScan_data() {
    addModelColumns();
    QTest::addColumn<double>("startWeight");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("target");
    CaseGenerator gen(77300001);
    // Many short diets, some of a few hundred days, a few long ones (the full
    // scan costs 10001 x (N + 1) days).
    auto addCases = [&](const char* kind, int count, int minDays, int maxDays) {
        for (int i = 0; i < count; ++i) {
            const EnergyModel m = gen.model();
            const double start = gen.startWeight();
            const int n = gen.uniformInt(minDays, maxDays);
            // Days as the field holds them, or with a fraction to be truncated.
            const double days = gen.coin() ? n : n + gen.uniform(0, 0.999);
            const double target = gen.target(m, start, n + 1);
            QTest::addRow("%s %d", kind, i)
                << m.a << m.b << m.c << m.factor << start << days << target;
        }
    };
    addCases("short", 320, -1, 40);
    addCases("medium", 30, 41, 500);
    addCases("long", 3, 1000, 2500);
    // Low start weights, no food: the trajectories cross zero and end far
    // below it.
    for (int i = 0; i < 20; ++i) {
        const EnergyModel m = gen.model();
        const double start = gen.uniform(4, 10);
        const int n = gen.uniformInt(40, 300);
        const double target = gen.target(m, start, n + 1);
        QTest::addRow("below zero %d", i)
            << m.a << m.b << m.c << m.factor << start << double(n) << target;
    }
}

void TestSolver::periodSearchMatchesFullScan() {
    const EnergyModel m = fetchModel();
    QFETCH(double, startWeight);
    QFETCH(double, days);
    QFETCH(double, target);
    comparePeriodSearches(m, startWeight, days, target);
}

void TestSolver::periodSearchMatchesFullScanForUnusualModels_data() {
    addModelColumns();
    QTest::addColumn<double>("startWeight");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("target");
    const EnergyModel d = defaultModel();
    // The weight overshoots its balance point and swings ever wider: after an
    // even number of days more food ends lower.
    QTest::newRow("need rising 22000 kcal per kg")
        << d.a << d.b << d.c << 2000.0 << 77.0 << 9.0 << 100.0;
    QTest::newRow("need rising 22000 kcal per kg, odd days")
        << d.a << d.b << d.c << 2000.0 << 77.0 << 8.0 << 100.0;
    // Overshooting, but settling.
    QTest::newRow("need rising 8000 kcal per kg")
        << d.a << d.b << d.c << 727.0 << 77.0 << 20.0 << 75.0;
    // A need that falls with the weight: the weights run away.
    QTest::newRow("need falling with the weight")
        << d.a << d.b << d.c << -30.0 << 77.0 << 12.0 << 1e6;
    // Weights so large that a day's change is lost in the rounding, and the
    // final weights of many intakes coincide.
    QTest::newRow("start weight 1e15") << d.a << d.b << d.c << d.factor << 1e15 << 3.0 << 1e15;
    QTest::newRow("no activity level, start weight 1e16")
        << d.a << d.b << d.c << 0.0 << 1e16 << 2.0 << 1e16 + 6;
    QTest::newRow("start weight near the bound")
        << d.a << d.b << d.c << d.factor << 9e7 << 5.0 << 9e7 - 1;
    // No need at all: the weight grows by intake / 7000 a day.
    QTest::newRow("no activity level") << d.a << d.b << d.c << 0.0 << 77.0 << 30.0 << 80.0;
    QTest::newRow("zero slope") << 0.0 << d.b << d.c << d.factor << 77.0 << 30.0 << 80.0;
}

void TestSolver::periodSearchMatchesFullScanForUnusualModels() {
    const EnergyModel m = fetchModel();
    QFETCH(double, startWeight);
    QFETCH(double, days);
    QFETCH(double, target);
    comparePeriodSearches(m, startWeight, days, target);
}

void TestSolver::durationSearchMatchesFullScan_data() {
    addModelColumns();
    QTest::addColumn<bool>("fixedIntake");
    QTest::addColumn<double>("intake");
    QTest::addColumn<double>("deficit");
    QTest::addColumn<double>("startWeight");
    QTest::addColumn<double>("target");
    CaseGenerator gen(4711);
    for (int i = 0; i < 400; ++i) {
        const EnergyModel m = gen.model();
        const bool fixed = gen.coin();
        const double intake = gen.uniformInt(0, kSolverMaxIntake);
        const double deficit = gen.uniformInt(0, 100);
        const double start = gen.startWeight();
        // Near the start (short searches), near where the weight settles (long
        // ones, often failing), anywhere.
        double target;
        switch (gen.uniformInt(0, 3)) {
        case 0:
            target = start - gen.uniform(-1, 5);
            break;
        case 1: {
            Diet diet;
            diet.startWeight = start;
            diet.fixedIntake = fixed;
            diet.intake = intake;
            diet.deficit = deficit;
            diet.days = gen.uniformInt(1000, kDurationSearchMaxDays);
            target = trajectory(m, diet).back() + gen.uniform(-1e-6, 1e-6);
            break;
        }
        case 2: {
            // Exactly the weight after some day, often late, when a day moves
            // the weight by very little.
            Diet diet;
            diet.startWeight = start;
            diet.fixedIntake = fixed;
            diet.intake = intake;
            diet.deficit = deficit;
            diet.days = gen.coin() ? gen.uniformInt(0, kDurationSearchMaxDays - 1)
                                   : kDurationSearchMaxDays - 1 - gen.uniformInt(0, 20);
            target = trajectory(m, diet).back();
            break;
        }
        default:
            target = gen.uniform(-100, 1100);
        }
        QTest::addRow("random %d", i)
            << m.a << m.b << m.c << m.factor << fixed << intake << deficit << start << target;
    }
}

void TestSolver::durationSearchMatchesFullScan() {
    const EnergyModel m = fetchModel();
    QFETCH(bool, fixedIntake);
    QFETCH(double, intake);
    QFETCH(double, deficit);
    QFETCH(double, startWeight);
    QFETCH(double, target);
    Diet diet;
    diet.startWeight = startWeight;
    diet.fixedIntake = fixedIntake;
    diet.intake = intake;
    diet.deficit = deficit;
    QCOMPARE(durationSearch(m, diet, target), durationSearchReference(m, diet, target));
}

QTEST_APPLESS_MAIN(TestSolver)
#include "tst_solver.moc"
