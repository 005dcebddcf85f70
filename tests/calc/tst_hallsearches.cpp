// The dynamic model's fast searches (calc/HallSolver) against plain scans of
// every candidate: the intake for a weight at the end of a period, the intake
// that keeps a weight, the days a diet takes to a weight; and what the fast
// period search rests on, the final weight growing with the intake.
#include "../support/HallFixture.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace welmora::calc;
using namespace welmora::test;

namespace {

// Plain scans over every candidate, for the fast searches.

double distanceOf(const HallProjection& p, double target) {
    // A projection that stopped early ends on an earlier day than the one asked for, so its last
    // weight is not compared. It counts as infinitely far and loses to any finite distance.
    return p.stoppedEarly() ? kInf : std::fabs(p.weights.back() - target);
}

// Runs one full projection for every whole kcal from 0 to kSolverMaxIntake and relies on no order
// among the final weights, so it can judge a search that does.
IntakeAnswer scanPeriod(const Person& person, double height, double start, double days,
                        double target) {
    IntakeAnswer best;
    for (int intake = 0; intake <= kSolverMaxIntake; ++intake) {
        const double d =
            distanceOf(project(person, height, fixedDiet(start, days, intake)), target);
        // Intake 0 fills best unconditionally, and the strict comparison then keeps the lowest
        // intake of a tie. With a NaN target no later comparison is true, so the answer stays 0
        // kcal with a NaN distance.
        if (intake == 0 || d < best.distance)
            best = {intake, d};
    }
    return best;
}

// Compares closed-form steady weights instead of simulated ones, with the same rule for ties as
// scanPeriod: the lowest intake wins.
int scanKeep(const Person& person, double height, double start, double target) {
    const EnergyModel model = EnergyModel::of(person);
    int best = 0;
    double bestDistance = 0;
    for (int intake = 0; intake <= kSolverMaxIntake; ++intake) {
        const double w = hallSteadyWeight(model, person, height, start, intake);
        // A NaN distance at 0 kcal would become bestDistance, and no later d could compare as
        // less, which would pin the result to 0. Infinity lets the first finite distance take
        // over.
        const double d = std::isnan(w) ? kInf : std::fabs(w - target);
        if (intake == 0 || d < bestDistance) {
            best = intake;
            bestDistance = d;
        }
    }
    return best;
}

// Needs a single projection, because the intake rule is given and only the day is sought. The diet
// is taken by value since its days are replaced here; the 30 days in the test rows do not limit
// the scan.
std::optional<int> scanDuration(const Person& person, double height, Diet diet, double target) {
    // A projection of N days holds w(0) to w(N+1), so one day less than the limit makes the limit
    // itself the last index looked at.
    diet.days = kDurationSearchMaxDays - 1; // w(1) .. w(10001)
    const HallProjection p = project(person, height, diet);
    // Starts at day 1, so a target at or above the start weight is not answered with day 0. If the
    // projection left the valid range, only the weights it kept are looked at.
    for (size_t k = 1; k < p.weights.size(); ++k)
        if (p.weights[k] <= target)
            return int(k);
    // Also the result for a NaN target, since no weight compares as less than or equal to NaN.
    return std::nullopt;
}

} // namespace

// Qt Test runs a test slot once for each row that the slot of the same name ending in _data adds.
// Three searches are checked against the scans above; the last two tests check the growth the
// period search depends on, and its answer for a period of 30000 days.
class TestHallSearches : public QObject {
    Q_OBJECT

private slots:
    void periodSearchMatchesScan_data();
    void periodSearchMatchesScan();
    void keepSearchMatchesScan_data();
    void keepSearchMatchesScan();
    void durationSearchMatchesScan_data();
    void durationSearchMatchesScan();
    void finalWeightGrowsWithIntake_data();
    void finalWeightGrowsWithIntake();
    void longPeriodSearchIsLocallyBest_data();
    void longPeriodSearchIsLocallyBest();
};

// The fast period search against every intake simulated, on short diets.
// Targets: ordinary ones, the final weight of some intake exactly, the middle
// between two neighbours' final weights (a tie), beyond both ends, far away,
// and NaN.
void TestHallSearches::periodSearchMatchesScan_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("target"); // NaN in `exactly` rows: see below
    QTest::addColumn<int>("exactly");   // >= 0: the target is this intake's final weight
    QTest::addColumn<bool>("between");  // ... or the middle to the next intake's
    // The values must be streamed in the order of the columns above. An exactly of -1 leaves the
    // target as given; 0 is a real intake, so it cannot serve as the mark for "none".
    auto row = [](const char* name, Person p, double h, double start, double days, double target,
                  int exactly = -1, bool between = false) {
        QTest::newRow(name) << p << h << start << days << target << exactly << between;
    };
    row("A, 60 days to 85 kg", personA(), 1.8, 90, 60, 85);
    row("A, 60 days to 88.2 kg", personA(), 1.8, 90, 60, 88.2);
    // The 0 passed as target is overwritten in the test, because exactly is not negative.
    row("A, 60 days, final weight of 1234 kcal", personA(), 1.8, 90, 60, 0, 1234);
    row("A, 60 days, between 1700 and 1701 kcal", personA(), 1.8, 90, 60, 0, 1700, true);
    row("A, 60 days, below every intake", personA(), 1.8, 90, 60, 60);
    row("A, 60 days, above every intake", personA(), 1.8, 90, 60, 130);
    // Near 1e17 neighbouring doubles are 16 apart, so final weights of 89 and 90 kg both give the
    // distance 1e17 - 96. Long runs of intakes tie, and the search must still return the lowest of
    // them.
    row("A, 60 days, far away", personA(), 1.8, 90, 60, 1e17);
    row("A, 60 days, far below", personA(), 1.8, 90, 60, -1e17);
    // All distances are NaN here, and in the two infinity rows below they are all infinite. The
    // scan keeps 0 kcal in these cases and the search has to agree.
    row("A, 60 days, NaN", personA(), 1.8, 90, 60, kNaN);
    row("A, 60 days, infinity", personA(), 1.8, 90, 60, kInf);
    row("A, 60 days, minus infinity", personA(), 1.8, 90, 60, -kInf);
    row("B, 7 days to 68 kg", personB(), 1.65, 70, 7, 68);
    row("B, 1 day to 70.3 kg", personB(), 1.65, 70, 1, 70.3);
    row("B, 0 days to 69.5 kg", personB(), 1.65, 70, 0, 69.5);
    // No step is taken, so the final weight is the start weight whatever the intake: the distance
    // is |70 - 60| = 10 throughout and the tie goes to 0 kcal.
    row("B, -1 days", personB(), 1.65, 70, -1, 60);
    row("C, 60 days to 117 kg", personC(), 1.9, 120, 60, 117);
    row("C, 60 days, between 9000 and 9001 kcal", personC(), 1.9, 120, 60, 0, 9000, true);
    // Intakes whose projection stops early are infinitely far, so the answer has to come from
    // those that last the whole period.
    row("small woman, 60 days, 0 kcal leaves the range", makePerson(true, 40, 0), 1.6, 40, 60, 30);
}

void TestHallSearches::periodSearchMatchesScan() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, start);
    QFETCH(double, days);
    QFETCH(double, target);
    QFETCH(int, exactly);
    QFETCH(bool, between);
    if (exactly >= 0) {
        // Taking the target from the same projection the scan runs makes the distance at this
        // intake exactly 0, not merely small.
        target = project(person, height, fixedDiet(start, days, exactly)).weights.back();
        if (between)
            target = (target +
                      project(person, height, fixedDiet(start, days, exactly + 1)).weights.back()) /
                     2;
    }
    const IntakeAnswer fast =
        hallPeriodSearch(EnergyModel::of(person), person, height, start, days, target);
    const IntakeAnswer full = scanPeriod(person, height, start, days, target);
    // The distances are compared by their bits because NaN == NaN is false, which would fail the
    // NaN row. It also allows no rounding difference between search and scan.
    QVERIFY2(fast.intake == full.intake && sameBits(fast.distance, full.distance),
             qPrintable(QStringLiteral("fast %1 kcal at %2, scan %3 kcal at %4")
                            .arg(fast.intake)
                            .arg(number(fast.distance))
                            .arg(full.intake)
                            .arg(number(full.distance))));
}

void TestHallSearches::keepSearchMatchesScan_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("target");
    QTest::addColumn<int>("exactly"); // >= 0: the target is this intake's steady weight
    QTest::addColumn<bool>("between");
    auto row = [](const char* name, Person p, double h, double start, double target,
                  int exactly = -1, bool between = false) {
        QTest::newRow(name) << p << h << start << target << exactly << between;
    };
    row("A to 80 kg", personA(), 1.8, 90, 80);
    row("A to 95 kg", personA(), 1.8, 90, 95);
    row("A, steady weight of 2000 kcal", personA(), 1.8, 90, 0, 2000);
    // The target becomes the mean of the two steady weights. Rounding may tip the tie either way,
    // and the search must follow the scan in that too.
    row("A, between 2100 and 2101 kcal", personA(), 1.8, 90, 0, 2100, true);
    row("A, below every intake", personA(), 1.8, 90, -50);
    row("A, above every intake", personA(), 1.8, 90, 5000);
    row("A, far away", personA(), 1.8, 90, 1e17);
    row("A, far below", personA(), 1.8, 90, -1e17);
    row("B to 60 kg", personB(), 1.65, 70, 60);
    row("C to 100 kg", personC(), 1.9, 120, 100);
    row("C, between 7000 and 7001 kcal", personC(), 1.9, 120, 0, 7000, true);
}

void TestHallSearches::keepSearchMatchesScan() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, start);
    QFETCH(double, target);
    QFETCH(int, exactly);
    QFETCH(bool, between);
    const EnergyModel model = EnergyModel::of(person);
    if (exactly >= 0) {
        target = hallSteadyWeight(model, person, height, start, exactly);
        if (between)
            target = (target + hallSteadyWeight(model, person, height, start, exactly + 1)) / 2;
    }
    // The keep search returns only the intake, so unlike in the period test there is no distance
    // to compare.
    QCOMPARE(hallKeepSearch(model, person, height, start, target),
             scanKeep(person, height, start, target));
}

void TestHallSearches::durationSearchMatchesScan_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<Diet>("diet");
    QTest::addColumn<double>("target");
    QTest::newRow("A, 1500 kcal to 85 kg") << personA() << 1.8 << fixedDiet(90, 30, 1500) << 85.0;
    QTest::newRow("A, 1500 kcal to 60 kg") << personA() << 1.8 << fixedDiet(90, 30, 1500) << 60.0;
    QTest::newRow("A, 1500 kcal, never to 40 kg")
        << personA() << 1.8 << fixedDiet(90, 30, 1500) << 40.0;
    QTest::newRow("A, 20 % deficit to 80 kg")
        << personA() << 1.8 << deficitDiet(90, 30, 20) << 80.0;
    QTest::newRow("B, 30 % deficit to 65 kg")
        << personB() << 1.65 << deficitDiet(70, 30, 30) << 65.0;
    QTest::newRow("B, surplus never down") << personB() << 1.65 << fixedDiet(70, 30, 3500) << 69.0;
    // The weight rises on this diet, yet w(1) is already below 75 kg, so the first day that counts
    // is the answer.
    QTest::newRow("target above the start: day 1")
        << personB() << 1.65 << fixedDiet(70, 30, 3500) << 75.0;
    QTest::newRow("NaN target") << personA() << 1.8 << fixedDiet(90, 30, 1500) << kNaN;
    QTest::newRow("0 kcal leaves the range first")
        << makePerson(true, 40, 0) << 1.6 << fixedDiet(40, 30, 0) << 1.0;
}

void TestHallSearches::durationSearchMatchesScan() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(Diet, diet);
    QFETCH(double, target);
    // Two empty optionals compare equal, so a target that is never reached is checked by the same
    // line as a day that is found.
    QCOMPARE(hallDurationSearch(EnergyModel::of(person), person, height, diet, target),
             scanDuration(person, height, diet, target));
}

// The fast period search rests on the final weight growing with the intake;
// here over 3000 days, every 25 kcal, for people of all kinds.
void TestHallSearches::finalWeightGrowsWithIntake_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("start");
    QTest::newRow("A") << personA() << 1.8 << 90.0;
    QTest::newRow("B") << personB() << 1.65 << 70.0;
    QTest::newRow("C") << personC() << 1.9 << 120.0;
    QTest::newRow("small woman") << makePerson(true, 80, 0) << 1.45 << 45.0;
}

void TestHallSearches::finalWeightGrowsWithIntake() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, start);
    double previous = -kInf;
    for (int intake = 0; intake <= kSolverMaxIntake; intake += 25) {
        const HallProjection p = project(person, height, fixedDiet(start, 3000, intake));
        // Here the value is a weight and not a distance, so a projection that stopped early ranks
        // below every finite weight, where distanceOf uses plus infinity.
        const double w = p.stoppedEarly() ? -kInf : p.weights.back();
        // Growth must be strict, except while low intakes still leave the range. Once an intake
        // has completed, a higher one that stops early fails the test.
        QVERIFY2(w > previous || (w == -kInf && previous == -kInf),
                 qPrintable(QStringLiteral("%1 kcal: %2 after %3")
                                .arg(intake)
                                .arg(number(w), number(previous))));
        previous = w;
    }
}

// At the days field's maximum the search's answer is the best of its
// neighbours, the lower one winning a tie.
void TestHallSearches::longPeriodSearchIsLocallyBest_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("target");
    QTest::newRow("A to 75 kg") << personA() << 1.8 << 90.0 << 75.0;
    QTest::newRow("B to 85 kg") << personB() << 1.65 << 70.0 << 85.0;
    QTest::newRow("C to 100 kg") << personC() << 1.9 << 120.0 << 100.0;
}

// Checking the two neighbours says much about the whole range: where the final weight grows with
// the intake, the distance to the target falls and then rises, so an intake better than both
// neighbours is the best of all.
void TestHallSearches::longPeriodSearchIsLocallyBest() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, start);
    QFETCH(double, target);
    const IntakeAnswer answer =
        hallPeriodSearch(EnergyModel::of(person), person, height, start, 30000, target);
    // An answer at either end would have a neighbour outside the searched range, and the
    // comparisons below would mean nothing.
    QVERIFY(answer.intake > 0 && answer.intake < kSolverMaxIntake);
    auto distance = [&](int intake) {
        return distanceOf(project(person, height, fixedDiet(start, 30000, intake)), target);
    };
    QVERIFY(sameBits(answer.distance, distance(answer.intake)));
    // Strict on this side, since an equally good lower intake should have been the answer; the
    // upper neighbour may tie.
    QVERIFY(distance(answer.intake - 1) > answer.distance);
    QVERIFY(distance(answer.intake + 1) >= answer.distance);
    // Settled after 30000 days: within what one kcal moves the steady state.
    QVERIFY2(answer.distance < 0.1, qPrintable(number(answer.distance)));
}

// This main creates no application object, so tests added here cannot rely on one, for example for
// an event loop.
QTEST_APPLESS_MAIN(TestHallSearches)
#include "tst_hallsearches.moc"
