// Contrast as the accessibility guidelines define it, checked against
// published figures, and the charts' colours for a palette.
#include "charts/Colours.h"

#include <QPalette>
#include <QtTest>

namespace charts = welmora::charts;

// Checks the colour functions without drawing anything. Each data-driven pair works through a
// _data slot that fills a table and a slot of the same name that Qt Test runs once per row, so
// column names and types must match the QFETCH calls. The measured contrast is tested against
// known figures first; the later slots then use it as their yardstick for moved colours and for
// the colours derived from a palette.
class TestColours : public QObject {
    Q_OBJECT

private slots:
    // Ratios as WebAIM's contrast checker gives them (two decimals).
    void contrastOfKnownPairs_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
        QTest::newRow("same") << QColor(120, 40, 200) << QColor(120, 40, 200) << 1.0;
        QTest::newRow("#008000 on white") << QColor(0, 128, 0) << QColor(255, 255, 255) << 5.14;
        QTest::newRow("#ff0000 on white") << QColor(255, 0, 0) << QColor(255, 255, 255) << 4.0;
        // Worked out: blue has luminance 0.0722 and black 0, so (0.0722 + 0.05) / (0 + 0.05) =
        // 2.44.
        QTest::newRow("#0000ff on black") << QColor(0, 0, 255) << QColor(0, 0, 0) << 2.44;
        QTest::newRow("#767676 on white") << QColor(118, 118, 118) << QColor(255, 255, 255)
                                          << 4.54;
        QTest::newRow("order does not count")
            << QColor(255, 255, 255) << QColor(0, 128, 0) << 5.14;
    }
    void contrastOfKnownPairs() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected figures are rounded to two decimals and can be off by 0.005; the tolerance
        // sits just above that.
        QVERIFY2(std::abs(charts::contrast(a, b) - ratio) < 0.006,
                 qPrintable(QString::number(charts::contrast(a, b))));
    }

    // A colour moved to a ratio reaches it, keeps its hue, and moves no
    // further than needed; one that has it already stays.
    void withContrastReachesTheRatio_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::newRow("green on dark grey") << QColor(0, 128, 0) << QColor(35, 38, 41) << 3.0;
        QTest::newRow("blue on black") << QColor(0, 0, 255) << QColor(0, 0, 0) << 4.5;
        QTest::newRow("orange on white") << QColor(255, 140, 0) << QColor(255, 255, 255) << 3.0;
        QTest::newRow("red on dark") << QColor(176, 40, 0) << QColor(49, 54, 59) << 4.7;
    }
    void withContrastReachesTheRatio() {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        const QColor moved = charts::withContrast(colour, background, ratio);
        QVERIFY(charts::contrast(moved, background) >= ratio);
        // This upper bound holds only for rows whose colour starts below the ratio, since one
        // already well above it would stay there and fail.
        QVERIFY(charts::contrast(moved, background) < ratio + 0.1);
        // The plain difference does not wrap at 360 degrees, so a new row needs a hue clear of 0,
        // where 359 and 1 would count as far apart.
        QVERIFY(std::abs(moved.hslHue() - colour.hslHue()) <= 2);
        QCOMPARE(charts::withContrast(moved, background, ratio), moved);
        // Independent of the row: green on white has 5.14, above 4.5, and must come back
        // unchanged.
        QCOMPARE(charts::withContrast(QColor(0, 128, 0), QColor(255, 255, 255), 4.5),
                 QColor(0, 128, 0));
    }

    // On a light palette with a white background the charts keep their
    // classic colours but for the faint orange; on a dark one everything is
    // readable on its background.
    void chartColoursOfAPalette() {
        QPalette light(Qt::black, QColor(239, 239, 239), Qt::white, Qt::darkGray, Qt::gray,
                       Qt::black, Qt::white, Qt::white, QColor(239, 239, 239));
        const charts::ChartColours onLight = charts::ChartColours::forPalette(light);
        QCOMPARE(onLight.paper, charts::clWhite);
        QCOMPARE(onLight.ink, charts::clBlack);
        QCOMPARE(onLight.green, charts::clGreen);
        QCOMPARE(onLight.red, charts::clRed);
        QCOMPARE(onLight.blue, charts::clBlue);
        QVERIFY(onLight.orange != charts::clDarkOrange);
        QVERIFY(charts::contrast(onLight.orange, Qt::white) >= 3.0);

        // Base (35, 38, 41) and window (49, 54, 59) differ here, so the paper check below proves
        // that the base is used.
        QPalette dark(QColor(239, 240, 241), QColor(49, 54, 59), QColor(70, 76, 82),
                      QColor(25, 28, 30), QColor(40, 44, 48), QColor(239, 240, 241),
                      QColor(255, 255, 255), QColor(35, 38, 41), QColor(49, 54, 59));
        const charts::ChartColours onDark = charts::ChartColours::forPalette(dark);
        QCOMPARE(onDark.paper, QColor(35, 38, 41));
        QCOMPARE(onDark.ink, QColor(239, 240, 241));
        QVERIFY(charts::contrast(onDark.ink, onDark.paper) >= 4.5);
        for (const QColor& c : {onDark.green, onDark.red, onDark.blue, onDark.orange})
            QVERIFY2(charts::contrast(c, onDark.paper) >= 3.0, qPrintable(c.name()));
        // show() swaps a classic colour for its counterpart in this set, white standing for the
        // paper; the set from onPaper() leaves red as it is.
        QCOMPARE(onDark.show(charts::clWhite), onDark.paper);
        QCOMPARE(onDark.show(charts::clGreen), onDark.green);
        QCOMPARE(charts::ChartColours::onPaper().show(charts::clRed), charts::clRed);
    }
};

// Runs with a QCoreApplication only, so tests added here cannot use widgets or windows.
QTEST_GUILESS_MAIN(TestColours)
#include "tst_colours.moc"
