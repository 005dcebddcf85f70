/*
 * Checks the arithmetic that turns axis values, days and mouse positions into pixel offsets, and
 * the rules that decide which values get a tick and a label. Single conversions are compared with
 * fixed numbers, at their thresholds and with huge, infinite or NaN input. The tick enumerations
 * are compared with a slow reference instead: the test applies the same rule to each whole value
 * or day and expects the fast function to give the same marks. Three local rules of different
 * density feed these comparisons, picked by name from the data tables. Ranges too large to step
 * through are checked only for bounded size and finite results.
 */
#include "text/Format.h"
#include "charts/ChartGeometry.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>
#include <map>

using namespace welmora;
using namespace welmora::charts;

// Lets TickKind be stored in a QVariant, which is how the data tables hand it to QFETCH.
Q_DECLARE_METATYPE(welmora::charts::TickKind)

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The rules the charts use, for checking the axis enumeration against them.
TickRule bmiValueRule() {
    // The order of the tests matters: a multiple of 10 also divides by 5, so 10 has to be asked
    // first or 20 would become a medium tick.
    return TickRule::from([](int v) -> TickMark {
        if (v % 10 == 0)
            return {TickKind::Major, true};
        if (v % 5 == 0)
            return {TickKind::Medium, true};
        // No value is left without a mark here, which is why tickRuleStep expects a step of 1 for
        // this rule.
        return {TickKind::Minor, false};
    });
}

TickRule sparseRule() { // a value axis of 500 steps or more
    return TickRule::from([](int v) -> TickMark {
        // The label condition is nested in the tick condition: 300 gets a major tick without text,
        // 400 one with text. For negative values the remainder is still 0 on a multiple, so -400
        // behaves like 400.
        if (v % 100 == 0)
            return {TickKind::Major, v % 200 == 0};
        // A default TickMark counts as empty, and the reference loops skip such values.
        return {};
    });
}

TickRule midRule() { // majors at 10, labels at 50, mediums at 5
    return TickRule::from([](int v) -> TickMark {
        // Labels on majors and mediums are independent here: 50 is labelled, 60 is a bare major,
        // and 55 is a labelled medium. That gives the row merging below a case where the longest
        // tick and the label belong to different values.
        if (v % 10 == 0)
            return {TickKind::Major, v % 50 == 0};
        if (v % 5 == 0)
            return {TickKind::Medium, true};
        return {};
    });
}

TickRule ruleByName(const QString& name) {
    if (name == "bmi")
        return bmiValueRule();
    if (name == "sparse")
        return sparseRule();
    // Every name other than the two above ends up here, "mid" among them, so a further rule needs
    // its own line before this one.
    return midRule();
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and finds both
// through the moc data.
class TestChartGeometry : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. German number formatting groups thousands with a point,
    // whereas wholeNumberText is expected to give plain digits such as 1000.
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // Converting a double that does not fit into an int is undefined in C++, so out-of-range
    // values have to be clamped before the conversion and NaN needs a result of its own, 0.
    void truncPixel_data() {
        QTest::addColumn<double>("z");
        QTest::addColumn<int>("expected");
        QTest::newRow("positive fraction") << 2.9 << 2;
        QTest::newRow("negative fraction toward zero") << -2.9 << -2;
        QTest::newRow("small negative is zero") << -0.5 << 0;
        QTest::newRow("just inside the limit") << 9999999.9 << 9999999;
        QTest::newRow("huge") << 1e300 << kPixelLimit;
        QTest::newRow("huge negative") << -1e300 << -kPixelLimit;
        QTest::newRow("infinity") << kInf << kPixelLimit;
        QTest::newRow("minus infinity") << -kInf << -kPixelLimit;
        QTest::newRow("nan") << kNaN << 0;
    }
    void truncPixel() {
        QFETCH(double, z);
        QFETCH(int, expected);
        // The namespace is needed because the slot has the same name and would hide the function.
        // The same holds for the other charts:: calls in this class.
        QCOMPARE(charts::truncPixel(z), expected);
    }

    // An offset is the distance from the axis start times the extent, divided by the number of
    // steps, with the fraction cut off. For 18.5 that is 7.5 * 294 / 35 = 63, a whole result that
    // must not slip to 62 by rounding.
    void offsets() {
        // BMI axis of the default chart: e = 11, n = 35, ph = 294.
        QCOMPARE(valueOffset(18.5, 11, 294, 35), 63);
        // 4 * 294 / 35 = 33.6, cut to 33.
        QCOMPARE(tickOffset(15, 11, 294, 35), 33);
        // A value below the axis start truncates toward zero, not down.
        QCOMPARE(valueOffset(32 / (1.83 * 1.83), 11, 294, 35), -12);
        // Whole-kilogram mapping in integers: -6 steps of 575/117 px is -29, not -30.
        QCOMPARE(intOffset(32, 38, 575, 117), -29);
        // The last weight of the axis: 116 * 575 / 117 = 570.08, so it stays left of the axis end
        // at 575.
        QCOMPARE(intOffset(154, 38, 575, 117), 570);
        // Exact in integers also where a double product would round.
        QCOMPARE(intOffset(9007199254740991.0, 0, 3, 9007199254740992.0), 2);
        // Far-off values are clamped, never undefined.
        QCOMPARE(valueOffset(1e300, 0, 300, 10), kPixelLimit);
        QCOMPARE(intOffset(1e300, 0, 300, 10), kPixelLimit);
        // NaN and an infinite step count both end at offset 0, the axis start.
        QCOMPARE(valueOffset(kNaN, 0, 300, 10), 0);
        QCOMPARE(valueOffset(5, 0, 300, kInf), 0);
    }

    // The expected step is (mousex - r) * n / pw, cut toward zero: (300 - 30) * 117 / 575 = 54.9
    // gives 54, and (0 - 30) * 117 / 575 = -6.1 gives -6, not -7.
    void hoverSteps_data() {
        QTest::addColumn<int>("mousex");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("pw");
        QTest::addColumn<double>("n");
        QTest::addColumn<bool>("defined");
        QTest::addColumn<double>("expected");
        QTest::newRow("bmi inside") << 300 << 30 << 575 << 117.0 << true << 54.0;
        QTest::newRow("bmi at start") << 0 << 30 << 575 << 117.0 << true << -6.0;
        QTest::newRow("30 days from 0") << 0 << 30 << 575 << 31.0 << true << -1.0;
        QTest::newRow("18 days from 0") << 0 << 30 << 575 << 19.0 << true << 0.0;
        // Cutting toward zero makes the zone of step 0 reach to both sides of the axis. With 555
        // pixels for 31 days, 17 pixels either way are 0.95 steps and still day 0, while 18 pixels
        // are 1.005 steps and the neighbouring one.
        QTest::newRow("diary zone of day 0 left end") << 23 << 40 << 555 << 31.0 << true << 0.0;
        QTest::newRow("diary left of day 0 zone") << 22 << 40 << 555 << 31.0 << true << -1.0;
        QTest::newRow("diary zone of day 0 right end") << 57 << 40 << 555 << 31.0 << true << 0.0;
        QTest::newRow("diary day 1") << 58 << 40 << 555 << 31.0 << true << 1.0;
        QTest::newRow("diary right end") << 594 << 40 << 555 << 31.0 << true << 30.0;
        // One pixel further than the row above is the full width, 555 * 31 / 555 = 31, which is
        // one past the last day, 30. The function does not clamp it, so that is left to its
        // caller.
        QTest::newRow("diary beyond") << 595 << 40 << 555 << 31.0 << true << 31.0;
        // Without a positive plot width there is nothing to divide by, and the result is an empty
        // optional rather than some step.
        QTest::newRow("no plot width") << 10 << 30 << 0 << 31.0 << false << 0.0;
        QTest::newRow("negative plot width") << 10 << 30 << -50 << 31.0 << false << 0.0;
        // mousex - r is 4294967294 here, too large for an int, and the product with n is too large
        // for a signed 64-bit integer. Both have to be computed in double.
        QTest::newRow("no overflow")
            << INT_MAX << -INT_MAX << 1 << 4.0e9 << true << 4294967294.0 * 4.0e9;
    }
    void hoverSteps() {
        QFETCH(int, mousex);
        QFETCH(int, r);
        QFETCH(int, pw);
        QFETCH(double, n);
        QFETCH(bool, defined);
        QFETCH(double, expected);
        const std::optional<double> u = charts::hoverSteps(mousex, r, pw, n);
        QCOMPARE(u.has_value(), defined);
        // Reading an empty optional is undefined, so the expected column is ignored in the rows
        // that are not defined.
        if (defined)
            QCOMPARE(*u, expected);
    }

    // The rows come in pairs around each threshold. The day is a multiple of the step that ends
    // there but not of the next one: 950 is marked at n = 1000, where the step is 50, and unmarked
    // at 1001, where it is 100.
    void dayTick_data() {
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<qlonglong>("d");
        QTest::addColumn<TickKind>("kind");
        QTest::addColumn<bool>("labelled");
        // The parameter types turn literals such as 31 into qlonglong. Streaming them directly
        // would pass an int, and Qt Test insists on the exact type of the column.
        auto row = [](const char* name, qlonglong n, qlonglong d, TickKind k, bool l) {
            QTest::newRow(name) << n << d << k << l;
        };
        row("31: day 0", 31, 0, TickKind::Major, true);
        row("31: day 5", 31, 5, TickKind::Medium, true);
        row("31: day 3", 31, 3, TickKind::Minor, false);
        row("31: day 30", 31, 30, TickKind::Major, true);
        // Mediums lose their label at 130 days but keep their tick up to 300. Minors vanish at
        // 150.
        row("129: medium labelled", 129, 35, TickKind::Medium, true);
        row("130: medium unlabelled", 130, 35, TickKind::Medium, false);
        row("149: minor", 149, 33, TickKind::Minor, false);
        row("150: no minor", 150, 33, TickKind::None, false);
        row("299: every ten labelled", 299, 290, TickKind::Major, true);
        // 300 is a case of its own: tens are all still drawn, but only multiples of 30 carry a
        // label. From 301 on the unlabelled ones are gone too.
        row("300: ten not thirty", 300, 20, TickKind::Major, false);
        row("300: thirty", 300, 270, TickKind::Major, true);
        row("300: medium", 300, 25, TickKind::Medium, false);
        row("301: ten not thirty", 301, 20, TickKind::None, false);
        row("301: thirty", 301, 300, TickKind::Major, true);
        row("301: no medium", 301, 25, TickKind::None, false);
        // From here on a day is either a labelled major or nothing, and only the step grows with
        // n.
        row("600: thirty", 600, 570, TickKind::Major, true);
        row("601: thirty", 601, 570, TickKind::None, false);
        row("601: fifty", 601, 550, TickKind::Major, true);
        row("1000: fifty", 1000, 950, TickKind::Major, true);
        row("1001: fifty", 1001, 950, TickKind::None, false);
        row("1001: hundred", 1001, 900, TickKind::Major, true);
        row("3000: hundred", 3000, 2900, TickKind::Major, true);
        row("3001: hundred", 3001, 2900, TickKind::None, false);
        row("3001: three hundred", 3001, 2700, TickKind::Major, true);
        row("5000: three hundred", 5000, 4800, TickKind::Major, true);
        row("5001: three hundred", 5001, 4800, TickKind::None, false);
        row("5001: five hundred", 5001, 4500, TickKind::Major, true);
        row("7000: five hundred", 7000, 6500, TickKind::Major, true);
        row("7001: five hundred", 7001, 6500, TickKind::None, false);
        row("7001: seven hundred", 7001, 6300, TickKind::Major, true);
        row("10000: seven hundred", 10000, 9800, TickKind::Major, true);
        row("10001: seven hundred", 10001, 9800, TickKind::None, false);
        row("10001: thousand", 10001, 9000, TickKind::Major, true);
        row("20000: thousand", 20000, 19000, TickKind::Major, true);
        row("20001: thousand", 20001, 19000, TickKind::None, false);
        row("20001: two thousand", 20001, 18000, TickKind::Major, true);
        row("30000: two thousand", 30000, 28000, TickKind::Major, true);
        row("30001: two thousand", 30001, 28000, TickKind::None, false);
        row("30001: three thousand", 30001, 27000, TickKind::Major, true);
        row("50000: three thousand", 50000, 48000, TickKind::Major, true);
        row("50001: three thousand", 50001, 48000, TickKind::None, false);
        row("50001: five thousand", 50001, 45000, TickKind::Major, true);
        row("70000: five thousand", 70000, 65000, TickKind::Major, true);
        row("70001: seven thousand", 70001, 63000, TickKind::Major, true);
        row("70001: five thousand", 70001, 65000, TickKind::None, false);
        row("100000: seven thousand", 100000, 98000, TickKind::Major, true);
        row("100001: seven thousand", 100001, 98000, TickKind::None, false);
        row("100001: ten thousand", 100001, 90000, TickKind::Major, true);
    }
    void dayTick() {
        QFETCH(qlonglong, n);
        QFETCH(qlonglong, d);
        QFETCH(TickKind, kind);
        QFETCH(bool, labelled);
        // The day comes first in this call and the number of days second, the reverse of the
        // table's columns.
        const TickMark mark = charts::dayTick(d, n);
        QCOMPARE(mark.kind, kind);
        QCOMPARE(mark.labelled, labelled);
    }

    // The fast walk over the day axis must give exactly what the rule gives
    // for every single day.
    void forEachDayTick_data() {
        QTest::addColumn<qlonglong>("n");
        // Mostly the lengths at which the step changes, since a walk with a wrong step differs
        // from the rule there first. 1 and 2 are the shortest axes, and 123457 is a long one whose
        // end is no multiple of its step.
        for (qlonglong n :
             {1LL,     2LL,     31LL,    129LL,   130LL,   149LL,    150LL,   299LL,  300LL,
              301LL,   600LL,   601LL,   1000LL,  1001LL,  3000LL,   3001LL,  5001LL, 7001LL,
              10001LL, 20001LL, 30001LL, 50001LL, 70001LL, 100001LL, 123457LL})
            QTest::addRow("%lld", n) << n;
    }
    void forEachDayTick() {
        QFETCH(qlonglong, n);
        std::vector<std::pair<long long, TickMark>> expected;
        // Days count from 0, so an axis of n days ends at n - 1.
        for (long long d = 0; d < n; ++d) {
            const TickMark m = charts::dayTick(d, n);
            if (!m.isEmpty())
                expected.push_back({d, m});
        }
        std::vector<std::pair<long long, TickMark>> walked;
        // Counts the calls for the limit at the end, which allows one per thirty days plus day 0.
        // For n = 301 that is 301 / 10 / 3 + 1 = 11, exactly the days 0, 30, ..., 300.
        long long visits = 0;
        charts::forEachDayTick(n, [&](long long d, const TickMark& m) {
            ++visits;
            walked.push_back({d, m});
        });
        QVERIFY(walked == expected);
        // Large axes are walked by their label step, not day by day.
        if (n > 300)
            QVERIFY(visits <= n / 10 / 3 + 1);
    }

    void dayTickAt30001VisitsOnlyLabelledDays() {
        std::vector<long long> days;
        // A failing check in here returns from this one call of the lambda only, so the walk goes
        // on and the list of days is compared as well.
        charts::forEachDayTick(30001, [&](long long d, const TickMark& m) {
            QCOMPARE(m.kind, TickKind::Major);
            QVERIFY(m.labelled);
            days.push_back(d);
        });
        QCOMPARE(days, (std::vector<long long>{0, 3000, 6000, 9000, 12000, 15000, 18000, 21000,
                                               24000, 27000, 30000}));
    }

    void dayX() {
        // 30 * 555 / 31 = 537.1, cut to 537, plus the left margin of 40.
        QCOMPARE(charts::dayX(30, 40, 555, 31), 577);
        QCOMPARE(charts::dayX(30, 30, 575, 31), 586);
        QCOMPARE(charts::dayX(0, 30, 575, 31), 30);
        // Even with 30001 days the last one stays a pixel short of the axis end at 605.
        QCOMPARE(charts::dayX(30000, 30, 575, 30001), 604);
        QCOMPARE(charts::dayX(5, 30, -50, 31), 22); // -250 / 31 truncates to -8
    }

    // The step is the widest spacing whose multiples include all marked values, so an enumeration
    // can skip the rest. midRule marks 5, 10 and 15, hence 5. A rule without marks has step 0,
    // which must not be used to advance a loop.
    void tickRuleStep() {
        QCOMPARE(bmiValueRule().step(), 1);
        QCOMPARE(midRule().step(), 5);
        QCOMPARE(sparseRule().step(), 100);
        QCOMPARE(TickRule::from([](int) { return TickMark{}; }).step(), 0);
        QCOMPARE(sparseRule().at(-300).kind, TickKind::Major);
        QCOMPARE(sparseRule().at(-300).labelled, false);
        QCOMPARE(sparseRule().at(-400).labelled, true);
        // Whole doubles beyond 2^53 and beyond 64-bit integers.
        QCOMPARE(sparseRule().at(1e20), (TickMark{TickKind::Major, true}));
        // 2^54 leaves 184 when divided by 200, so adding 116 gives a remainder of 100: a major
        // without label. Doubles are 4 apart at this size, and 116 is a multiple of 4, so the sum
        // is exact.
        QCOMPARE(sparseRule().at(18014398509481984.0 + 116), (TickMark{TickKind::Major, false}));
        QCOMPARE(sparseRule().at(-18014398509481984.0 - 116), (TickMark{TickKind::Major, false}));
        // 16384 is the distance to the next double after 1e20. The remainder by 100 is 84, so
        // there is no mark.
        QCOMPARE(sparseRule().at(1e20 + 16384.0), TickMark{});
    }

    // Listing every marked value must match the rule applied to every whole
    // value of the range.
    void axisTicksExact_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("extent");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("integerDivision");
        QTest::newRow("bmi default y") << 11.0 << 45.0 << 294 << "bmi" << false;
        QTest::newRow("negative values") << -163.0 << -37.0 << 240 << "mid" << false;
        QTest::newRow("sparse") << 72.0 << 1005.0 << 234 << "sparse" << false;
        QTest::newRow("integer division") << 38.0 << 154.0 << 575 << "bmi" << true;
        // A plot squeezed below zero height gives offsets that run backwards: 70 lies at 3 * -50 /
        // 16 = -9.4, cut to -9.
        QTest::newRow("negative extent") << 67.0 << 82.0 << -50 << "bmi" << false;
    }
    void axisTicksExact() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, extent);
        QFETCH(QString, rule);
        QFETCH(bool, integerDivision);
        const TickRule tr = ruleByName(rule);
        // Both ends count, so 11 to 45 makes 35 steps.
        const double n = hi - lo + 1;
        const auto div = integerDivision ? AxisDivision::Integer : AxisDivision::Real;
        const std::vector<AxisTick> ticks = axisTicks(lo, hi, extent, n, div, tr);
        size_t i = 0;
        for (double v = lo; v <= hi; ++v) {
            const TickMark m = tr.at(v);
            if (m.isEmpty())
                continue;
            // Guards the index: a missing tick should fail the test, not read past the end of the
            // vector.
            QVERIFY(i < ticks.size());
            QCOMPARE(ticks[i].value, v);
            QCOMPARE(ticks[i].mark, m);
            QCOMPARE(ticks[i].offset,
                     integerDivision ? intOffset(v, lo, extent, n) : tickOffset(v, lo, extent, n));
            ++i;
        }
        // The loop has only shown that no tick is missing; equal counts also rule out surplus ones
        // at the end.
        QCOMPARE(i, ticks.size());
    }

    // With one entry per pixel row, each row must carry the longest tick of
    // the values that fall on it and the first of their labels.
    void axisTicksPerRow_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("extent");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("integerDivision");
        // 7801 marked values share 294 pixel rows, about 27 to a row.
        QTest::newRow("dense bmi") << 200.0 << 8000.0 << 294 << "bmi" << false;
        QTest::newRow("sparse") << -12345.0 << 98765.0 << 234 << "sparse" << false;
        QTest::newRow("mid, integer division") << 50.0 << 2000.0 << 575 << "mid" << true;
        QTest::newRow("rows sparser than values") << 0.0 << 120.0 << 400 << "bmi" << false;
        QTest::newRow("negative extent") << -500.0 << 700.0 << -37 << "mid" << false;
        // All values fall on offset 0, leaving a single entry. Its kind is major because of 10, 20
        // and so on, but its label is 5, the first labelled value from 3 upward.
        QTest::newRow("zero extent") << 3.0 << 999.0 << 0 << "bmi" << false;
    }
    void axisTicksPerRow() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, extent);
        QFETCH(QString, rule);
        QFETCH(bool, integerDivision);
        const TickRule tr = ruleByName(rule);
        const double n = hi - lo + 1;
        const auto div = integerDivision ? AxisDivision::Integer : AxisDivision::Real;
        struct Row {
            TickKind kind = TickKind::None;
            bool labelled = false;
            double label = 0;
        };
        std::map<int, Row> expected;
        for (double v = lo; v <= hi; ++v) {
            const TickMark m = tr.at(v);
            if (m.isEmpty())
                continue;
            const int off =
                integerDivision ? intOffset(v, lo, extent, n) : tickOffset(v, lo, extent, n);
            Row& row = expected[off];
            // Relies on the TickKind values rising with the length of the tick, None being the
            // lowest.
            row.kind = std::max(row.kind, m.kind);
            // Values are visited in rising order, so the first label found is the lowest one, and
            // later ones must not replace it.
            if (m.labelled && !row.labelled) {
                row.labelled = true;
                row.label = v;
            }
        }
        // The final 0 asks for merged rows even where the marks would fit one by one.
        // axisTicksExact leaves that argument out and gets one entry per marked value.
        const std::vector<AxisTick> ticks = axisTicks(lo, hi, extent, n, div, tr, 0);
        QCOMPARE(ticks.size(), expected.size());
        for (const AxisTick& t : ticks) {
            // Has to come before the subscript below, which would insert an empty row for an
            // unknown offset.
            QVERIFY2(expected.count(t.offset), qPrintable(QString::number(t.offset)));
            const Row& row = expected[t.offset];
            QCOMPARE(t.mark.kind, row.kind);
            QCOMPARE(t.mark.labelled, row.labelled);
            // Without a label, the value that represents a merged row is left open.
            if (row.labelled)
                QCOMPARE(t.value, row.label);
        }
    }

    void axisTicksHugeRangesStayBounded_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::newRow("-1e12 .. 1e9") << -1e12 << 1e9;
        QTest::newRow("67 .. 1e300") << 67.0 << 1e300;
        QTest::newRow("-1e300 .. 1e300") << -1e300 << 1e300;
        QTest::newRow("one value at 1e300") << 1e300 << 1e300;
        // Doubles near 1e300 are much further apart than 5, so both ends collapse to 1e300 and n
        // becomes 1, not 11.
        QTest::newRow("eleven values at 1e300") << 1e300 - 5 << 1e300 + 5;
    }
    // No reference loop is possible here: beyond 2^53 adding 1 to a double can leave it unchanged,
    // so counting through the range would never end. An enumeration must not advance that way
    // either.
    void axisTicksHugeRangesStayBounded() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        const int extent = 234;
        const double n = hi - lo + 1;
        for (const TickRule& tr : {bmiValueRule(), sparseRule(), midRule()}) {
            const std::vector<AxisTick> ticks =
                axisTicks(lo, hi, extent, n, AxisDivision::Real, tr);
            // At most one entry per pixel row, however many values are marked.
            QVERIFY(ticks.size() <= size_t(extent));
            for (const AxisTick& t : ticks) {
                QVERIFY(t.offset >= 0 && t.offset < extent);
                QVERIFY(std::isfinite(t.value));
            }
        }
        // Where a step of 1 vanishes in the magnitude, one value is still one
        // tick, not one per row.
        QCOMPARE(axisTicks(1e300, 1e300, extent, 1, AxisDivision::Real, bmiValueRule()).size(),
                 size_t(1));
        // A range that is not finite has no ticks.
        QVERIFY(
            axisTicks(-1.7e308, 1.7e308, extent, kInf, AxisDivision::Real, bmiValueRule()).empty());
    }

    void wholeNumberText() {
        QCOMPARE(charts::wholeNumberText(-10), QStringLiteral("-10"));
        QCOMPARE(charts::wholeNumberText(1000), QStringLiteral("1000"));
        // 1e20 is beyond 64-bit integers, so this fails if the text is made through one, and also
        // if it switches to exponent notation.
        QCOMPARE(charts::wholeNumberText(1e20), QStringLiteral("100000000000000000000"));
        QCOMPARE(charts::wholeNumberText(-1e20), QStringLiteral("-100000000000000000000"));
    }

    // The weight and calorie axes' rule at the edges of its step ranges; the
    // two charts share it below 500 steps and thin it differently from there.
    void valueAxisRule_data() {
        QTest::addColumn<double>("n");
        QTest::addColumn<bool>("hundreds");
        QTest::addColumn<int>("value");
        QTest::addColumn<TickKind>("kind");
        QTest::addColumn<bool>("labelled");
        // Holds the expectations for both WideAxis styles side by side, so that a row shows at
        // once where they differ: only from 500 steps on.
        struct Row {
            const char* name;
            double n;
            int value;
            TickKind tens, hundreds;
            bool tensLabel, hundredsLabel;
        };
        const TickKind J = TickKind::Major, M = TickKind::Medium, m = TickKind::Minor,
                       o = TickKind::None;
        // Ones disappear at 80 steps, labels on plain tens at 150 and fives at 190. From 500 on,
        // Tens keeps its ticks and labels the fifties, while Hundreds marks only hundreds and
        // labels every second one. NaN is expected to behave like 500 steps or more.
        const Row rows[] = {
            {"79 steps, ten", 79, 70, J, J, true, true},
            {"79 steps, five", 79, 75, M, M, true, true},
            {"79 steps, one", 79, 71, m, m, false, false},
            {"80 steps, one", 80, 71, o, o, false, false},
            {"149 steps, ten", 149, 70, J, J, true, true},
            {"150 steps, ten", 150, 70, J, J, false, false},
            {"150 steps, fifty", 150, 150, J, J, true, true},
            {"189 steps, five", 189, 75, M, M, true, true},
            {"190 steps, five", 190, 75, o, o, false, false},
            {"499 steps, fifty", 499, 50, J, J, true, true},
            {"500 steps, fifty", 500, 50, J, o, true, false},
            {"500 steps, ten", 500, 70, J, o, false, false},
            {"500 steps, hundred", 500, 100, J, J, true, false},
            {"500 steps, two hundred", 500, 200, J, J, true, true},
            {"500 steps, five", 500, 75, o, o, false, false},
            {"negative value", 60, -35, M, M, true, true},
            {"not a number, fifty", kNaN, 50, J, o, true, false},
            {"not a number, two hundred", kNaN, 400, J, J, true, true},
        };
        // Each entry becomes two test rows, one per style.
        for (const Row& r : rows) {
            QTest::addRow("%s, tens", r.name) << r.n << false << r.value << r.tens << r.tensLabel;
            QTest::addRow("%s, hundreds", r.name)
                << r.n << true << r.value << r.hundreds << r.hundredsLabel;
        }
    }
    void valueAxisRule() {
        QFETCH(double, n);
        QFETCH(bool, hundreds);
        QFETCH(int, value);
        QFETCH(TickKind, kind);
        QFETCH(bool, labelled);
        const TickRule rule =
            charts::valueAxisRule(n, hundreds ? WideAxis::Hundreds : WideAxis::Tens);
        QCOMPARE(rule.at(value).kind, kind);
        QCOMPARE(rule.at(value).labelled, labelled);
    }

    void valueAxisRuleIsSharedBelow500Steps() {
        // 499.5 pins the limit to the exact step count: it must not be rounded up to 500 first.
        for (double n : {0.0, 11.0, 79.0, 80.0, 149.0, 150.0, 189.0, 190.0, 499.0, 499.5}) {
            const TickRule tens = charts::valueAxisRule(n, WideAxis::Tens);
            const TickRule hundreds = charts::valueAxisRule(n, WideAxis::Hundreds);
            // 200 values are enough, because the widest pattern in these rules, labels on
            // multiples of 200, repeats after that many.
            for (int v = 0; v < 200; ++v)
                if (!(tens.atResidue(v) == hundreds.atResidue(v)))
                    QFAIL(qPrintable(QStringLiteral("%1 steps, value %2").arg(n).arg(v)));
        }
    }
};

// Starts a QCoreApplication without a GUI, so the test needs no display. The moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChartGeometry)
#include "tst_chartgeometry.moc"
