// The dynamic body-composition model (calc/HallModel) against figures that do
// not come from it:
// - the start values and the first days of three people, computed from the
//   equations in 40-digit arithmetic by a separate script (mpmath), written
//   independently of the C++ code;
// - a second integration written here from the same equations in another
//   form (fat as a compartment of its own, Euler steps of 1/2000 day);
// - the figures the literature gives (Hall et al. 2011: a lasting change of
//   100 kJ = 24 kcal a day moves the weight by about 1 kg, half of it within
//   about a year; weight falls fastest in the first days of a diet);
// - balance at the start, where nothing may move;
// and the projection's length and ends: the longest diets, the last day
// inside the model's range, starts it cannot describe. Its searches are
// tested in tst_hallsearches.
#include "../support/HallFixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace welmora::calc;
using namespace welmora::test;

namespace {

bool relativelyClose(double got, double want, double tolerance) {
    return std::fabs(got - want) <= tolerance * std::max(1.0, std::fabs(want));
}

// ---------------------------------------------------------------------------
// The second integration. Written from the model's equations without the
// library's code: fat is a compartment of its own (dF/dt = F/10.4 x dL/dt,
// Forbes' curve as a rate), the energy left for the stores is split between fat
// and lean mass by solving the two linear equations
//     (rhoF + etaF) dF/dt + (rhoL + etaL) dL/dt = EI - rhoG dG/dt - E0,
//     dF/dt = F / 10.4 x dL/dt,
// and every day is made of many small Euler steps at the day's intake.
struct Reference {
    // Schofield's coefficients (MJ per day) for the person's age and sex.
    double a = 0, b = 0;
    double pal = 0;
    bool female = false;
    double age = 0, height = 0;
};

class EulerModel {
public:
    EulerModel(const Reference& r, double w0) : r_(r) {
        const double bmi = w0 / (r.height * r.height);
        f0_ = r.female ? w0 * (0.14 * r.age + 39.96 * std::log(bmi) - 102.01) / 100
                       : w0 * (0.14 * r.age + 37.31 * std::log(bmi) - 103.94) / 100;
        ecf0_ = r.female ? -4.0 + 5.98 * r.height + 0.167 * w0
                         : 0.025 * r.age + 9.57 * r.height + 0.191 * w0 - 12.4;
        l0_ = w0 - f0_ - ecf0_ - 3.7 * 0.5;
        rmr_ = (r.a * w0 + r.b) * 239;
        ei0_ = r.pal * rmr_;
        delta_ = (0.9 * r.pal - 1) * rmr_ / w0;
        k_ = ei0_ - 21.99 * l0_ - 3.107 * f0_ - delta_ * w0;
        g_ = 0.5;
        at_ = 0;
        ecf_ = ecf0_;
        fat_ = f0_;
        lean_ = l0_;
    }

    double need(double w) const { return (r_.a * w + r_.b) * 239 * r_.pal; }
    double weight() const { return fat_ + lean_ + ecf_ + 3.7 * g_; }

    void day(double intake, int steps) {
        const double dt = 1.0 / steps;
        const double cib = 0.5 * ei0_;
        const double kg = cib / 0.25;
        const double ci = 0.5 * intake;
        for (int i = 0; i < steps; ++i) {
            const double w = weight();
            const double glycogenPower = ci - kg * g_ * g_; // rhoG dG/dt
            const double e0 =
                k_ + 3.107 * fat_ + 21.99 * lean_ + delta_ * w + 0.10 * (intake - ei0_) + at_;
            const double left = intake - glycogenPower - e0;
            const double dLean = left / ((9440.7 + 179.25) * fat_ / 10.4 + (1816.4 + 229.45));
            const double dFat = fat_ / 10.4 * dLean;
            const double dAt = (0.14 * (intake - ei0_) - at_) / 14;
            const double dEcf = (-3000 * (ecf_ - ecf0_) - 4000 * (1 - ci / cib)) / 3220;
            g_ += dt * glycogenPower / 4206.5;
            at_ += dt * dAt;
            ecf_ += dt * dEcf;
            fat_ += dt * dFat;
            lean_ += dt * dLean;
        }
    }

private:
    Reference r_;
    double f0_, ecf0_, l0_, rmr_, ei0_, delta_, k_;
    double g_, at_, ecf_, fat_, lean_;
};

} // namespace

class TestHallModel : public QObject {
    Q_OBJECT

private slots:
    void startValues_data();
    void startValues();
    void firstDays_data();
    void firstDays();
    void agreesWithFineEulerIntegration_data();
    void agreesWithFineEulerIntegration();

    void flatAtBalance_data();
    void flatAtBalance();
    void ruleOfThumb_data();
    void ruleOfThumb();
    void earlyChangeIsFaster_data();
    void earlyChangeIsFaster();
    void settlesAtTheSteadyState_data();
    void settlesAtTheSteadyState();
    void maintenanceIntake_data();
    void maintenanceIntake();

    void length_data();
    void length();
    void longDietStaysFinite_data();
    void longDietStaysFinite();
    void stopsAtTheLastValidDay_data();
    void stopsAtTheLastValidDay();
    void invalidStart_data();
    void invalidStart();
};

// Start values by the script: Jackson's fat, Silva's fluid, L0 = W0 - F0 -
// ECF0 - 1.85, RMR = (a W0 + b) 239, EI0 = PAL RMR, delta and K from the
// balance at the start.
void TestHallModel::startValues_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("fat");
    QTest::addColumn<double>("fluid");
    QTest::addColumn<double>("lean");
    QTest::addColumn<double>("basal");
    QTest::addColumn<double>("pal");
    QTest::addColumn<double>("intake");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("constant");
    QTest::newRow("A: man, 90 kg")
        << personA() << 1.8 << 90.0 << 23.118532078523462 << 23.016 << 42.015467921476538
        << 1905.547 << 1.2 << 2286.6564 << 1.6938195555555556 << 1138.4632212387585;
    QTest::newRow("B: woman, 70 kg")
        << personB() << 1.65 << 70.0 << 22.846536203628371 << 17.557 << 27.746463796371629
        << 1414.402 << 1.95 << 2758.0839 << 15.255335857142857 << 1009.0814631331145;
    QTest::newRow("C: man, 120 kg")
        << personC() << 1.9 << 120.0 << 36.343415924416845 << 29.328 << 52.478584075583155
        << 2498.984 << 2.5 << 6247.46 << 26.031083333333333 << 1856.8069429007633;
}

void TestHallModel::startValues() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, fat);
    QFETCH(double, fluid);
    QFETCH(double, lean);
    QFETCH(double, basal);
    QFETCH(double, pal);
    QFETCH(double, intake);
    QFETCH(double, delta);
    QFETCH(double, constant);
    const HallStart s = hallStart(EnergyModel::of(person), person, height, weight);
    QVERIFY(s.valid);
    QCOMPARE(s.weight, weight);
    QCOMPARE(s.glycogen, 0.5);
    const struct {
        const char* name;
        double got, want;
    } values[] = {{"fat", s.fat, fat},
                  {"fluid", s.extracellularFluid, fluid},
                  {"lean", s.lean, lean},
                  {"basal rate", s.basalRate, basal},
                  {"PAL", s.activityFactor, pal},
                  {"intake", s.intake, intake},
                  {"delta", s.activityCost, delta},
                  {"K", s.constant, constant}};
    for (const auto& v : values)
        QVERIFY2(relativelyClose(v.got, v.want, 1e-12),
                 qPrintable(QStringLiteral("%1: got %2, want %3")
                                .arg(QLatin1String(v.name), number(v.got), number(v.want))));
}

// The weights after the first days by the script's RK4 day (C's days are
// split into two substeps by the glycogen's rate: 2 kG max(G, sqrt(CI/kG)) /
// rhoG is 3.76 at 10000 kcal and 2.97 on the first day at 0 kcal).
void TestHallModel::firstDays_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<Diet>("diet");
    QTest::addColumn<double>("day1");
    QTest::addColumn<double>("day2");
    QTest::addColumn<double>("day10");
    QTest::newRow("A, 1500 kcal") << personA() << 1.8 << fixedDiet(90, 30, 1500)
                                  << 89.447603148602974 << 89.172921783688354 << 88.319444457061051;
    QTest::newRow("A, 3000 kcal") << personA() << 1.8 << fixedDiet(90, 30, 3000)
                                  << 90.492437655702775 << 90.728512309168458 << 91.477591858291901;
    QTest::newRow("B, 25 % deficit")
        << personB() << 1.65 << deficitDiet(70, 30, 25) << 69.573242510794929 << 69.362109683698186
        << 68.637810097722759;
    QTest::newRow("C, 10000 kcal")
        << personC() << 1.9 << fixedDiet(120, 30, 10000) << 121.29003353978056 << 121.92614159583192
        << 125.14284901196703;
    QTest::newRow("C, 0 kcal") << personC() << 1.9 << fixedDiet(120, 30, 0) << 117.54329262763396
                               << 116.30116784494842 << 110.55553970914092;
}

void TestHallModel::firstDays() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(Diet, diet);
    QFETCH(double, day1);
    QFETCH(double, day2);
    QFETCH(double, day10);
    const HallProjection p = project(person, height, diet);
    QCOMPARE(p.end, HallEnd::Complete);
    const double want[] = {day1, day2, day10};
    const size_t days[] = {1, 2, 10};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(relativelyClose(p.weights[days[i]], want[i], 1e-11),
                 qPrintable(QStringLiteral("day %1: got %2, want %3")
                                .arg(days[i])
                                .arg(number(p.weights[days[i]]), number(want[i]))));
}

// Over a year the daily RK4 steps stay within 15 g of the fine Euler
// integration (the difference is the RK4 error of the first days' fast
// glycogen and fluid changes, a few grams). A wrong constant moves the weight
// by tenths of a kilogram and more over the year.
void TestHallModel::agreesWithFineEulerIntegration_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<Diet>("diet");
    QTest::addColumn<double>("a"); // Schofield, MJ per day and kg
    QTest::addColumn<double>("b"); // MJ per day
    QTest::addColumn<double>("pal");
    QTest::newRow("A, 1500 kcal") << personA() << 1.8 << fixedDiet(90, 365, 1500) << 0.048 << 3.653
                                  << 1.2;
    QTest::newRow("A, 2800 kcal") << personA() << 1.8 << fixedDiet(90, 365, 2800) << 0.048 << 3.653
                                  << 1.2;
    QTest::newRow("A, 40 % deficit")
        << personA() << 1.8 << deficitDiet(90, 365, 40) << 0.048 << 3.653 << 1.2;
    QTest::newRow("B, 25 % deficit")
        << personB() << 1.65 << deficitDiet(70, 365, 25) << 0.034 << 3.538 << 1.95;
    QTest::newRow("B, 3500 kcal") << personB() << 1.65 << fixedDiet(70, 365, 3500) << 0.034 << 3.538
                                  << 1.95;
    QTest::newRow("woman of 60, 1.58 m, 95 kg, 1200 kcal")
        << makePerson(true, 60, 1) << 1.58 << fixedDiet(95, 365, 1200) << 0.034 << 3.538 << 1.45;
}

void TestHallModel::agreesWithFineEulerIntegration() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(Diet, diet);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, pal);
    const HallProjection p = project(person, height, diet);
    QCOMPARE(p.end, HallEnd::Complete);
    EulerModel euler(Reference{a, b, pal, person.female, person.age, height}, diet.startWeight);
    for (size_t d = 1; d < p.weights.size(); ++d) {
        const double intake = diet.fixedIntake
                                  ? diet.intake
                                  : (100 - diet.deficit) / 100 * euler.need(euler.weight());
        euler.day(intake, 2000);
        QVERIFY2(std::fabs(p.weights[d] - euler.weight()) < 0.015,
                 qPrintable(QStringLiteral("day %1: %2 against %3")
                                .arg(d)
                                .arg(number(p.weights[d]), number(euler.weight()))));
    }
}

// At the start the model is in balance with the energy model: eating the need
// of the start weight keeps the weight within a few grams for ten years.
void TestHallModel::flatAtBalance_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<bool>("deficitMode"); // 0 % deficit instead of the need as fixed intake
    QTest::newRow("man, 40, sedentary") << makePerson(false, 40, 0) << 1.8 << 90.0 << false;
    QTest::newRow("woman, 40, sedentary") << makePerson(true, 40, 0) << 1.65 << 62.0 << false;
    QTest::newRow("man, 22, very active") << makePerson(false, 22, 4, true) << 1.9 << 80.0 << false;
    QTest::newRow("woman, 70, active") << makePerson(true, 70, 2) << 1.6 << 75.0 << false;
    QTest::newRow("woman, 25, 0 % deficit") << makePerson(true, 25, 1) << 1.7 << 58.0 << true;
    QTest::newRow("man, 55, heavy, 0 % deficit")
        << makePerson(false, 55, 3) << 1.75 << 130.0 << true;
}

void TestHallModel::flatAtBalance() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(bool, deficitMode);
    const double need = EnergyModel::of(person).need(weight);
    const Diet diet = deficitMode ? deficitDiet(weight, 3650, 0) : fixedDiet(weight, 3650, need);
    const HallProjection p = project(person, height, diet);
    QCOMPARE(p.end, HallEnd::Complete);
    QCOMPARE(p.weights.size(), size_t(3652));
    for (size_t d = 0; d < p.weights.size(); ++d)
        QVERIFY2(std::fabs(p.weights[d] - weight) < 0.005,
                 qPrintable(QStringLiteral("day %1: %2").arg(d).arg(number(p.weights[d]))));
}

// Hall et al. 2011: for an average overweight adult a lasting change of
// 100 kJ (24 kcal) a day moves the weight by about 1 kg in the end, half of it
// within about a year. The rule holds at the usual activity (PAL about 1.5 to
// 1.7; at the sedentary 1.2 the model moves further and more slowly).
void TestHallModel::ruleOfThumb_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("change"); // kcal per day
    QTest::newRow("man, 90 kg, PAL 1.45, +24") << makePerson(false, 40, 1) << 1.8 << 90.0 << 24.0;
    QTest::newRow("man, 90 kg, PAL 1.45, -24") << makePerson(false, 40, 1) << 1.8 << 90.0 << -24.0;
    QTest::newRow("man, 90 kg, PAL 1.65, +24") << makePerson(false, 40, 2) << 1.8 << 90.0 << 24.0;
    QTest::newRow("man, 90 kg, PAL 1.65, -24") << makePerson(false, 40, 2) << 1.8 << 90.0 << -24.0;
    QTest::newRow("woman, 78 kg, PAL 1.65, +24") << makePerson(true, 45, 2) << 1.65 << 78.0 << 24.0;
    QTest::newRow("woman, 78 kg, PAL 1.65, -24")
        << makePerson(true, 45, 2) << 1.65 << 78.0 << -24.0;
}

void TestHallModel::ruleOfThumb() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, change);
    const double intake = EnergyModel::of(person).need(weight) + change;
    const HallProjection p = project(person, height, fixedDiet(weight, 30000, intake));
    QCOMPARE(p.end, HallEnd::Complete);
    const double total = p.weights.back() - weight;
    const double firstYear = p.weights[365] - weight;
    QVERIFY2(total * change > 0, qPrintable(number(total)));
    QVERIFY2(std::fabs(total) >= 0.8 && std::fabs(total) <= 1.3, qPrintable(number(total)));
    QVERIFY2(firstYear / total >= 0.35 && firstYear / total <= 0.65,
             qPrintable(number(firstYear / total)));
}

// Glycogen and its water and the extracellular fluid change within days: a
// diet's first week moves the weight faster than its tenth, both ways.
void TestHallModel::earlyChangeIsFaster_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<Diet>("diet");
    QTest::addColumn<int>("direction");
    QTest::newRow("man, 1500 kcal") << personA() << 1.8 << fixedDiet(90, 70, 1500) << -1;
    QTest::newRow("man, 20 % deficit") << personA() << 1.8 << deficitDiet(90, 70, 20) << -1;
    QTest::newRow("woman, 1200 kcal")
        << makePerson(true, 30, 1) << 1.68 << fixedDiet(72, 70, 1200) << -1;
    QTest::newRow("woman, 50 % deficit") << personB() << 1.65 << deficitDiet(70, 70, 50) << -1;
    QTest::newRow("man, 3500 kcal") << personA() << 1.8 << fixedDiet(90, 70, 3500) << 1;
    QTest::newRow("woman, 20 % surplus") << personB() << 1.65 << deficitDiet(70, 70, -20) << 1;
}

void TestHallModel::earlyChangeIsFaster() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(Diet, diet);
    QFETCH(int, direction);
    const HallProjection p = project(person, height, diet);
    QCOMPARE(p.end, HallEnd::Complete);
    const double firstWeek = (p.weights[7] - p.weights[0]) * direction;
    const double tenthWeek = (p.weights[70] - p.weights[63]) * direction;
    QVERIFY2(tenthWeek > 0, qPrintable(number(tenthWeek)));
    // At least half as fast again.
    QVERIFY2(firstWeek > 1.5 * tenthWeek,
             qPrintable(
                 QStringLiteral("%1 kg against %2 kg").arg(number(firstWeek), number(tenthWeek))));
}

// The steady state in closed form (the balance solved for the lean mass)
// against the end of a long daily simulation, which never uses it.
void TestHallModel::settlesAtTheSteadyState_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("intake");
    QTest::newRow("A, 1800 kcal") << personA() << 1.8 << 90.0 << 1800.0;
    QTest::newRow("A, 2600 kcal") << personA() << 1.8 << 90.0 << 2600.0;
    QTest::newRow("B, 1500 kcal") << personB() << 1.65 << 70.0 << 1500.0;
    QTest::newRow("B, 3000 kcal") << personB() << 1.65 << 70.0 << 3000.0;
    QTest::newRow("C, 5000 kcal") << personC() << 1.9 << 120.0 << 5000.0;
    QTest::newRow("C, 9000 kcal") << personC() << 1.9 << 120.0 << 9000.0;
}

void TestHallModel::settlesAtTheSteadyState() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, intake);
    const HallProjection p = project(person, height, fixedDiet(weight, 30000, intake));
    QCOMPARE(p.end, HallEnd::Complete);
    const double steady = hallSteadyWeight(EnergyModel::of(person), person, height, weight, intake);
    QVERIFY2(
        std::fabs(p.weights.back() - steady) < 1e-6,
        qPrintable(QStringLiteral("%1 against %2").arg(number(p.weights.back()), number(steady))));
}

// The intake that holds a weight: at the start weight the need (the balance
// the model starts in); elsewhere the intake the simulation settles at that
// weight with. None for a weight that only a steady state out of range would
// have (at 90 kg, A's lean mass would be used up before the weight fell to
// 20 kg: fat F0 exp(-L0 / 10.4) = 0.4 kg plus about 22 kg of fluid remain).
void TestHallModel::maintenanceIntake_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("weight");
    QTest::addColumn<bool>("held");
    QTest::newRow("A at the start weight") << personA() << 1.8 << 90.0 << 90.0 << true;
    QTest::newRow("B at the start weight") << personB() << 1.65 << 70.0 << 70.0 << true;
    QTest::newRow("A at 80 kg") << personA() << 1.8 << 90.0 << 80.0 << true;
    QTest::newRow("B at 60 kg") << personB() << 1.65 << 70.0 << 60.0 << true;
    QTest::newRow("C at 140 kg") << personC() << 1.9 << 120.0 << 140.0 << true;
    QTest::newRow("A at 20 kg: none") << personA() << 1.8 << 90.0 << 20.0 << false;
    QTest::newRow("A at NaN: none") << personA() << 1.8 << 90.0 << kNaN << false;
}

void TestHallModel::maintenanceIntake() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, start);
    QFETCH(double, weight);
    QFETCH(bool, held);
    const EnergyModel model = EnergyModel::of(person);
    const double intake = hallMaintenanceIntake(model, person, height, start, weight);
    if (!held) {
        QVERIFY2(std::isnan(intake), qPrintable(number(intake)));
        return;
    }
    if (weight == start)
        QVERIFY2(std::fabs(intake - model.need(start)) < 1e-6, qPrintable(number(intake)));
    const HallProjection p = project(person, height, fixedDiet(start, 30000, intake));
    QCOMPARE(p.end, HallEnd::Complete);
    QVERIFY2(std::fabs(p.weights.back() - weight) < 1e-6, qPrintable(number(p.weights.back())));
}

// Same length and meaning as calc::trajectory: w(0) .. w(N+1), and the diet
// plan built from it the same way.
void TestHallModel::length_data() {
    QTest::addColumn<double>("days");
    QTest::newRow("30") << 30.0;
    QTest::newRow("1") << 1.0;
    QTest::newRow("0") << 0.0;
    QTest::newRow("1.9 truncates") << 1.9;
    QTest::newRow("-1: no step") << -1.0;
    QTest::newRow("NaN: no step") << kNaN;
    QTest::newRow("30000") << 30000.0;
}

void TestHallModel::length() {
    QFETCH(double, days);
    const Person person = personA();
    const EnergyModel model = EnergyModel::of(person);
    for (const Diet& diet : {fixedDiet(90, days, 1500), deficitDiet(90, days, 20)}) {
        const std::vector<double> simple = trajectory(model, diet);
        const HallProjection p = hallTrajectory(model, person, 1.8, diet);
        QCOMPARE(p.end, HallEnd::Complete);
        QCOMPARE(p.weights.size(), simple.size());
        QCOMPARE(p.weights.front(), diet.startWeight);
        const std::vector<DietPlanRow> rows = dietPlan(model, diet, p.weights);
        QCOMPARE(rows.size(), simple.size() - 1);
        for (size_t d = 0; d < rows.size(); ++d)
            QCOMPARE(rows[d].weight, p.weights[d + 1]);
    }
}

// The days field's maximum, also where the weight settles far away or the
// glycogen's rate needs split days: no overflow, no NaN.
void TestHallModel::longDietStaysFinite_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<Diet>("diet");
    QTest::newRow("10000 kcal, sedentary") << personA() << 1.8 << fixedDiet(90, 30000, 10000);
    QTest::newRow("10000 kcal, very active") << personC() << 1.9 << fixedDiet(120, 30000, 10000);
    QTest::newRow("3000 kcal, very active") << personC() << 1.9 << fixedDiet(120, 30000, 3000);
    QTest::newRow("50 % deficit") << personB() << 1.65 << deficitDiet(70, 30000, 50);
    QTest::newRow("50 % surplus") << personB() << 1.65 << deficitDiet(70, 30000, -50);
    QTest::newRow("small woman, 1000 kcal")
        << makePerson(true, 80, 0) << 1.45 << fixedDiet(45, 30000, 1000);
}

void TestHallModel::longDietStaysFinite() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(Diet, diet);
    const HallProjection p = project(person, height, diet);
    QCOMPARE(p.end, HallEnd::Complete);
    QCOMPARE(p.weights.size(), size_t(30002));
    for (size_t d = 0; d < p.weights.size(); ++d)
        QVERIFY2(std::isfinite(p.weights[d]) && p.weights[d] > 0,
                 qPrintable(QStringLiteral("day %1: %2").arg(d).arg(number(p.weights[d]))));
}

// An absurd diet runs the model out of its range (the lean mass runs out, or
// an intake that grows with the weight drives it beyond every bound): the
// projection ends with the last day inside it. The same diet one day
// shorter is complete with the same weights; one day longer stops there too.
void TestHallModel::stopsAtTheLastValidDay_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<Diet>("diet");
    QTest::newRow("0 kcal from 40 kg") << makePerson(true, 40, 0) << 1.6 << fixedDiet(40, 30000, 0);
    QTest::newRow("100 % deficit from 60 kg")
        << makePerson(false, 30, 2) << 1.75 << deficitDiet(60, 30000, 100);
    QTest::newRow("0 kcal from 150 kg")
        << makePerson(false, 50, 0) << 1.8 << fixedDiet(150, 30000, 0);
    // Settles (out of range) at L = -7.3 kg and W = 15.9 kg: only the lean mass
    // shows that the model has left its range.
    QTest::newRow("A, 600 kcal") << personA() << 1.8 << fixedDiet(90, 30000, 600);
    QTest::newRow("twice the need") << personB() << 1.65 << deficitDiet(70, 30000, -100);
}

void TestHallModel::stopsAtTheLastValidDay() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(Diet, diet);
    const HallProjection p = project(person, height, diet);
    QCOMPARE(p.end, HallEnd::LeftValidRange);
    QVERIFY(p.stoppedEarly());
    QVERIFY(p.weights.size() > 2 && p.weights.size() < 30002);
    for (double w : p.weights)
        QVERIFY(std::isfinite(w) && w > 0);
    const double lastKept = double(p.weights.size() - 1); // days kept after day 0
    Diet shorter = diet;
    shorter.days = lastKept - 1;
    const HallProjection complete = project(person, height, shorter);
    QCOMPARE(complete.end, HallEnd::Complete);
    QCOMPARE(complete.weights, p.weights);
    Diet exact = diet;
    exact.days = lastKept;
    const HallProjection stopped = project(person, height, exact);
    QCOMPARE(stopped.end, HallEnd::LeftValidRange);
    QCOMPARE(stopped.weights, p.weights);
}

// Starts the model cannot describe: no activity level (no need), negative fat
// by Jackson's equation (a very thin young man), no height, no weight.
void TestHallModel::invalidStart_data() {
    QTest::addColumn<Person>("person");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::newRow("no activity level") << makePerson(false, 40, -1) << 1.8 << 90.0;
    QTest::newRow("fat below zero") << makePerson(false, 18, 0) << 1.9 << 52.0;
    QTest::newRow("height 0") << personA() << 0.0 << 90.0;
    QTest::newRow("weight 0") << personA() << 1.8 << 0.0;
    QTest::newRow("weight NaN") << personA() << 1.8 << kNaN;
}

void TestHallModel::invalidStart() {
    QFETCH(Person, person);
    QFETCH(double, height);
    QFETCH(double, weight);
    const EnergyModel model = EnergyModel::of(person);
    QVERIFY(!hallStart(model, person, height, weight).valid);
    const HallProjection p = hallTrajectory(model, person, height, fixedDiet(weight, 30, 1500));
    QCOMPARE(p.end, HallEnd::InvalidStart);
    QCOMPARE(p.weights.size(), size_t(1));
    QVERIFY(sameBits(p.weights.front(), weight));
    QVERIFY(std::isnan(hallSteadyWeight(model, person, height, weight, 1500)));
    QVERIFY(std::isnan(hallMaintenanceIntake(model, person, height, weight, 70)));
    QCOMPARE(hallKeepSearch(model, person, height, weight, 70), 0);
    const IntakeAnswer period = hallPeriodSearch(model, person, height, weight, 30, 70);
    QCOMPARE(period.intake, 0);
    QCOMPARE(period.distance, kInf);
    QVERIFY(!periodSearchReached(period));
    QVERIFY(!hallDurationSearch(model, person, height, fixedDiet(weight, 30, 0), 1e9));
}

QTEST_APPLESS_MAIN(TestHallModel)
#include "tst_hallmodel.moc"
