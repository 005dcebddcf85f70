#pragma once

// What the program shows computed from the project's values: the BMI's
// category and healthy range, the projection of the diet with its plan rows
// and hints, the diary's trend and its statistics, and what the diary chart
// draws over its span. Each part is computed when it is asked for after one
// of its inputs changed, and only then: a change of the diary computes no
// projection, a change of the age no BMI category. Tabs, the plan list, the
// printout, the chart export and the charts' read-outs all read the same
// results.
//
// Each part keeps the inputs it was computed from as one struct, built from
// the project by one function (projectionInputs() and so on) and compared
// whole; the part is computed from that struct alone. A value the
// computation reads is therefore in its key, and a field added to the values
// reaches no part until its inputs function puts it into the struct.
#include "calc/Energy.h"
#include "calc/Projection.h"
#include "diary/SpanSeries.h"
#include "diary/Trend.h"
#include "project/Project.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace welmora::project {

// The diary as an input: the grid and its revision, which stands for its
// contents (equal revisions of one project, equal diary).
struct DiaryInput {
    const diary::DiaryGrid* grid = nullptr;
    quint64 revision = 0;
    bool operator==(const DiaryInput&) const = default;
};

struct CategoryInputs {
    double bmi = 0;
    bool operator==(const CategoryInputs&) const = default;
};

// The person, the diet with the energy tab's weight as its start, the need's
// correction and the model. The simple model takes no height and no measured
// fat: they are 0 there, so that changing them computes no projection.
struct ProjectionInputs {
    calc::Person person;
    calc::Diet diet;
    double needFactor = 1;
    bool dynamic = false;
    double height = 0;
    bool operator==(const ProjectionInputs&) const = default;
};

// The hints look at the projection, the basal rate as shown and the healthy
// weight of the height.
struct HintsInputs {
    ProjectionInputs projection;
    double basal = 0;
    double height = 0;
    bool operator==(const HintsInputs&) const = default;
};

struct TrendInputs {
    DiaryInput diary;
    bool operator==(const TrendInputs&) const = default;
};

// The measured need: the diary, the need range it is compared with and the
// formula's energy model (without the diary's correction) whose basal rate
// and need bound it. No span: the need is the diary's, whatever is shown.
struct MeasuredNeedInputs {
    DiaryInput diary;
    double needLow = 0;
    double needHigh = 0;
    calc::EnergyModel formula;
    bool operator==(const MeasuredNeedInputs&) const = default;
};

// The statistics compare with the weight after the diet as a number: a change
// of the projection that leaves it computes none.
struct TrendStatsInputs {
    DiaryInput diary;
    long long spanFirst = 0;
    long long spanLast = -1;
    double needLow = 0;
    double needHigh = 0;
    double goal = 0;
    calc::EnergyModel formula;
    bool operator==(const TrendStatsInputs&) const = default;
};

// The trend of the span's last weighing against the plan of a diet with a
// date, smoothed the same way. Without a date there is none, and nothing else
// is an input.
struct PlanAgainstTrendInputs {
    DiaryInput diary;
    QDate begin;
    long long spanFirst = 0;
    long long spanLast = -1;
    ProjectionInputs projection;
    bool operator==(const PlanAgainstTrendInputs&) const = default;
};

// The trend on a morning against the plan: `planned` is the plan's weight of
// that morning, `smoothed` the plan smoothed as the trend is
// (diary::smoothedPlan) from the later of the diet's first day and the
// trend's. The trend is compared with `smoothed`.
struct PlanAgainstTrend {
    QDate date;
    double trend = 0;
    double planned = 0;
    double smoothed = 0;
    QDate smoothedFrom;
};

// The values of the diary chart's span of the kind it shows.
struct SpanSeriesInputs {
    DiaryInput diary;
    long long spanFirst = 0;
    long long spanLast = -1;
    diary::DayValue kind = diary::DayValue::Weight;
    bool operator==(const SpanSeriesInputs&) const = default;
};

// The plan of a diet with a date over the chart's span. Without a date there
// is no plan, and nothing else is an input.
struct PlanOverSpanInputs {
    QDate begin;
    long long spanFirst = 0;
    long long spanLast = -1;
    ProjectionInputs projection;
    bool operator==(const PlanOverSpanInputs&) const = default;
};

// The measured fat mass of the span's days and the plan's fat mass of their
// mornings. The plan's is there only for a diet with a date under the dynamic
// model (the simple model has no fat); otherwise begin and projection stay
// empty, so that changing them computes nothing.
struct FatOverSpanInputs {
    DiaryInput diary;
    const BodyFat* fat = nullptr; // the diary's, whose revision is the diary's
    long long spanFirst = 0;
    long long spanLast = -1;
    QDate begin;
    ProjectionInputs projection;
    bool operator==(const FatOverSpanInputs&) const = default;
};

// One value per day offset of the span, NaN where there is none: the fat mass
// (kg) of each day with a weight and a body fat (weight x percent / 100), and
// the plan's fat on the morning of each day (the start fat on the diet's
// first day, after n days the fat after day n, after the diet its last);
// `planned` is empty without such a plan.
struct FatOverSpan {
    std::vector<double> measured;
    std::vector<double> planned;
};

// Where the energy tab's intake takes its weight over as many days as the
// chart's span has: the value axis of the diary chart always covers it.
struct IntakeOverSpanInputs {
    calc::Person person;
    double needFactor = 1;
    double intake = 0;
    double startWeight = 0;
    long long days = 0;
    bool operator==(const IntakeOverSpanInputs&) const = default;
};

struct IntakeOverSpan {
    double start = 0;
    double end = 0;
};

class Results {
public:
    enum class Part {
        Category,
        Projection,
        Hints,
        Trend,
        TrendStats,
        SpanSeries,
        PlanOverSpan,
        IntakeOverSpan,
        MeasuredNeed,
        PlanAgainstTrend,
        FatOverSpan
    };
    static constexpr int kParts = 11;

    explicit Results(const Project& project) : project_(project) {}

    // The person and the diet as the energy model and the projection take them
    // (the person with the body fat measured, when it was).
    calc::Person person() const;
    // The start fat the dynamic model estimates for the energy tab's weight,
    // in percent of it (what FettEd shows while no fat is measured).
    double estimatedFatPercent() const;
    calc::Diet diet() const;
    // The energy model, with the need corrected from the diary when it is.
    calc::EnergyModel model() const;
    // The energy model of the formula alone, without the diary's correction.
    calc::EnergyModel formula() const;
    // The need the diary measured, as a factor on the formula's at the
    // trend's weight at the end of its window; none without a measured need.
    std::optional<double> measuredNeedFactor() const;

    // The inputs of each part as the project gives them now.
    CategoryInputs categoryInputs() const;
    ProjectionInputs projectionInputs() const;
    HintsInputs hintsInputs() const;
    TrendInputs trendInputs() const;
    TrendStatsInputs trendStatsInputs() const;
    MeasuredNeedInputs measuredNeedInputs() const;
    PlanAgainstTrendInputs planAgainstTrendInputs() const;
    SpanSeriesInputs spanSeriesInputs() const;
    PlanOverSpanInputs planOverSpanInputs() const;
    IntakeOverSpanInputs intakeOverSpanInputs() const;
    FatOverSpanInputs fatOverSpanInputs() const;

    // The category sentence of the BMI as its field holds it.
    const QString& category() const;
    // The healthy range for the height it was last given for.
    double healthyLow() const;
    double healthyHigh() const;

    // The weight day by day w(0)..w(N+1), the plan's rows and the weight after
    // the diet.
    const std::vector<double>& projection() const { return projected(projectionInputs()).weights; }
    const std::vector<calc::DietPlanRow>& planRows() const {
        return projected(projectionInputs()).plan;
    }
    double weightAfterDiet() const { return projection().back(); }
    // Changes with every computation of the projection.
    int projectionRevision() const {
        projection();
        return projectionRevision_;
    }
    // The planned weight on the morning of a day, for a diet that begins on a
    // date: the start weight on its first day, after n days of the diet the
    // weight after them (w(n)), the weight after the diet after it. None
    // without a date and before the first day: the plan does not exist yet.
    std::optional<double> plannedWeight(const QDate& day) const;

    // The dynamic model left its valid range: the projection ends early.
    bool projectionStoppedEarly() const { return projected(projectionInputs()).stoppedEarly; }
    // Under the dynamic model: the intake (kcal per day) that holds the weight
    // after the diet afterwards; NaN under the simple model or when none does.
    double holdingIntake() const { return projected(projectionInputs()).holdingIntake; }
    // The hint sentences about the planned diet; empty when it is sound.
    const QStringList& hints() const;

    // The diary's trend over all its weights, and the statistics of the shown
    // span (none when the span holds no weight).
    const diary::TrendSeries& trend() const;
    diary::DiarySpan shownSpan() const;
    const std::optional<diary::TrendStats>& trendStats() const;
    // The need the diary measured over its last four weeks with weighings and
    // calories; the same whatever span is shown.
    const diary::NeedEstimate& measuredNeed() const;
    // The trend of the span's last weighing against the plan; none without a
    // date, without a weighing in the span or before the diet's first day.
    const std::optional<PlanAgainstTrend>& planAgainstTrend() const;

    // What the diary chart draws: the shown kind of value of each day of its
    // span, the planned weight of the morning of each day of the span (NaN
    // where there is none, before the diet's first day too; empty without a
    // date or a span), and the energy tab's intake over
    // the span's days. The objects stay where they are; a change of their
    // inputs gives them new contents when they are next asked for.
    const diary::SpanSeries& spanSeries() const;
    const std::vector<double>& planOverSpan() const;
    IntakeOverSpan intakeOverSpan() const;
    // The measured and the planned fat mass over the span.
    const FatOverSpan& fatOverSpan() const;

    // The texts are made anew in the language of the moment.
    void retranslate() const {
        category_.inputs.reset();
        hints_.inputs.reset();
    }

    // How often each part was computed.
    int computations(Part part) const { return counts_[std::size_t(part)]; }

private:
    // A part: the inputs it was last computed from, none before the first
    // time, and what they gave.
    template <typename Inputs, typename Value> struct Cache {
        std::optional<Inputs> inputs;
        Value value{};
    };
    // The part's value for the inputs, computed from them when they are not
    // the ones it holds.
    template <typename Inputs, typename Value, typename Compute>
    const Value& cached(Part part, Cache<Inputs, Value>& cache, const Inputs& in,
                        Compute&& compute) const {
        if (!cache.inputs || !(*cache.inputs == in)) {
            cache.inputs.reset();
            cache.value = compute(in);
            cache.inputs = in;
            ++counts_[std::size_t(part)];
        }
        return cache.value;
    }

    struct Projected {
        std::vector<double> weights;
        std::vector<calc::DietPlanRow> plan;
        // Under the dynamic model the fat mass of each weight; empty otherwise.
        std::vector<double> fats;
        bool stoppedEarly = false;
        double holdingIntake = 0;
    };
    const Projected& projected(const ProjectionInputs& in) const;
    const diary::TrendSeries& trendOf(const TrendInputs& in) const;
    DiaryInput diaryInput() const;

    const Project& project_;
    mutable std::array<int, kParts> counts_{};
    mutable int projectionRevision_ = 0;

    mutable Cache<CategoryInputs, QString> category_;
    mutable Cache<ProjectionInputs, Projected> projection_;
    mutable Cache<HintsInputs, QStringList> hints_;
    mutable Cache<TrendInputs, diary::TrendSeries> trend_;
    mutable Cache<TrendStatsInputs, std::optional<diary::TrendStats>> stats_;
    mutable Cache<SpanSeriesInputs, diary::SpanSeries> series_;
    mutable Cache<PlanOverSpanInputs, std::vector<double>> planOverSpan_;
    mutable Cache<IntakeOverSpanInputs, IntakeOverSpan> intakeOverSpan_;
    mutable Cache<MeasuredNeedInputs, diary::NeedEstimate> measuredNeed_;
    mutable Cache<PlanAgainstTrendInputs, std::optional<PlanAgainstTrend>> planAgainstTrend_;
    mutable Cache<FatOverSpanInputs, FatOverSpan> fatOverSpan_;
};

} // namespace welmora::project
