#pragma once

// What the program shows computed from the project's values: the BMI's
// category and healthy range, the projection of the diet with its plan rows
// and hints, the diary's trend and its statistics. Each part is computed when
// it is asked for after one of its inputs changed, and only then: a change of
// the diary computes no projection, a change of the age no BMI category.
// Tabs, the plan list, the printout, the chart export and the charts' read-outs
// all read the same results.
#include "calc/Energy.h"
#include "calc/Projection.h"
#include "diary/Trend.h"
#include "project/Project.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace welmora::project {

class Results {
public:
    enum class Part { Category, Projection, Hints, Trend, TrendStats };
    static constexpr int kParts = 5;

    explicit Results(const Project& project) : project_(project) {}

    // The person and the diet as the energy model and the projection take them.
    calc::Person person() const;
    calc::Diet diet() const;
    // The energy model, with the need corrected from the diary when it is.
    calc::EnergyModel model() const;
    // The need the diary measured, as a factor on the formula's at the
    // trend's weight; none without a measured need in the shown span.
    std::optional<double> measuredNeedFactor() const;

    // The category sentence of the BMI as its field holds it.
    const QString& category() const;
    // The healthy range for the height it was last given for.
    double healthyLow() const;
    double healthyHigh() const;

    // The weight day by day w(0)..w(N+1), the plan's rows and the weight after
    // the diet.
    const std::vector<double>& projection() const;
    const std::vector<calc::DietPlanRow>& planRows() const;
    double weightAfterDiet() const { return projection().back(); }
    // Changes with every computation of the projection.
    int projectionRevision() const {
        projection();
        return projectionRevision_;
    }
    // The planned weight on a day, for a diet that begins on a date: the start
    // weight before its first day, the weight at the end of that day during
    // the diet, the weight after the diet after it. None without a date.
    std::optional<double> plannedWeight(const QDate& day) const;
    // The same for each day of a span, NaN where there is none.
    std::vector<double> plannedWeights(const diary::DiarySpan& span) const;

    // The dynamic model left its valid range: the projection ends early.
    bool projectionStoppedEarly() const {
        projection();
        return stoppedEarly_;
    }
    // Under the dynamic model: the intake (kcal per day) that holds the weight
    // after the diet afterwards; NaN under the simple model or when none does.
    double holdingIntake() const;
    // The hint sentences about the planned diet; empty when it is sound.
    const QStringList& hints() const;

    // The diary's trend over all its weights, and the statistics of the shown
    // span (none when the span holds no weight).
    const diary::TrendSeries& trend() const;
    diary::DiarySpan shownSpan() const;
    const std::optional<diary::TrendStats>& trendStats() const;

    // The texts are made anew in the language of the moment.
    void retranslate() const {
        haveCategory_ = false;
        haveHints_ = false;
    }

    // How often each part was computed.
    int computations(Part part) const { return counts_[std::size_t(part)]; }

private:
    const Project& project_;
    mutable std::array<int, kParts> counts_{};
    void counted(Part part) const { ++counts_[std::size_t(part)]; }

    mutable bool haveCategory_ = false;
    mutable double categoryKey_ = 0;
    mutable QString category_;

    mutable bool haveProjection_ = false;
    mutable std::array<double, 12> projectionKey_{};
    mutable bool stoppedEarly_ = false;
    mutable double holdingIntake_ = 0;
    mutable std::vector<double> projection_;
    mutable std::vector<calc::DietPlanRow> plan_;
    mutable int projectionRevision_ = 0;

    mutable bool haveHints_ = false;
    mutable std::array<double, 3> hintsKey_{};
    mutable QStringList hints_;

    mutable bool haveTrend_ = false;
    mutable quint64 trendKey_ = 0;
    mutable diary::TrendSeries trend_;

    mutable bool haveStats_ = false;
    mutable std::array<double, 7> statsKey_{};
    mutable QDate statsStart_;
    mutable std::optional<diary::TrendStats> stats_;
};

} // namespace welmora::project
