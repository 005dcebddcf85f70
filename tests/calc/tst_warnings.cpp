// The hints about a planned diet against the core directly: each rule's limit
// from both sides, numbers compared as their sentences show them, and the facts
// taken from a real projection.
#include "calc/Bmi.h"
#include "calc/Warnings.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(welmora::calc::PlanFacts)

using namespace welmora::calc;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A plan that none of the rules is about: a man eating 2000 kcal with a basal
// rate of 1700 kcal, 100 kg staying 100 kg over 28 days, healthy from 60 kg.
PlanFacts sound() {
    PlanFacts f;
    f.intake = 2000;
    f.basalRate = 1700;
    f.female = false;
    f.startWeight = 100;
    f.days = 28;
    f.finalWeight = 100;
    f.lowestWeight = 100;
    f.healthyLow = 60;
    return f;
}

template <typename Change> PlanFacts soundWith(Change change) {
    PlanFacts f = sound();
    change(f);
    return f;
}

const QString kMan =
    QStringLiteral("Weniger als 1500 kcal am Tag sind für Männer ohne ärztliche Begleitung nicht "
                   "zu empfehlen.");
const QString kWoman =
    QStringLiteral("Weniger als 1200 kcal am Tag sind für Frauen ohne ärztliche Begleitung nicht "
                   "zu empfehlen.");

Diet fixedDiet(double start, double days, double intake) {
    Diet d;
    d.startWeight = start;
    d.days = days;
    d.fixedIntake = true;
    d.intake = intake;
    return d;
}

} // namespace

class TestWarnings : public QObject {
    Q_OBJECT
private slots:
    void limits_data() {
        QTest::addColumn<PlanFacts>("facts");
        QTest::addColumn<QStringList>("hints");

        QTest::newRow("sound plan") << sound() << QStringList{};

        // Intake against the basal rate, both in whole kcal as shown.
        QTest::newRow("intake at the basal rate")
            << soundWith([](PlanFacts& f) { f.intake = 1700; }) << QStringList{};
        QTest::newRow("intake showing the basal rate")
            << soundWith([](PlanFacts& f) { f.intake = 1699.5; }) << QStringList{};
        QTest::newRow("intake a shown kcal below the basal rate")
            << soundWith([](PlanFacts& f) { f.intake = 1699.49; })
            << QStringList{QStringLiteral("Die geplante Zufuhr von 1699 kcal liegt unter Ihrem "
                                          "Grundumsatz von 1700 kcal.")};
        QTest::newRow("first day in deficit mode below the basal rate")
            << soundWith([](PlanFacts& f) {
                   f.intake = 1600;
                   f.deficitMode = true;
               })
            << QStringList{QStringLiteral("Die Zufuhr am ersten Tag von 1600 kcal liegt unter "
                                          "Ihrem Grundumsatz von 1700 kcal.")};

        // The least intake by sex (basal rate out of the way).
        QTest::newRow("man at 1500") << soundWith([](PlanFacts& f) {
            f.basalRate = 1000;
            f.intake = 1500;
        }) << QStringList{};
        QTest::newRow("man showing 1500") << soundWith([](PlanFacts& f) {
            f.basalRate = 1000;
            f.intake = 1499.5;
        }) << QStringList{};
        QTest::newRow("man at 1499") << soundWith([](PlanFacts& f) {
            f.basalRate = 1000;
            f.intake = 1499;
        }) << QStringList{kMan};
        QTest::newRow("woman at 1300, below a man's least") << soundWith([](PlanFacts& f) {
            f.basalRate = 1000;
            f.female = true;
            f.intake = 1300;
        }) << QStringList{};
        QTest::newRow("woman at 1200") << soundWith([](PlanFacts& f) {
            f.basalRate = 1000;
            f.female = true;
            f.intake = 1200;
        }) << QStringList{};
        QTest::newRow("woman at 1199") << soundWith([](PlanFacts& f) {
            f.basalRate = 1000;
            f.female = true;
            f.intake = 1199;
        }) << QStringList{kWoman};

        // The loss per week, averaged over the projection's days.
        QTest::newRow("1 % in one week") << soundWith([](PlanFacts& f) {
            f.days = 7;
            f.finalWeight = f.lowestWeight = 99;
        }) << QStringList{};
        QTest::newRow("1,004 % in one week shows 1,00 %") << soundWith([](PlanFacts& f) {
            f.days = 7;
            f.finalWeight = f.lowestWeight = 98.996;
        }) << QStringList{};
        QTest::newRow("1,01 % in one week")
            << soundWith([](PlanFacts& f) {
                   f.days = 7;
                   f.finalWeight = f.lowestWeight = 98.99;
               })
            << QStringList{QStringLiteral("Die Prognose verliert im Schnitt 1,01 % des "
                                          "Startgewichts pro Woche, mehr als 1 %.")};
        QTest::newRow("2 % over two weeks") << soundWith([](PlanFacts& f) {
            f.days = 14;
            f.finalWeight = f.lowestWeight = 98;
        }) << QStringList{};
        QTest::newRow("2,02 % over two weeks")
            << soundWith([](PlanFacts& f) {
                   f.days = 14;
                   f.finalWeight = f.lowestWeight = 97.98;
               })
            << QStringList{QStringLiteral("Die Prognose verliert im Schnitt 1,01 % des "
                                          "Startgewichts pro Woche, mehr als 1 %.")};
        QTest::newRow("a fast gain") << soundWith([](PlanFacts& f) {
            f.days = 7;
            f.finalWeight = 110;
        }) << QStringList{};

        // The lower healthy weight, reached by going down.
        QTest::newRow("down to the healthy low")
            << soundWith([](PlanFacts& f) { f.lowestWeight = 60; }) << QStringList{};
        QTest::newRow("down to what shows as the healthy low")
            << soundWith([](PlanFacts& f) { f.lowestWeight = 59.999; }) << QStringList{};
        QTest::newRow("down below the healthy low")
            << soundWith([](PlanFacts& f) { f.lowestWeight = 59.99; })
            << QStringList{QStringLiteral("Das Gewicht fällt in der Prognose auf 59,99 Kg, unter "
                                          "das gesunde Mindestgewicht von 60,00 Kg für Ihre "
                                          "Größe.")};
        QTest::newRow("gaining from below the healthy low") << soundWith([](PlanFacts& f) {
            f.startWeight = 55;
            f.finalWeight = f.lowestWeight = 55;
        }) << QStringList{};
        QTest::newRow("going further down from below the healthy low")
            << soundWith([](PlanFacts& f) {
                   f.startWeight = 55;
                   f.finalWeight = f.lowestWeight = 54.99;
               })
            << QStringList{QStringLiteral("Das Gewicht fällt in der Prognose auf 54,99 Kg, unter "
                                          "das gesunde Mindestgewicht von 60,00 Kg für Ihre "
                                          "Größe.")};

        // Fields being typed make no hints of their own.
        QTest::newRow("no plan day")
            << soundWith([](PlanFacts& f) { f.intake.reset(); }) << QStringList{};
        QTest::newRow("intake not a number")
            << soundWith([](PlanFacts& f) { f.intake = kNaN; }) << QStringList{};
        QTest::newRow("basal rate not a number")
            << soundWith([](PlanFacts& f) { f.basalRate = kNaN; }) << QStringList{};
        QTest::newRow("final weight not a number")
            << soundWith([](PlanFacts& f) { f.finalWeight = f.lowestWeight = kNaN; })
            << QStringList{};

        // All four at once, in their order.
        QTest::newRow("everything")
            << soundWith([](PlanFacts& f) {
                   f.intake = 90;
                   f.days = 7;
                   f.finalWeight = f.lowestWeight = -12.5;
               })
            << QStringList{
                   QStringLiteral("Die geplante Zufuhr von 90 kcal liegt unter Ihrem "
                                  "Grundumsatz von 1700 kcal."),
                   kMan,
                   QStringLiteral("Die Prognose verliert im Schnitt 112,50 % des "
                                  "Startgewichts pro Woche, mehr als 1 %."),
                   QStringLiteral("Das Gewicht fällt in der Prognose auf -12,50 Kg, unter "
                                  "das gesunde Mindestgewicht von 60,00 Kg für Ihre Größe.")};
    }
    void limits() {
        QFETCH(PlanFacts, facts);
        QFETCH(QStringList, hints);
        QCOMPARE(planWarnings(facts), hints);
    }

    // The facts of a real projection: the fixed intake, the days simulated,
    // the lowest weight after the start and the healthy low of the height.
    void factsOfAFixedIntake() {
        const EnergyModel model = EnergyModel::of(Person{});
        const Diet diet = fixedDiet(77, 30, 90);
        const std::vector<double> w = trajectory(model, diet);
        const PlanFacts f = planFacts(model, diet, w, 1756, false, 1.83);
        QCOMPARE(f.intake.value(), 90.0);
        QVERIFY(!f.deficitMode);
        QCOMPARE(f.days, 31LL);
        QCOMPARE(f.startWeight, 77.0);
        QCOMPARE(f.finalWeight, w.back());
        // Losing: the last weight is the lowest.
        QCOMPARE(f.lowestWeight, w.back());
        QCOMPARE(f.healthyLow, healthyLow(1.83));
        QCOMPARE(f.basalRate, 1756.0);
    }

    // In deficit mode the intake is the plan's first row, which takes the need
    // at the end of that day.
    void factsOfADeficit() {
        const EnergyModel model = EnergyModel::of(Person{});
        Diet diet = fixedDiet(77, 30, 0);
        diet.fixedIntake = false;
        diet.deficit = 20;
        const std::vector<double> w = trajectory(model, diet);
        const PlanFacts f = planFacts(model, diet, w, 1756, false, 1.83);
        QVERIFY(f.deficitMode);
        QCOMPARE(f.intake.value(), dietPlan(model, diet, w).front().intake);
        QVERIFY(f.intake.value() < 0.8 * model.need(77));
        QVERIFY(f.intake.value() > 0.8 * model.need(w.back()));
    }

    // A gaining projection's lowest weight after the start is its first day.
    void lowestOfAGain() {
        const EnergyModel model = EnergyModel::of(Person{});
        const std::vector<double> w = trajectory(model, fixedDiet(50, 10, 4000));
        const PlanFacts f = planFacts(model, fixedDiet(50, 10, 4000), w, 1400, false, 1.83);
        QVERIFY(w[1] > 50);
        QCOMPARE(f.lowestWeight, w[1]);
        QVERIFY(f.lowestWeight < f.finalWeight);
        // Below the healthy range, but not falling: no weight hint.
        QVERIFY(f.lowestWeight < f.healthyLow);
        for (const QString& hint : planWarnings(f))
            QVERIFY2(!hint.startsWith(QStringLiteral("Das Gewicht")), qPrintable(hint));
    }

    // 90 kcal a day for long enough drives the projection below zero; the
    // hints say so instead of staying silent.
    void starvationIsNamed() {
        const EnergyModel model = EnergyModel::of(Person{});
        const Diet diet = fixedDiet(77, 30000, 90);
        const std::vector<double> w = trajectory(model, diet);
        QVERIFY(w.back() < 0);
        const QStringList hints = planWarnings(planFacts(model, diet, w, 1756, false, 1.83));
        QCOMPARE(hints.size(), 3); // basal rate, least intake, healthy weight
        QVERIFY2(hints.last().startsWith(QStringLiteral("Das Gewicht fällt in der Prognose auf -")),
                 qPrintable(hints.last()));
    }

    // A projection without a day (the days field being typed) has no intake.
    void noDayNoIntake() {
        const EnergyModel model = EnergyModel::of(Person{});
        const Diet diet = fixedDiet(77, kNaN, 1000);
        const std::vector<double> w = trajectory(model, diet);
        QCOMPARE(w.size(), size_t(1));
        const PlanFacts f = planFacts(model, diet, w, 1756, false, 1.83);
        QVERIFY(!f.intake);
        QCOMPARE(f.days, 0LL);
        QVERIFY(planWarnings(f).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestWarnings)
#include "tst_warnings.moc"
