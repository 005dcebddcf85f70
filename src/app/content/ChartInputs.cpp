#include "app/content/ChartInputs.h"

#include "project/Project.h"
#include "project/Results.h"

namespace welmora::chartinputs {

charts::BmiChartInput bmi(const project::Project& project, int pointerX) {
    return {project.person().weight, project.person().height, project.derived().bmi, pointerX};
}

charts::ProjectionChartInput projection(const project::Project& project,
                                        const project::Results& results, int pointerX) {
    return {results.projection(), results.planRows(), project.diet().fixedIntake, pointerX};
}

charts::DiaryChartInput diary(const project::Project& project, const project::Results& results,
                              int pointerX) {
    const diary::DiarySpan span = results.shownSpan();
    const project::View& view = project.view();
    const bool calories = view.showCalories;
    // Where the energy tab's intake takes its weight over the span's days.
    const project::IntakeOverSpan seed = results.intakeOverSpan();
    charts::DiaryChartInput in{span, calories, &results.spanSeries(), seed.start, seed.end,
                               pointerX};
    // The plan of a diet with a date, when it is switched on.
    if (view.showPlan && project.diet().begin.isValid() && !calories && !span.empty())
        in.plan = &results.planOverSpan();
    // The weighings the trend leaves out are marked whenever weights are shown.
    if (!calories)
        in.leftOut = &results.trend().leftOut();
    // The measured fat mass and, for a dated diet under the dynamic model,
    // the plan's, when switched on.
    if (view.showFat && !calories && !span.empty()) {
        const project::FatOverSpan& fat = results.fatOverSpan();
        in.fat = &fat.measured;
        if (!fat.planned.empty())
            in.planFat = &fat.planned;
    }
    // The trend line over the weights, when it is switched on.
    if (view.trend && !calories) {
        in.trend = &results.trend();
        in.showTrend = true;
    }
    return in;
}

} // namespace welmora::chartinputs
