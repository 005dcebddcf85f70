// The dynamic projection from a measured body fat, as the project's results
// give it, against a computation of the published equations written out here
// on their own: Hall et al. (Lancet 2011, supplement) with the start fat
// F0 = W0 · p / 100, the start fluid of Silva et al., G0 = 0.5, carbohydrate
// half the intake, one classical RK4 step a day, and the start balanced with
// the Schofield need as the program's energy model defines it. Nothing of
// calc/ is called for the figures; the constants are typed in again.
#include "project/Project.h"
#include "project/Results.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <vector>

using namespace welmora;

namespace {

// The published constants.
constexpr double rhoF = 9440.7, rhoL = 1816.4, rhoG = 4206.5;
constexpr double gammaF = 3.107, gammaL = 21.99, etaF = 179.25, etaL = 229.45;
constexpr double betaTEF = 0.10, betaAT = 0.14, tauAT = 14;
constexpr double Na = 3220, xiNa = 3000, xiCI = 4000;
constexpr double C = 10.4 * rhoL / rhoF;

struct Body {
    bool female = false;
    double age = 0;
    double height = 0; // m
    double weight = 0; // kg
    double fat = 0;    // percent
    int level = 0;     // 0..4
    bool sport = false;
    bool fixed = true;
    double intake = 0;  // kcal, fixed
    double deficit = 0; // percent, otherwise
    int days = 0;
};

// Schofield's weight equations (MJ per day, times 239) by sex and age group.
double schofield(const Body& b, double w) {
    double a = 0, c = 0;
    if (b.age > 30) {
        a = b.female ? 0.034 : 0.048;
        c = b.female ? 3.538 : 3.653;
    } else if (b.age > 18) {
        a = b.female ? 0.062 : 0.063;
        c = b.female ? 2.036 : 2.896;
    } else {
        a = b.female ? 0.056 : 0.074;
        c = b.female ? 2.898 : 2.754;
    }
    return (a * w + c) * 239;
}

double pal(const Body& b) {
    const double single[] = {1.2, 1.45, 1.65, 1.85, 2.2};
    return single[b.level] + (b.sport ? 0.3 : 0);
}

struct Row {
    double weight, fat, lean;
};

// The body day by day: row d is the body at the end of day d.
std::vector<Row> reference(const Body& b, double fatPercent) {
    const double W0 = b.weight, H = b.height, A = b.age;
    const double F0 = W0 * fatPercent / 100;
    const double ECF0 = b.female ? -4.0 + 5.98 * H + 0.167 * W0
                                 : 0.025 * A + 9.57 * H + 0.191 * W0 - 12.4;
    const double G0 = 0.5;
    const double L0 = W0 - F0 - ECF0 - 3.7 * G0;
    const double RMR = schofield(b, W0);
    const double PAL = pal(b);
    const double EI0 = PAL * RMR;
    const double delta = ((1 - betaTEF) * PAL - 1) * RMR / W0;
    const double K = PAL * RMR - gammaL * L0 - gammaF * F0 - delta * W0;
    const double CIb = 0.5 * EI0;
    const double kG = CIb / (G0 * G0);

    using State = std::array<double, 4>; // G, AT, ECF, L
    auto fatOf = [&](double L) { return F0 * std::exp((L - L0) / 10.4); };
    auto weightOf = [&](const State& s) { return fatOf(s[3]) + s[3] + s[2] + 3.7 * s[0]; };
    auto rates = [&](const State& s, double EI) {
        const double G = s[0], AT = s[1], ECF = s[2], L = s[3];
        const double F = fatOf(L);
        const double W = F + L + ECF + 3.7 * G;
        const double CI = 0.5 * EI;
        const double dEI = EI - EI0;
        const double dG = (CI - kG * G * G) / rhoG;
        const double dAT = (betaAT * dEI - AT) / tauAT;
        const double dECF = (-xiNa * (ECF - ECF0) - xiCI * (1 - CI / CIb)) / Na;
        const double E = K + gammaF * F + gammaL * L + delta * W + betaTEF * dEI + AT;
        const double dL = C * (EI - rhoG * dG - E) /
                          (rhoL * ((1 + etaL / rhoL) * C + (1 + etaF / rhoF) * F));
        return State{dG, dAT, dECF, dL};
    };
    auto plus = [](const State& s, const State& r, double h) {
        return State{s[0] + h * r[0], s[1] + h * r[1], s[2] + h * r[2], s[3] + h * r[3]};
    };

    State s{G0, 0, ECF0, L0};
    double W = W0; // the day's weight the deficit's need is taken at
    std::vector<Row> rows;
    for (int d = 0; d <= b.days; ++d) {
        const double EI = b.fixed ? b.intake : (100 - b.deficit) * PAL * schofield(b, W) / 100;
        const State k1 = rates(s, EI);
        const State k2 = rates(plus(s, k1, 0.5), EI);
        const State k3 = rates(plus(s, k2, 0.5), EI);
        const State k4 = rates(plus(s, k3, 1), EI);
        for (int i = 0; i < 4; ++i)
            s[i] += (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) / 6;
        W = weightOf(s);
        rows.push_back({W, fatOf(s[3]), W - fatOf(s[3])});
    }
    return rows;
}

// Jackson et al.'s estimate, to show that the measured start is the one used.
double jackson(const Body& b) {
    const double bmi = b.weight / (b.height * b.height);
    return b.female ? 0.14 * b.age + 39.96 * std::log(bmi) - 102.01
                    : 0.14 * b.age + 37.31 * std::log(bmi) - 103.94;
}

void setBody(project::Project& p, const Body& b, bool measured) {
    project::Values v = p.values();
    v.person.male = !b.female;
    v.person.age = b.age;
    v.person.height = b.height;
    v.person.weight = b.weight;
    v.person.activityLevel = b.level;
    v.person.sport = b.sport;
    v.derived.energyWeight = b.weight;
    v.diet.model = project::Diet::kDynamicModel;
    v.diet.fixedIntake = b.fixed;
    v.diet.intake = b.intake;
    v.diet.deficit = b.deficit;
    v.diet.days = b.days;
    v.diet.fatMeasured = measured;
    v.diet.fatPercent = b.fat;
    p.setValues(v);
}

} // namespace

Q_DECLARE_METATYPE(Body)

class TestFatStart : public QObject {
    Q_OBJECT
private slots:
    void againstThePublishedEquations_data() {
        QTest::addColumn<Body>("body");
        // Sex, age, height, weight, fat %, level, sport, fixed, intake,
        // deficit, days: each some way from Jackson's estimate (by 6,6, 9,8 and
        // 20 points).
        QTest::newRow("man of 45, 95 kg, 35 % fat, fixed 1800 kcal")
            << Body{false, 45, 1.80, 95, 35.0, 1, false, true, 1800, 0, 180};
        QTest::newRow("woman of 27, 62 kg, 36,5 % fat, 25 % deficit")
            << Body{true, 27, 1.65, 62, 36.5, 2, false, false, 0, 25, 120};
        QTest::newRow("man of 62, 120 kg, 22,75 % fat, active, fixed 2400 kcal")
            << Body{false, 62, 1.72, 120, 22.75, 3, true, true, 2400, 0, 365};
    }
    void againstThePublishedEquations() {
        QFETCH(Body, body);
        project::Project p;
        setBody(p, body, true);
        project::Results r(p);
        const std::vector<calc::DietPlanRow>& rows = r.planRows();
        const std::vector<Row> expected = reference(body, body.fat);
        QCOMPARE(rows.size(), expected.size());
        double worst = 0;
        for (std::size_t d = 0; d < rows.size(); ++d) {
            const double off = std::max({std::fabs(rows[d].weight - expected[d].weight),
                                         std::fabs(rows[d].fat - expected[d].fat),
                                         std::fabs(rows[d].lean - expected[d].lean)});
            worst = std::max(worst, off);
            if (off > 0.03)
                QFAIL(qPrintable(QStringLiteral("day %1: %2 kg fat, %3 expected")
                                     .arg(d)
                                     .arg(rows[d].fat)
                                     .arg(expected[d].fat)));
        }
        qInfo("largest difference %.2g kg", worst);
        // The lean mass shown is the rest of the weight.
        QCOMPARE(rows.back().lean, rows.back().weight - rows.back().fat);

        // The estimate would have given another body: the comparison above
        // tells the two starts apart.
        const std::vector<Row> estimated = reference(body, jackson(body));
        QVERIFY(std::fabs(estimated.back().fat - expected.back().fat) > 1);
        QVERIFY(std::fabs(estimated.back().weight - expected.back().weight) > 0.1);
        // Unchecked, the results follow the estimate.
        setBody(p, body, false);
        QVERIFY(std::fabs(r.planRows().back().fat - estimated.back().fat) <= 0.03);
        QVERIFY(std::fabs(r.estimatedFatPercent() - jackson(body)) < 1e-9);
    }

    // The simple model has no fat: its rows carry none, whatever is measured.
    void simpleModelIgnoresIt() {
        project::Project p;
        const Body body{false, 45, 1.80, 95, 31.0, 1, false, true, 1800, 0, 30};
        setBody(p, body, false);
        project::Values v = p.values();
        v.diet.model = project::Diet::kSimpleModel;
        p.setValues(v);
        project::Results r(p);
        const std::vector<calc::DietPlanRow> unmeasured = r.planRows();
        v.diet.fatMeasured = true;
        p.setValues(v);
        const std::vector<calc::DietPlanRow>& measured = r.planRows();
        QCOMPARE(measured.size(), unmeasured.size());
        for (std::size_t d = 0; d < measured.size(); ++d) {
            QCOMPARE(measured[d].weight, unmeasured[d].weight);
            QVERIFY(std::isnan(measured[d].fat) && std::isnan(measured[d].lean));
        }
    }
};

QTEST_APPLESS_MAIN(TestFatStart)
#include "tst_fatstart.moc"
