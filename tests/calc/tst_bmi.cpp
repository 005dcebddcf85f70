// The BMI arithmetic and the BMI classes, against the core directly. The
// window tests only check that the BMI tab shows what these functions return.
#include "calc/Bmi.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace welmora::calc;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

class TestBmi : public QObject {
    Q_OBJECT
private slots:
    // Every limit from both sides: a value on a limit belongs to the class
    // below it, the smallest step above it to the class above.
    void category_data() {
        QTest::addColumn<double>("bmi");
        QTest::addColumn<QString>("sentence");
        const QString under3 = QStringLiteral("Sie haben starkes Untergewicht (BMI <=16)");
        const QString under2 = QStringLiteral("Sie haben mäßiges Untergewicht (BMI 16-17)");
        const QString under1 = QStringLiteral("Sie haben leichtes Untergewicht (BMI 17-18,5)");
        const QString normal = QStringLiteral("Sie haben Normalgewicht (BMI 18,5-25)");
        const QString over = QStringLiteral("Sie haben Übergewicht (BMI 25-30)");
        const QString grade1 = QStringLiteral("Sie haben starkes Übergewicht Grad I (BMI 30-35)");
        const QString grade2 = QStringLiteral("Sie haben starkes Übergewicht Grad II (BMI 35-40)");
        const QString grade3 = QStringLiteral("Sie haben starkes Übergewicht Grad III (BMI >=40)");
        const struct {
            double limit;
            QString below, above;
        } limits[] = {{16, under3, under2}, {17, under2, under1}, {18.5, under1, normal},
                      {25, normal, over},   {30, over, grade1},   {35, grade1, grade2},
                      {40, grade2, grade3}};
        for (const auto& l : limits) {
            const double next = std::nextafter(l.limit, kInf);
            QTest::addRow("%g", l.limit) << l.limit << l.below;
            QTest::addRow("just above %g", l.limit) << next << l.above;
        }
        QTest::newRow("0") << 0.0 << under3;
        QTest::newRow("negative") << -5.0 << under3;
        QTest::newRow("22.99, the start values") << 22.99 << normal;
        QTest::newRow("1000") << 1000.0 << grade3;
        QTest::newRow("infinity") << kInf << grade3;
        QTest::newRow("minus infinity") << -kInf << under3;
        QTest::newRow("not a number") << kNaN << under3;
    }
    void category() {
        QFETCH(double, bmi);
        QFETCH(QString, sentence);
        QCOMPARE(bmiCategoryText(bmi), sentence);
    }

    // The chart labels the healthy class and the classes above it; a label
    // starts upper-case even where the sentence reads "starkes".
    void classLabel_data() {
        QTest::addColumn<double>("bmi");
        QTest::addColumn<QString>("label");
        QTest::newRow("healthy") << 20.0 << "Normalgewicht (BMI 18,5-25)";
        QTest::newRow("over") << 27.0 << "Übergewicht (BMI 25-30)";
        QTest::newRow("grade I") << 32.0 << "Starkes Übergewicht Grad I (BMI 30-35)";
        QTest::newRow("grade II") << 37.0 << "Starkes Übergewicht Grad II (BMI 35-40)";
        QTest::newRow("grade III") << 45.0 << "Starkes Übergewicht Grad III (BMI >=40)";
        QTest::newRow("under") << 10.0 << "Starkes Untergewicht (BMI <=16)";
    }
    void classLabel() {
        QFETCH(double, bmi);
        QFETCH(QString, label);
        QCOMPARE(bmiClassLabel(bmiClass(bmi)), label);
    }

    // The healthy weights are BMI 18.5 to 25 times the squared height, and the
    // solver's preset is their middle, BMI 21.75. Expected values multiplied
    // out by hand: 1.83 m squared is 3.3489 m².
    void healthyRange_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("middle");
        QTest::addColumn<double>("high");
        QTest::newRow("2 m") << 2.0 << 74.0 << 87.0 << 100.0;
        QTest::newRow("1.5 m") << 1.5 << 41.625 << 48.9375 << 56.25;
        QTest::newRow("1.83 m") << 1.83 << 61.95465 << 72.838575 << 83.7225;
    }
    void healthyRange() {
        QFETCH(double, height);
        QFETCH(double, low);
        QFETCH(double, middle);
        QFETCH(double, high);
        QCOMPARE(healthyLow(height), low);
        QCOMPARE(weightForBmi(kHealthyBmiMiddle, height), middle);
        QCOMPARE(healthyHigh(height), high);
    }

    // BMI is weight over squared height, and weightForBmi inverts it.
    void bmiAndWeight_data() {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("bmi");
        QTest::newRow("80 kg, 2 m") << 80.0 << 2.0 << 20.0;
        QTest::newRow("45 kg, 1.5 m") << 45.0 << 1.5 << 20.0;
        QTest::newRow("100 kg, 1.6 m") << 100.0 << 1.6 << 39.0625;
        // 77 / 3.3489 = 22.99262... (long division)
        QTest::newRow("77 kg, 1.83 m") << 77.0 << 1.83 << 22.992624443847233;
    }
    void bmiAndWeight() {
        QFETCH(double, weight);
        QFETCH(double, height);
        QFETCH(double, bmi);
        QCOMPARE(welmora::calc::bmi(weight, height), bmi);
        QCOMPARE(weightForBmi(bmi, height), weight);
    }
};

QTEST_APPLESS_MAIN(TestBmi)
#include "tst_bmi.moc"
