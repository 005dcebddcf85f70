// The results computed from the project, each part once per change of its
// inputs and never for a change it does not depend on; every field of the
// values walked to see which parts it reaches; and the rules that decide the
// fields' values, checked with figures worked out by hand.
#include "project/Results.h"
#include "project/Rules.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

using namespace welmora;
using project::Project;
using project::Results;
using project::Values;
using Part = Results::Part;

namespace {

using Edit = std::function<void(Project&)>;

void change(Project& p, const std::function<void(Values&)>& edit) {
    Values v = p.values();
    edit(v);
    p.setValues(v);
}

Edit values(const std::function<void(Values&)>& edit) {
    return [edit](Project& p) { change(p, edit); };
}

// Everything the tabs and the diary chart read.
void readAll(const Results& r) {
    r.category();
    r.hints();
    r.planRows();
    r.trendStats();
    r.spanSeries();
    r.planOverSpan();
    r.intakeOverSpan();
    r.measuredNeed();
    r.planAgainstTrend();
    r.fatOverSpan();
}

QList<int> counts(const Results& r) {
    QList<int> out;
    for (int i = 0; i < Results::kParts; ++i)
        out << r.computations(Part(i));
    return out;
}

const char* partName(Part part) {
    switch (part) {
    case Part::Category: return "Category";
    case Part::Projection: return "Projection";
    case Part::Hints: return "Hints";
    case Part::Trend: return "Trend";
    case Part::TrendStats: return "TrendStats";
    case Part::SpanSeries: return "SpanSeries";
    case Part::PlanOverSpan: return "PlanOverSpan";
    case Part::IntakeOverSpan: return "IntakeOverSpan";
    case Part::MeasuredNeed: return "MeasuredNeed";
    case Part::PlanAgainstTrend: return "PlanAgainstTrend";
    case Part::FatOverSpan: return "FatOverSpan";
    }
    return "?";
}

QStringList names(std::initializer_list<Part> parts) {
    QStringList out;
    for (Part p : parts)
        out << QString::fromLatin1(partName(p));
    return out;
}

// The number of members of an aggregate: the most initializers it takes,
// each of which converts to anything.
struct AnyField {
    template <typename T> operator T() const;
};
template <typename T, typename... Fields> constexpr std::size_t fieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

// A field added to the values stops the build here: give it its row in
// fieldRows() below, with the parts it reaches, and count it here.
static_assert(fieldCount<Values>() == 4);
static_assert(fieldCount<project::Person>() == 6);
static_assert(fieldCount<project::Diet>() == 9);
static_assert(fieldCount<project::View>() == 9);
static_assert(fieldCount<project::Derived>() == 6);

// One field of the values, or the diary: an edit that changes it alone, the
// part of the project it belongs to, and the parts of the results that take
// it as an input. `base` sets up what the row needs first.
struct FieldRow {
    const char* group;
    const char* field;
    project::Parts part;
    Edit edit;
    QStringList computed;
    Edit base = {};
};

// The start of every row: a span of the last 30 days, a diet that began ten
// days ago, and three weeks of weights and calories in the diary, so that the
// statistics, the plan over the span and the series all have something.
void setUp(Project& p) {
    const QDate today = QDate::currentDate();
    change(p, [today](Values& v) {
        v.view.spanStart = today.addDays(-30);
        v.diet.begin = today.addDays(-10);
    });
    std::vector<std::pair<int, diary::DiaryDay>> days;
    for (int i = 2; i <= 22; ++i)
        days.push_back({diary::DiaryGrid::index(today.addDays(-i)), {1800, 81 + i * 0.05}});
    p.changeDiary(p.diaryChanges(days));
}

std::vector<FieldRow> fieldRows() {
    using project::DerivedPart;
    using project::DiaryPart;
    using project::DietPart;
    using project::PersonPart;
    using project::ViewPart;
    const QDate today = QDate::currentDate();
    // What the energy model takes (the sex, the age's group, the level and
    // sport, the need's correction) moves the projection, the hints on it,
    // the weight after the diet the statistics aim at, the plan over the
    // span, the intake's line over the span and the plan the trend is
    // compared with.
    const QStringList model =
        names({Part::Projection, Part::Hints, Part::TrendStats, Part::PlanOverSpan,
               Part::IntakeOverSpan, Part::PlanAgainstTrend});
    // The person's own values move the formula too, whose basal rate and
    // need bound the measured need.
    const QStringList person =
        names({Part::Projection, Part::Hints, Part::TrendStats, Part::PlanOverSpan,
               Part::IntakeOverSpan, Part::MeasuredNeed, Part::PlanAgainstTrend});
    // The diet's length and mode move the projection and its weight after
    // the diet, not the fixed intake's line over the span.
    const QStringList diet = names({Part::Projection, Part::Hints, Part::TrendStats,
                                    Part::PlanOverSpan, Part::PlanAgainstTrend});
    // Under the dynamic model a dated diet's plan has a fat mass, which the
    // fat over the span takes.
    const QStringList dynamicDiet =
        names({Part::Projection, Part::Hints, Part::TrendStats, Part::PlanOverSpan,
               Part::PlanAgainstTrend, Part::FatOverSpan});
    const Edit dynamic = values([](Values& v) { v.diet.model = project::Diet::kDynamicModel; });
    return {
        // The BMI takes its height and weight through the rules, never
        // directly; the hints compare with the healthy weight of the height.
        {"person", "height", PersonPart, values([](Values& v) { v.person.height = 1.70; }),
         names({Part::Hints})},
        {"person", "height", PersonPart, values([](Values& v) { v.person.height = 1.70; }),
         dynamicDiet, dynamic},
        {"person", "weight", PersonPart, values([](Values& v) { v.person.weight = 85; }), {}},
        {"person", "male", PersonPart, values([](Values& v) { v.person.male = false; }), person},
        {"person", "sport", PersonPart, values([](Values& v) { v.person.sport = true; }), person},
        {"person", "activityLevel", PersonPart,
         values([](Values& v) { v.person.activityLevel = 2; }), person},
        {"person", "age", PersonPart, values([](Values& v) { v.person.age = 25; }), person},

        {"diet", "intake", DietPart, values([](Values& v) { v.diet.intake = 1500; }), model},
        {"diet", "days", DietPart, values([](Values& v) { v.diet.days = 60; }), diet},
        {"diet", "fixedIntake", DietPart, values([](Values& v) { v.diet.fixedIntake = false; }),
         diet},
        // At a fixed intake the deficit moves no weight: the statistics' goal
        // stays.
        {"diet", "deficit", DietPart, values([](Values& v) { v.diet.deficit = 30; }),
         names({Part::Projection, Part::Hints, Part::PlanOverSpan, Part::PlanAgainstTrend})},
        {"diet", "model", DietPart,
         values([](Values& v) { v.diet.model = project::Diet::kDynamicModel; }), dynamicDiet},
        {"diet", "begin", DietPart,
         values([today](Values& v) { v.diet.begin = today.addDays(-5); }),
         names({Part::PlanOverSpan, Part::PlanAgainstTrend})},
        // Without a date there is no plan over the span to compute.
        {"diet", "begin", DietPart, values([](Values& v) { v.diet.begin = QDate(); }),
         names({Part::PlanOverSpan, Part::PlanAgainstTrend})},
        {"diet", "needFactor", DietPart, values([](Values& v) { v.diet.needFactor = 1.1; }),
         model},
        // A measured body fat starts the dynamic model; the simple model has
        // no fat, and an unmeasured value is no input.
        {"diet", "fatMeasured", DietPart, values([](Values& v) { v.diet.fatMeasured = true; }),
         {}},
        {"diet", "fatMeasured", DietPart, values([](Values& v) { v.diet.fatMeasured = true; }),
         dynamicDiet, dynamic},
        {"diet", "fatPercent", DietPart, values([](Values& v) { v.diet.fatPercent = 32; }), {},
         dynamic},
        {"diet", "fatPercent", DietPart, values([](Values& v) { v.diet.fatPercent = 32; }), {},
         values([](Values& v) { v.diet.fatMeasured = true; })},
        {"diet", "fatPercent", DietPart, values([](Values& v) { v.diet.fatPercent = 32; }),
         dynamicDiet, values([](Values& v) {
             v.diet.model = project::Diet::kDynamicModel;
             v.diet.fatMeasured = true;
         })},

        {"view", "spanStart", ViewPart,
         values([today](Values& v) { v.view.spanStart = today.addDays(-29); }),
         names({Part::TrendStats, Part::SpanSeries, Part::PlanOverSpan,
                Part::PlanAgainstTrend, Part::FatOverSpan})},
        // The measured need is the diary's: no span moves it.
        {"view", "shownDays", ViewPart, values([](Values& v) { v.view.shownDays = 45; }),
         names({Part::TrendStats, Part::SpanSeries, Part::PlanOverSpan, Part::IntakeOverSpan,
                Part::PlanAgainstTrend, Part::FatOverSpan})},
        {"view", "showCalories", ViewPart, values([](Values& v) { v.view.showCalories = true; }),
         names({Part::SpanSeries})},
        // Switches of what the chart draws, and the entry fields: the tab
        // chooses what it shows, nothing is computed.
        {"view", "trend", ViewPart, values([](Values& v) { v.view.trend = true; }), {}},
        {"view", "entryWeight", ViewPart, values([](Values& v) { v.view.entryWeight = 70; }), {}},
        {"view", "entryCalories", ViewPart,
         values([](Values& v) { v.view.entryCalories = 1800; }), {}},
        {"view", "showPlan", ViewPart, values([](Values& v) { v.view.showPlan = true; }), {}},
        {"view", "entryFat", ViewPart, values([](Values& v) { v.view.entryFat = 24.5; }), {}},
        {"view", "showFat", ViewPart, values([](Values& v) { v.view.showFat = true; }), {}},

        {"derived", "bmi", DerivedPart, values([](Values& v) { v.derived.bmi = 25; }),
         names({Part::Category})},
        {"derived", "energyWeight", DerivedPart,
         values([](Values& v) { v.derived.energyWeight = 85; }), model},
        {"derived", "basal", DerivedPart, values([](Values& v) { v.derived.basal = 1800; }),
         names({Part::Hints})},
        {"derived", "needLow", DerivedPart, values([](Values& v) { v.derived.needLow = 1900; }),
         names({Part::TrendStats, Part::MeasuredNeed})},
        {"derived", "needHigh", DerivedPart,
         values([](Values& v) { v.derived.needHigh = 2500; }),
         names({Part::TrendStats, Part::MeasuredNeed})},
        // The healthy range is read from it when asked for: no part to compute.
        {"derived", "rangeHeight", DerivedPart,
         values([](Values& v) { v.derived.rangeHeight = 1.70; }), {}},

        {"diary", "a day", DiaryPart,
         [today](Project& p) {
             p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(today.addDays(-1)), {0, 80}}}));
         },
         names({Part::Trend, Part::TrendStats, Part::SpanSeries, Part::MeasuredNeed,
                Part::PlanAgainstTrend, Part::FatOverSpan})},
        // A day's body fat alone is a change of the diary: what reads the
        // diary is computed again.
        {"diary", "a day", DiaryPart,
         [today](Project& p) {
             const int cell = diary::DiaryGrid::index(today.addDays(-3));
             p.changeDiary(p.diaryEntryChanges({{cell, p.diary().at(cell), 24.5}}));
         },
         names({Part::Trend, Part::TrendStats, Part::SpanSeries, Part::MeasuredNeed,
                Part::PlanAgainstTrend, Part::FatOverSpan})},
    };
}

bool sameNumbers(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// What a part shows, for comparing one computed long ago with one computed
// just now.
QString statsShown(const std::optional<diary::TrendStats>& s) {
    return s ? diary::trendText(*s) + QString::number(s->trend, 'g', 17) : QStringLiteral("-");
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestResults : public QObject {
    Q_OBJECT
private slots:
    // How often each part is computed again after one change, everything read
    // (twice, as a repaint would).
    void onlyWhatDependsOnAChange_data() {
        QTest::addColumn<Edit>("edit");
        // category, projection, hints, trend, statistics, span series, plan
        // over the span (none: the diet has no date), intake over the span,
        // measured need, plan against the trend (none: no date), fat over
        // the span (the diary's; no plan's without a date)
        QTest::addColumn<QList<int>>("computed");
        QTest::newRow("a diary weight") << Edit([](Project& p) {
            p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(QDate::currentDate()), {0, 80}}}));
        }) << QList<int>{0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1};
        QTest::newRow("the age") << Edit([](Project& p) {
            change(p, [](Values& v) { project::rules::age(v, 25); });
        }) << QList<int>{0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0}; // the need range moves the need's comparison
        // Another age in the same group: the same need, the same weight after
        // the diet, so the statistics stand.
        QTest::newRow("the age, same group") << Edit([](Project& p) {
            change(p, [](Values& v) { project::rules::age(v, 50); });
        }) << QList<int>{0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0};
        QTest::newRow("the height") << Edit([](Project& p) {
            change(p, [](Values& v) { project::rules::height(v, 1.70); });
        }) << QList<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("the diary's entry weight") << Edit([](Project& p) {
            change(p, [](Values& v) { v.view.entryWeight = 70; });
        }) << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("the shown days") << Edit([](Project& p) {
            change(p, [](Values& v) { v.view.shownDays = 60; });
        }) << QList<int>{0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 1};
        QTest::newRow("the intake") << Edit([](Project& p) {
            change(p, [](Values& v) { v.diet.intake = 1500; });
        }) << QList<int>{0, 1, 1, 0, 1, 0, 0, 1, 0, 0, 0};
        QTest::newRow("a typed need range") << Edit([](Project& p) {
            change(p, [](Values& v) { v.derived.needLow = 1900; });
        }) << QList<int>{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
    }
    void onlyWhatDependsOnAChange() {
        QFETCH(Edit, edit);
        QFETCH(QList<int>, computed);
        Project p;
        change(p, [](Values& v) { v.view.spanStart = QDate::currentDate().addDays(-30); });
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(QDate::currentDate().addDays(-2)),
                                       {1800, 81}}}));
        Results r(p);
        readAll(r);
        const QList<int> before = counts(r);
        edit(p);
        readAll(r);
        readAll(r);
        QList<int> now = counts(r);
        for (int i = 0; i < Results::kParts; ++i)
            now[i] -= before[i];
        QCOMPARE(now, computed);
    }

    // Each field of the values changed alone: the parts that take it as an
    // input are computed once more, no other part is, and every part then
    // shows what a fresh computation from the changed project shows.
    void everyField_data() {
        QTest::addColumn<Edit>("base");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<project::Parts>("part");
        QTest::addColumn<QStringList>("computed");
        QSet<QString> seen;
        for (const FieldRow& row : fieldRows()) {
            QString name = QStringLiteral("%1.%2").arg(QLatin1String(row.group),
                                                       QLatin1String(row.field));
            for (int i = 2; seen.contains(name); ++i)
                name = QStringLiteral("%1.%2 (%3)")
                           .arg(QLatin1String(row.group), QLatin1String(row.field))
                           .arg(i);
            seen.insert(name);
            QTest::newRow(qPrintable(name))
                << (row.base ? row.base : Edit([](Project&) {})) << row.edit << row.part
                << row.computed;
        }
    }
    void everyField() {
        QFETCH(Edit, base);
        QFETCH(Edit, edit);
        QFETCH(project::Parts, part);
        QFETCH(QStringList, computed);
        Project p;
        setUp(p);
        base(p);
        Results r(p);
        readAll(r);
        const QList<int> before = counts(r);
        project::Parts changed = 0;
        connect(&p, &Project::changed, this,
                [&changed](project::Parts parts) { changed |= parts; });
        edit(p);
        // The edit changes its field and nothing else of the project.
        QCOMPARE(changed, part);
        readAll(r);
        readAll(r);
        const QList<int> now = counts(r);
        QStringList got;
        for (int i = 0; i < Results::kParts; ++i) {
            QVERIFY2(now[i] - before[i] <= 1, partName(Part(i)));
            if (now[i] > before[i])
                got << QString::fromLatin1(partName(Part(i)));
        }
        QCOMPARE(got, computed);

        // Nothing stale: the kept parts are what the project gives now.
        const Results fresh(p);
        QCOMPARE(r.category(), fresh.category());
        QVERIFY(sameNumbers(r.projection(), fresh.projection()));
        QCOMPARE(r.planRows().size(), fresh.planRows().size());
        for (std::size_t i = 0; i < r.planRows().size(); ++i) {
            QCOMPARE(r.planRows()[i].weight, fresh.planRows()[i].weight);
            QCOMPARE(r.planRows()[i].intake, fresh.planRows()[i].intake);
        }
        QCOMPARE(r.hints(), fresh.hints());
        QCOMPARE(r.trend().empty(), fresh.trend().empty());
        if (!r.trend().empty()) {
            QCOMPARE(r.trend().firstDay(), fresh.trend().firstDay());
            QCOMPARE(r.trend().lastDay(), fresh.trend().lastDay());
            QCOMPARE(r.trend().at(r.trend().lastDay()), fresh.trend().at(fresh.trend().lastDay()));
        }
        QCOMPARE(statsShown(r.trendStats()), statsShown(fresh.trendStats()));
        QVERIFY(r.spanSeries() == fresh.spanSeries());
        QVERIFY(sameNumbers(r.planOverSpan(), fresh.planOverSpan()));
        QCOMPARE(r.intakeOverSpan().start, fresh.intakeOverSpan().start);
        QCOMPARE(r.intakeOverSpan().end, fresh.intakeOverSpan().end);
        QCOMPARE(diary::needText(r.measuredNeed()), diary::needText(fresh.measuredNeed()));
        QVERIFY(sameNumbers(r.fatOverSpan().measured, fresh.fatOverSpan().measured));
        QVERIFY(sameNumbers(r.fatOverSpan().planned, fresh.fatOverSpan().planned));
        QCOMPARE(r.planAgainstTrend().has_value(), fresh.planAgainstTrend().has_value());
        if (r.planAgainstTrend()) {
            QCOMPARE(r.planAgainstTrend()->smoothed, fresh.planAgainstTrend()->smoothed);
            QCOMPARE(r.planAgainstTrend()->planned, fresh.planAgainstTrend()->planned);
        }
    }

    // The table above has a row for each field of each part of the values,
    // and one for the diary.
    void everyFieldHasARow() {
        std::map<QString, std::set<QString>> fields;
        for (const FieldRow& row : fieldRows())
            fields[QLatin1String(row.group)].insert(QLatin1String(row.field));
        QCOMPARE(fields.size(), fieldCount<Values>() + 1);
        QCOMPARE(fields[QStringLiteral("person")].size(), fieldCount<project::Person>());
        QCOMPARE(fields[QStringLiteral("diet")].size(), fieldCount<project::Diet>());
        QCOMPARE(fields[QStringLiteral("view")].size(), fieldCount<project::View>());
        QCOMPARE(fields[QStringLiteral("derived")].size(), fieldCount<project::Derived>());
        QCOMPARE(fields[QStringLiteral("diary")].size(), std::size_t(1));
    }

    // The diary chart's parts as the chart draws them: the span's values of
    // the shown kind, the planned weight of each day of the span, and where
    // the energy tab's intake takes its weight over the span's days.
    void diaryChartParts() {
        Project p;
        const QDate start(2026, 3, 1);
        change(p, [start](Values& v) {
            v.view.spanStart = start;
            v.view.shownDays = 9; // ten days: offsets 0..9
            v.diet.begin = start.addDays(3);
            v.diet.days = 4; // five rows, days 0..4 of the diet
        });
        p.changeDiary(p.diaryChanges({{diary::DiaryGrid::index(start.addDays(2)), {1500, 80}},
                                      {diary::DiaryGrid::index(start.addDays(7)), {0, 79.5}}}));
        const Results r(p);
        const diary::SpanSeries& weights = r.spanSeries();
        QCOMPARE(weights.at(2), 80.0);
        QCOMPARE(weights.at(7), 79.5);
        QCOMPARE(weights.at(3), 0.0);
        const diary::SpanSeries* where = &weights;
        change(p, [](Values& v) { v.view.showCalories = true; });
        QCOMPARE(&r.spanSeries(), where); // the chart may keep pointing at it
        QCOMPARE(r.spanSeries().at(2), 1500.0);
        QCOMPARE(r.spanSeries().at(7), 0.0);

        // No plan before the diet's first morning; on it the start weight,
        // after k days the weight at the end of day k - 1 (the row of day
        // k - 1), then the weight after the diet.
        const std::vector<double>& plan = r.planOverSpan();
        QCOMPARE(plan.size(), std::size_t(10));
        const std::vector<calc::DietPlanRow>& rows = r.planRows();
        QCOMPARE(rows.size(), std::size_t(5));
        for (int d = 0; d < 3; ++d)
            QVERIFY(std::isnan(plan[std::size_t(d)]));
        QCOMPARE(plan[3], 77.0);
        QCOMPARE(*r.plannedWeight(start.addDays(3)), 77.0);
        QVERIFY(!r.plannedWeight(start.addDays(2)));
        // 77 + (1000 - 1.2 x (0.048 x 77 + 3.653) x 239) / 7000 on the second morning.
        QVERIFY(std::abs(plan[4] - (77 + (1000 - 1.2 * (0.048 * 77 + 3.653) * 239) / 7000)) <
                1e-12);
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(plan[std::size_t(3 + k)], rows[std::size_t(k - 1)].weight);
        QCOMPARE(plan[9], rows.back().weight);

        // The fixed intake's line: 1000 kcal a day from 77 kg over the ten
        // days, whichever mode the diet is in.
        change(p, [](Values& v) { v.diet.fixedIntake = false; });
        double w = 77;
        for (int i = 0; i < 10; ++i)
            w += (1000 - 1.2 * (0.048 * w + 3.653) * 239) / 7000;
        QCOMPARE(r.intakeOverSpan().start, 77.0);
        QVERIFY(std::abs(r.intakeOverSpan().end - w) < 1e-9);
        QVERIFY(r.intakeOverSpan().end < 77);

        // Without a date there is no plan.
        change(p, [](Values& v) { v.diet.begin = QDate(); });
        QVERIFY(r.planOverSpan().empty());
    }

    // The fat over the span: weight x percent / 100 on each day that has
    // both; the plan's fat by the weights' morning rule, the start fat (77 kg
    // x 30 % measured = 23,1 kg) on the diet's first morning, after k days
    // the fat at the end of day k - 1, then the fat after the diet; none under
    // the simple model or without a date.
    void fatOverTheSpan() {
        Project p;
        const QDate start(2026, 3, 1);
        change(p, [start](Values& v) {
            v.view.spanStart = start;
            v.view.shownDays = 9; // ten days: offsets 0..9
            v.diet.begin = start.addDays(3);
            v.diet.days = 4; // five rows, days 0..4 of the diet
            v.diet.model = project::Diet::kDynamicModel;
            v.diet.fatMeasured = true;
            v.diet.fatPercent = 30;
        });
        const auto cell = [start](int d) { return diary::DiaryGrid::index(start.addDays(d)); };
        // Day 4 has calories and a fat but no weight: no fat mass.
        p.changeDiary(p.diaryEntryChanges({{cell(2), {1500, 80}, 25},
                                           {cell(4), {1500, 0}, 26},
                                           {cell(6), {0, 79}, 0},
                                           {cell(7), {0, 79.5}, 24}}));
        const Results r(p);
        const project::FatOverSpan& fat = r.fatOverSpan();
        QCOMPARE(fat.measured.size(), std::size_t(10));
        QCOMPARE(fat.measured[2], 20.0);
        QVERIFY(std::abs(fat.measured[7] - 19.08) < 1e-12);
        for (int d : {0, 1, 3, 4, 5, 6, 8, 9})
            QVERIFY2(std::isnan(fat.measured[std::size_t(d)]), qPrintable(QString::number(d)));

        QCOMPARE(fat.planned.size(), std::size_t(10));
        for (int d = 0; d < 3; ++d)
            QVERIFY(std::isnan(fat.planned[std::size_t(d)]));
        QVERIFY(std::abs(fat.planned[3] - 23.1) < 1e-12);
        const std::vector<calc::DietPlanRow>& rows = r.planRows();
        QCOMPARE(rows.size(), std::size_t(5));
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(fat.planned[std::size_t(3 + k)], rows[std::size_t(k - 1)].fat);
        QCOMPARE(fat.planned[9], rows.back().fat);
        // A deficit loses fat from the first day on.
        QVERIFY(fat.planned[4] < fat.planned[3]);
        QVERIFY(fat.planned[8] < fat.planned[4]);

        // A shown-only switch computes nothing.
        const int computed = r.computations(Part::FatOverSpan);
        change(p, [](Values& v) { v.view.showFat = true; });
        r.fatOverSpan();
        QCOMPARE(r.computations(Part::FatOverSpan), computed);

        change(p, [](Values& v) { v.diet.model = 0; });
        QVERIFY(r.fatOverSpan().planned.empty());
        QCOMPARE(r.fatOverSpan().measured[2], 20.0);
        change(p, [](Values& v) {
            v.diet.model = project::Diet::kDynamicModel;
            v.diet.begin = QDate();
        });
        QVERIFY(r.fatOverSpan().planned.empty());
        QCOMPARE(r.fatOverSpan().measured.size(), std::size_t(10));
    }

    // The start values as the tabs show them, worked out by hand.
    void startValues() {
        Project p;
        Results r(p);
        QCOMPARE(p.derived().bmi, 22.99); // 77 / 1.83²
        QCOMPARE(r.category(), QStringLiteral("Sie haben Normalgewicht (BMI 18,5-25)"));
        QCOMPARE(r.healthyLow(), 18.5 * 1.83 * 1.83);
        QCOMPARE(p.derived().basal, 1756.0); // (0.048 * 77 + 3.653) * 239
        QCOMPARE(p.derived().needLow, 2107.0);
        QCOMPARE(p.derived().needHigh, 2107.0);
        // 31 days at 1000 kcal; the first day: 77 + (1000 - 1.2 * 1756.3...) / 7000.
        QCOMPARE(int(r.planRows().size()), 31);
        const double need = 1.2 * (0.048 * 77 + 3.653) * 239;
        QVERIFY(qAbs(r.planRows().front().weight - (77 + (1000 - need) / 7000)) < 1e-12);
    }

    // The fields' chains of updates, on the values alone.
    void rules() {
        Values v = Project().values();
        project::rules::weight(v, 80);
        QCOMPARE(v.derived.energyWeight, 80.0);
        QCOMPARE(v.derived.bmi, 23.89);
        QCOMPARE(v.derived.basal, 1756.0); // not yet: at the next tab change
        project::rules::tabChange(v);
        QCOMPARE(v.derived.basal, 1791.0); // (0.048 * 80 + 3.653) * 239 = 1790.8
        QCOMPARE(v.derived.needLow, 2149.0);

        project::rules::bmi(v, 500);
        QCOMPARE(v.person.weight, 1000.0); // clamped by its field
        QCOMPARE(v.derived.bmi, 500.0);    // the BMI keeps what was typed

        project::rules::height(v, 0); // retyped: no BMI, the range stays
        QCOMPARE(v.derived.bmi, 500.0);
        QCOMPARE(v.derived.rangeHeight, 1.83);

        Values w = Project().values();
        project::rules::sex(w, false);
        project::rules::age(w, 25);
        project::rules::energyWeight(w, 60);
        QCOMPARE(w.derived.basal, 1376.0); // (0.062 * 60 + 2.036) * 239
        QCOMPARE(w.person.weight, 60.0);
        project::rules::basal(w, 2000);
        QCOMPARE(w.derived.needLow, 2400.0);
        project::rules::activityLevel(w, 2);
        project::rules::sport(w, true);
        QCOMPARE(w.derived.needLow, 3800.0);  // 2000 * 1.9
        QCOMPARE(w.derived.needHigh, 4000.0); // 2000 * 2.0
    }
};

QTEST_APPLESS_MAIN(TestResults)
#include "tst_results.moc"
