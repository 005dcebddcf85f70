// The diary against a body whose truth the test knows: diaries simulated here
// from a seeded generator (a true daily need, logged intakes, morning
// weighings with 0,3–0,5 kg of water noise, missed mornings, slipped commas)
// and diaries that follow a plan of either model, read back through the
// project's results. The figures each rule gives are worked out by hand below,
// never taken from the program.
#include "calc/Energy.h"
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"
#include "project/Results.h"
#include "text/Format.h"

#include <QtTest>

#include <cmath>
#include <random>

using namespace welmora;
using project::Project;
using project::Results;
using project::Values;

namespace {

void change(Project& p, const std::function<void(Values&)>& edit) {
    Values v = p.values();
    edit(v);
    p.setValues(v);
}

// A body simulated day by day: each morning it weighs its true weight plus
// the water of the day, then eats the logged intake; its weight moves by the
// balance against its true need, 7000 kcal to the kg.
struct Body {
    unsigned seed = 1;
    double need = 2400;     // kcal per day, the truth
    double weight = 90;     // kg on the first morning
    double intake = 1900;   // kcal per day on average
    double noise = 0.4;     // kg, the water's standard deviation
    double missed = 0.15;   // the share of mornings without a weighing
    int slips = 0;          // weighings written ×10 or ÷10
    int days = 70;
};

struct Simulated {
    QDate first;
    QDate last;
    std::vector<std::pair<int, diary::DiaryDay>> cells;
    std::vector<QDate> slipped;
};

Simulated simulate(const Body& b, const QDate& first) {
    std::mt19937 random(b.seed);
    std::normal_distribution<double> water(0, b.noise);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_real_distribution<double> eaten(-300, 300);
    Simulated out{first, first.addDays(b.days - 1), {}, {}};
    double w = b.weight;
    std::vector<std::size_t> weighed;
    for (int d = 0; d < b.days; ++d) {
        const double kcal = std::round(b.intake + eaten(random));
        // The last morning is always weighed, so that the window ends there.
        const bool weighs = d == b.days - 1 || unit(random) >= b.missed;
        const double scale = std::round((w + water(random)) * 100) / 100;
        if (weighs)
            weighed.push_back(out.cells.size());
        out.cells.push_back({diary::DiaryGrid::index(first.addDays(d)),
                             {kcal, weighs ? scale : 0.0}});
        w += (kcal - b.need) / calc::kKcalPerKg;
    }
    // Slips in the second half, where the need is measured: a comma one
    // place off either way.
    for (int k = 0; k < b.slips; ++k) {
        const std::size_t i = weighed[weighed.size() / 2 + std::size_t(k) * 7 + 3];
        diary::DiaryDay& day = out.cells[i].second;
        day.weight = k % 2 == 0 ? day.weight * 10 : day.weight / 10;
        out.slipped.push_back(first.addDays(qint64(i)));
    }
    return out;
}

// A person whose formula's basal rate (about 1900 kcal at 90 kg) and need
// leave every simulated need inside the bounds of a body.
void setUpPerson(Project& p) {
    change(p, [](Values& v) {
        v.person.activityLevel = 1; // 1,45: the formula's need about 2700 kcal
    });
}

void showSpan(Project& p, const QDate& first, int days) {
    change(p, [first, days](Values& v) {
        v.view.spanStart = first;
        v.view.shownDays = days;
    });
}

struct PlanDiary {
    bool dynamic = false;
    unsigned seed = 1;
    double noise = 0.3;
    double missed = 0.15;
    int slips = 0;
};

} // namespace

Q_DECLARE_METATYPE(Body)
Q_DECLARE_METATYPE(PlanDiary)
Q_DECLARE_METATYPE(welmora::diary::NeedVerdict)

class TestDiaryTruth : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fmt::setLocale(QLocale(QLocale::German, QLocale::Germany)); }

    // The need the diary measures against the body's true need: within
    // 150 kcal without slips, 200 with two, never a figure below zero. The
    // span on screen changes nothing.
    void measuredNeedOfSimulatedBodies_data() {
        QTest::addColumn<Body>("body");
        QTest::addColumn<double>("within");
        const struct {
            const char* name;
            unsigned seed;
            double need, weight, intake, noise;
        } bodies[] = {
            {"2400 kcal, losing", 11, 2400, 90, 1900, 0.4},
            {"2900 kcal, losing fast", 23, 2900, 105, 2000, 0.5},
            {"2400 kcal, gaining", 37, 2400, 70, 2700, 0.3},
            {"2650 kcal, level", 41, 2650, 82, 2650, 0.45},
            {"2900 kcal, noisy scale", 59, 2900, 98, 2300, 0.5},
        };
        for (const auto& b : bodies)
            for (int slips : {0, 2}) {
                Body body;
                body.seed = b.seed;
                body.need = b.need;
                body.weight = b.weight;
                body.intake = b.intake;
                body.noise = b.noise;
                body.slips = slips;
                QTest::addRow("%s, %d slips", b.name, slips) << body << (slips ? 200.0 : 150.0);
            }
    }
    void measuredNeedOfSimulatedBodies() {
        QFETCH(Body, body);
        QFETCH(double, within);
        Project p;
        setUpPerson(p);
        const QDate first(2025, 11, 20); // over a year end
        const Simulated diary = simulate(body, first);
        p.changeDiary(p.diaryChanges(diary.cells));
        Results r(p);
        const diary::NeedEstimate& need = r.measuredNeed();
        QCOMPARE(need.to, diary.last);
        QCOMPARE(need.from, diary.last.addDays(-27));
        QCOMPARE(need.verdict, diary::NeedVerdict::Measured);
        QVERIFY(need.realNeed);
        const double error = *need.realNeed - body.need;
        qInfo("need %.0f kcal, true %.0f: off by %+.0f kcal", *need.realNeed, body.need, error);
        QVERIFY2(std::abs(error) < within, qPrintable(QString::number(error)));
        QVERIFY(*need.realNeed > 0);
        // Every slip is left out, and nothing else in so good a diary.
        QCOMPARE(int(r.trend().leftOut().size()), body.slips);
        for (const QDate& d : diary.slipped)
            QVERIFY(r.trend().isLeftOut(diary::dayNumber(d)));
        // Another span, even one with no weighing, measures the same need.
        const double measured = *need.realNeed;
        showSpan(p, first.addDays(-200), 30);
        QVERIFY(!r.trendStats());
        QCOMPARE(*r.measuredNeed().realNeed, measured);
        showSpan(p, first.addDays(10), 20);
        QVERIFY(r.trendStats());
        QCOMPARE(*r.trendStats()->need.realNeed, measured);
        // The line names the window, which is not the shown span's.
        QVERIFY(diary::trendText(*r.trendStats())
                    .contains(QStringLiteral(" in den 4 Wochen bis ") + fmt::date(diary.last)));
        // The line says how many of the span's weighings were left out.
        showSpan(p, first, body.days - 1);
        const QString line = diary::trendText(*r.trendStats());
        if (body.slips == 2)
            QVERIFY2(line.endsWith(QStringLiteral(" · 2 Werte nicht berücksichtigt")),
                     qPrintable(line));
        else
            QVERIFY2(!line.contains(QStringLiteral("nicht berücksichtigt")), qPrintable(line));
    }

    // Weighings that follow the plan of either model within their water
    // noise, from the diet's first morning on, with missed mornings and
    // slips: the trend stays within 0,3 kg of the plan smoothed the same way
    // and the line reads it as on the plan, while against the plan's own
    // weight it lags by about nine days' loss.
    void onPlanReadsOnPlan_data() {
        QTest::addColumn<PlanDiary>("diary");
        for (bool dynamic : {false, true})
            for (const auto& [seed, noise, slips] :
                 {std::tuple{3u, 0.3, 0}, std::tuple{17u, 0.5, 0}, std::tuple{29u, 0.4, 2}}) {
                PlanDiary d;
                d.dynamic = dynamic;
                d.seed = seed;
                d.noise = noise;
                d.slips = slips;
                QTest::addRow("%s, noise %.1f kg, %d slips",
                              dynamic ? "dynamic model" : "simple model", noise, slips)
                    << d;
            }
    }
    void onPlanReadsOnPlan() {
        QFETCH(PlanDiary, diary);
        Project p;
        const QDate begin(2026, 1, 12);
        change(p, [&](Values& v) {
            v.diet.begin = begin;
            v.diet.days = 90;
            v.diet.model = diary.dynamic ? project::Diet::kDynamicModel : project::Diet::kSimpleModel;
        });
        Results r(p);
        std::mt19937 random(diary.seed);
        std::normal_distribution<double> water(0, diary.noise);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<std::pair<int, diary::DiaryDay>> cells;
        for (int k = 0; k <= 80; ++k) {
            const QDate day = begin.addDays(k);
            const std::optional<double> planned = r.plannedWeight(day);
            QVERIFY(planned);
            const bool slip = diary.slips > 0 && (k == 33 || k == 51);
            if (k > 0 && !slip && unit(random) < diary.missed)
                continue;
            double kg = std::round((*planned + water(random)) * 100) / 100;
            if (slip)
                kg = k == 33 ? kg * 10 : kg / 10;
            cells.push_back({diary::DiaryGrid::index(day), {1000, kg}});
        }
        p.changeDiary(p.diaryChanges(cells));
        for (int end : {21, 35, 50, 65, 80}) {
            showSpan(p, begin.addDays(end - 30), 30);
            const std::optional<project::PlanAgainstTrend>& against = r.planAgainstTrend();
            QVERIFY(against);
            const double off = against->trend - against->smoothed;
            qInfo("day %d: trend %.2f, smoothed plan %.2f (%+.2f), plan %.2f (%+.2f)", end,
                  against->trend, against->smoothed, off, against->planned,
                  against->trend - against->planned);
            QVERIFY2(std::abs(off) <= 0.3, qPrintable(QString::number(off)));
            // The statistics line's trend is the one compared.
            QVERIFY(diary::trendText(*r.trendStats())
                        .startsWith(QStringLiteral("Trend: %1 Kg").arg(fmt::fixed(against->trend, 2))));
            // The plan falls about 0,15 kg a day at the start: a trend 0,9 of
            // the way behind each day lags it by about 0,9 / 0,1 days' loss.
            if (end >= 35)
                QVERIFY(against->trend - against->planned > 0.5);
        }
        showSpan(p, begin.addDays(50), 30);
        QCOMPARE(int(r.trend().leftOut().size()), diary.slips);
    }

    // The plan exists from its first morning, where it is the start weight
    // for either model; on the morning after n days of the diet it is w(n),
    // the weight after them.
    void planFromItsFirstMorning_data() {
        QTest::addColumn<bool>("dynamic");
        QTest::newRow("simple model") << false;
        QTest::newRow("dynamic model") << true;
    }
    void planFromItsFirstMorning() {
        QFETCH(bool, dynamic);
        Project p;
        const QDate begin(2026, 3, 2);
        change(p, [&](Values& v) {
            v.diet.begin = begin;
            v.diet.model = dynamic ? project::Diet::kDynamicModel : project::Diet::kSimpleModel;
            v.view.showPlan = true;
        });
        Results r(p);
        QVERIFY(!r.plannedWeight(begin.addDays(-1)));
        QCOMPARE(*r.plannedWeight(begin), 77.0);
        QCOMPARE(*r.plannedWeight(begin.addDays(1)), r.planRows()[0].weight);
        QCOMPARE(*r.plannedWeight(begin.addDays(30)), r.planRows()[29].weight);
        if (!dynamic) // 77 + (1000 - 1,2 x (0,048 x 77 + 3,653) x 239) / 7000
            QVERIFY(std::abs(*r.plannedWeight(begin.addDays(1)) - 76.84176) < 1e-5);

        // The start weight weighed on the first morning: exactly on the plan.
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(begin), {1000, 77}}}));
        showSpan(p, begin.addDays(-30), 30);
        QVERIFY(r.planAgainstTrend());
        QCOMPARE(r.planAgainstTrend()->planned, 77.0);
        QCOMPARE(r.planAgainstTrend()->smoothed, 77.0);
        QCOMPARE(r.planAgainstTrend()->trend, 77.0);

        // A span that ends the day before: no comparison, no plan on any of
        // its days.
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(begin.addDays(-3)), {0, 78}}}));
        showSpan(p, begin.addDays(-30), 29);
        QVERIFY(r.trendStats());
        QVERIFY(!r.planAgainstTrend());
        for (double planned : r.planOverSpan())
            QVERIFY(std::isnan(planned));
    }

    // Like with like, by hand: a plan 80, 79,8, 79,6 … from a first morning
    // three days after the diary's, weighed exactly: the plan smoothed from
    // that morning and the trend there differ only by what the trend
    // carried in.
    void smoothedPlanByHand() {
        auto planned = [](long long d) { return 80 - 0.2 * double(d); };
        // 80; 80 + 0,1 x (79,8 - 80) = 79,98; + 0,1 x (79,6 - 79,98) = 79,942;
        // + 0,1 x (79,4 - 79,942) = 79,8878.
        QVERIFY(std::abs(diary::smoothedPlan(0, 3, planned) - 79.8878) < 1e-12);
        QCOMPARE(diary::smoothedPlan(5, 5, planned), 79.0);
    }

    // The goal from the latest weighing, whatever span is shown; never a
    // date before it, never after 31.12.2150.
    void goalFromTheLatestWeighing_data() {
        QTest::addColumn<double>("kgPerDay");
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("daysToGoal"); // -1: not before the end of 2150
        // 200 days from 100 kg at -1/14 kg a day: the last weighing 85,7857,
        // the settled trend 9/14 above it, 86,428571; to 80 kg 6,428571 / (1/14)
        // = 90 days (89,99999, ceiled).
        QTest::newRow("losing") << -1 / 14.0 << 80.0 << 90;
        // From 86,5 kg at 1 g a day: the last weighing 86,301, the trend 0,009
        // (9 days' change) above it; 6,31 kg to 80 kg are 6310 days: late in
        // 2043, long before the end of 2150.
        QTest::newRow("slowly") << -0.001 << 80.0 << -2;
        // At 0,1 g a day about 64 800 days: after 2150.
        QTest::newRow("too slowly for the calendar") << -0.0001 << 80.0 << -1;
    }
    void goalFromTheLatestWeighing() {
        QFETCH(double, kgPerDay);
        QFETCH(double, goal);
        QFETCH(int, daysToGoal);
        diary::DiaryGrid grid;
        const QDate first(2026, 1, 1);
        const double start = kgPerDay < -0.01 ? 100.0 : 86.5;
        for (int d = 0; d < 200; ++d)
            grid.enter(first.addDays(d), 0, start + kgPerDay * d);
        const QDate last = first.addDays(199);
        const diary::TrendSeries trend = diary::TrendSeries::compute(grid);
        // A span of last February's, long before the latest weighing.
        const auto stats =
            diary::trendStats(grid, trend, diary::DiarySpan::ofChart(first.addDays(30), 28),
                              diary::NeedRange{0, 10000}, goal);
        QVERIFY(stats);
        QCOMPARE(stats->date, first.addDays(58));
        QCOMPARE(stats->goalFrom, last);
        if (daysToGoal == -1) {
            QCOMPARE(stats->goal, diary::GoalOutlook::OutOfReach);
            QVERIFY2(diary::trendText(*stats).contains(QStringLiteral(
                         "Ziel 80,00 Kg nicht vor Ende 2150 erreichbar (nach dem Trend am ") +
                         fmt::date(last) + QStringLiteral(")")),
                     qPrintable(diary::trendText(*stats)));
            return;
        }
        QCOMPARE(stats->goal, diary::GoalOutlook::Reaches);
        QVERIFY(stats->goalDate >= last);
        QVERIFY(stats->goalDate <= QDate(2150, 12, 31));
        if (daysToGoal >= 0)
            QCOMPARE(stats->goalDate, last.addDays(daysToGoal));
        else
            QCOMPARE(stats->goalDate.year(), 2043);
    }

    // The rule that leaves a weighing out, at its edges, by hand: level
    // daily weighings and one other among them.
    void leftOutByHand_data() {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("day"); // of 0..40, the other weighing's
        QTest::addColumn<double>("kg");
        QTest::addColumn<bool>("leftOut");
        // Seven neighbours each side, their mean day the weighing's own: 2,5
        // kg allowed at 80 kg (3 % would be 2,4).
        QTest::newRow("80 kg, 2,5 kg up: kept") << 80.0 << 20 << 82.5 << false;
        QTest::newRow("80 kg, 2,51 kg up: left out") << 80.0 << 20 << 82.51 << true;
        QTest::newRow("80 kg, 2,51 kg down: left out") << 80.0 << 20 << 77.49 << true;
        // At 100 kg 3 %, 3 kg.
        QTest::newRow("100 kg, 3 kg up: kept") << 100.0 << 20 << 103.0 << false;
        QTest::newRow("100 kg, 3,01 kg up: left out") << 100.0 << 20 << 103.01 << true;
        // The last weighing has its seven neighbours before it, 4 days back
        // on average: 2,5 + 4 x 0,25 = 3,5 kg.
        QTest::newRow("last day, 3,5 kg down: kept") << 80.0 << 40 << 76.5 << false;
        QTest::newRow("last day, 3,51 kg down: left out") << 80.0 << 40 << 76.49 << true;
        QTest::newRow("a comma one place right") << 80.0 << 20 << 800.0 << true;
        QTest::newRow("a comma one place left") << 80.0 << 20 << 8.0 << true;
    }
    void leftOutByHand() {
        QFETCH(double, level);
        QFETCH(int, day);
        QFETCH(double, kg);
        QFETCH(bool, leftOut);
        diary::DiaryGrid grid;
        const QDate first(2024, 4, 1);
        for (int d = 0; d <= 40; ++d)
            grid.enter(first.addDays(d), 2000, d == day ? kg : level);
        const diary::TrendSeries trend = diary::TrendSeries::compute(grid);
        const long long n = diary::dayNumber(first.addDays(day));
        QCOMPARE(trend.isLeftOut(n), leftOut);
        QCOMPARE(int(trend.leftOut().size()), leftOut ? 1 : 0);
        // Left out, the day is a gap the trend bridges: it stays level.
        if (leftOut && day < 40)
            QCOMPARE(trend.at(n), level);
        // Far apart, with too few neighbours, only a slip of the comma is
        // judged, against the median of all: 81 of 80, 81, 800.
        diary::DiaryGrid sparse;
        sparse.enter(first, 0, 80);
        sparse.enter(first.addDays(30), 0, 800);
        sparse.enter(first.addDays(60), 0, 81);
        const diary::TrendSeries few = diary::TrendSeries::compute(sparse);
        QCOMPARE(few.leftOut(), std::vector<long long>{diary::dayNumber(first.addDays(30))});
    }

    // A need no body can have is no figure: the line says why. Level at
    // 80 kg on 1000 kcal gives 1000, below the basal rate (0,048 x 80 +
    // 3,653) x 239 = 1790,8; losing 2 kg a week on 5000 kcal gives 7000,
    // above three times 1,2 x 1790,8, 6446,9.
    void needNoBodyHas_data() {
        QTest::addColumn<double>("kgPerDay");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<diary::NeedVerdict>("verdict");
        QTest::addColumn<QString>("text");
        QTest::newRow("below the basal rate")
            << 0.0 << 1000.0 << diary::NeedVerdict::BelowBasal
            << QStringLiteral("tatsächlicher Bedarf: Einträge widersprüchlich (±0,00 Kg pro Woche "
                              "bei 1000 kcal am Tag ergäben weniger als den Grundumsatz von 1791 "
                              "kcal)");
        QTest::newRow("above three times the formula")
            << -2 / 7.0 << 5000.0 << diary::NeedVerdict::AboveFormula
            << QStringLiteral("tatsächlicher Bedarf: Einträge widersprüchlich (−2,00 Kg pro Woche "
                              "bei 5000 kcal am Tag ergäben mehr als 6447 kcal, das Dreifache des "
                              "berechneten Bedarfs)");
    }
    void needNoBodyHas() {
        QFETCH(double, kgPerDay);
        QFETCH(double, kcal);
        QFETCH(diary::NeedVerdict, verdict);
        QFETCH(QString, text);
        diary::DiaryGrid grid;
        const QDate first(2024, 1, 1);
        // 120 days ending at 80 kg, so that the trend has settled there.
        for (int d = 0; d < 120; ++d)
            grid.enter(first.addDays(d), kcal, 80 - kgPerDay * (119 - d));
        const diary::TrendSeries trend = diary::TrendSeries::compute(grid);
        const calc::EnergyModel formula = calc::EnergyModel::of(calc::Person{});
        // The trend 9 days' change behind the last weighing: at 80 kg for
        // the level diary, 80 + 9 x 2/7 for the falling one; the bounds are
        // taken there.
        const diary::NeedEstimate need =
            diary::measureNeed(grid, trend, diary::NeedRange{0, 10000}, formula);
        QCOMPARE(need.verdict, verdict);
        QVERIFY(!need.realNeed);
        if (verdict == diary::NeedVerdict::BelowBasal) {
            QCOMPARE(diary::needText(need, need.to), text);
            return;
        }
        // 3 x 1,2 x (0,048 x 82,571 + 3,653) x 239 at the trend's weight.
        const double bound = 3 * 1.2 * (0.048 * (80 + 9 * 2 / 7.0) + 3.653) * 239;
        QVERIFY(std::abs(need.bound - bound) < 0.01);
        QCOMPARE(diary::needText(need, need.to),
                 QString(text).replace(QStringLiteral("6447"), fmt::fixed(bound, 0)));
    }

    // The need says how many days it has of the 14 it needs, from the
    // diary's last four weeks, whatever span is shown.
    void tooFewDaysSaysHowMany() {
        diary::DiaryGrid grid;
        const QDate last(2026, 2, 20);
        for (int d = 0; d < 28; ++d)
            grid.enter(last.addDays(-d), d < 9 ? 2000 : 0, 80); // 9 with calories
        grid.enter(last.addDays(-28), 2000, 80);                 // before the window
        const diary::TrendSeries trend = diary::TrendSeries::compute(grid);
        const diary::NeedEstimate need = diary::measureNeed(grid, trend, {0, 10000});
        QCOMPARE(need.bothDays, 9);
        QCOMPARE(need.to, last);
        QCOMPARE(diary::needText(need, last),
                 QStringLiteral("tatsächlicher Bedarf: zu wenige Einträge: 9 von 14 Tagen mit "
                                "Gewicht und Kalorien"));
    }
};

QTEST_APPLESS_MAIN(TestDiaryTruth)
#include "tst_diarytruth.moc"
