// The three chart surfaces. The window computes what a chart shows (the diet
// projection with its plan, the diary's values over the span) and writes the
// results back; the chart is handed only what it draws. On the screen a chart
// is drawn in two layers: what depends only on its inputs, which the surface
// keeps while they stay the same, and the pointer's guide and read-out over
// it; a mouse move stores the pointer and redraws. DrawKurve1..3 draw the
// whole chart in one go (the printout, the saved images).
#include "app/MainForm.h"

#include "app/DietPlanModel.h"
#include "charts/BmiChart.h"
#include "charts/ChartLayout.h"
#include "charts/DiaryChart.h"
#include "charts/ProjectionChart.h"
#include "diary/SpanSeries.h"
#include "diary/Trend.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTimer>

#include <array>

namespace welmora {

charts::BmiChartInput TMainForm::bmiChartInput() const {
    return {GewichtEd->value(), GrossEd->value(), BMIEd->value(), mousex};
}

bool TMainForm::updateProjection() {
    const calc::Person p = person();
    const calc::Diet d = diet();
    // Compared on every redraw, mouse moves included: no allocation.
    const std::array<double, 9> key{double(p.female), p.age,     double(p.activityLevel),
                                    double(p.sport),  d.startWeight, d.days,
                                    double(d.fixedIntake), d.intake, d.deficit};
    if (!projection_.empty() && key == projectionKey_)
        return false;
    projectionKey_ = key;
    const calc::EnergyModel model = calc::EnergyModel::of(p);
    projection_ = calc::trajectory(model, d);
    projectionPlan_ = calc::dietPlan(model, d, projection_);
    ++projectionComputations_;
    return true;
}

charts::ProjectionChartInput TMainForm::projectionChartInput() {
    updateProjection();
    // The plan's list shows what the chart shows.
    if (planShown_ != projectionComputations_) {
        planShown_ = projectionComputations_;
        planModel_->setRows(projectionPlan_);
    }
    return {projection_, planModel_->rows(), FixedKaloCheck->isChecked(), mousex};
}

void TMainForm::showProjectedWeight() {
    // The projection's own write must not start the solver's delay.
    donotch = true;
    GewichtZielEd->setValue(projection_.back());
    donotch = false;
    // What the field shows now is the projection's, not a target asked about.
    askedTarget_ = std::numeric_limits<double>::quiet_NaN();
}

charts::DiaryChartInput TMainForm::diaryChartInput(diary::SpanSeries& series) {
    const diary::DiarySpan span =
        diary::DiarySpan::ofChart(DateTimePicker2->date(), AnzTag2Ed->value());
    const bool calories = ShowKaloCheck->isChecked();
    series =
        diary::readSpan(project_->diary(), span, calories ? diary::DayValue::Calories : diary::DayValue::Weight);
    // Where the energy tab's intake takes its weight over the span's days.
    const calc::EnergyModel model = calc::EnergyModel::of(person());
    calc::Diet seed;
    seed.fixedIntake = true;
    seed.intake = ZufuhrEd->value();
    const double seedStart = Gewicht2Ed->value();
    double seedEnd = seedStart;
    for (long long i = span.first; i <= span.last; ++i)
        seedEnd = calc::dailyStep(model, seed, seedEnd);
    charts::DiaryChartInput in{span, calories, &series, seedStart, seedEnd, mousex};
    // The trend line over the weights, when it is switched on.
    if (TrendCheck && TrendCheck->isChecked() && !calories) {
        refreshTrend();
        in.trend = &trendSeries();
        in.showTrend = true;
    }
    return in;
}

void TMainForm::PaintBox1Paint() {
    const charts::BmiChartInput in = bmiChartInput();
    const charts::ChartFrameStyle& s = charts::kBmiFrame;
    PaintBox1->draw(
        charts::bmiLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawBmiLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawBmiHover(c, w, h, s.r, in); });
}

void TMainForm::PaintBox2Paint() {
    // The handlers' redraw: the projection follows its inputs, and the weight
    // after the diet is written. The window system's paints only draw.
    projectionChartInput();
    showProjectedWeight();
    drawProjection();
}

void TMainForm::drawProjection() {
    const charts::ProjectionChartInput in = projectionChartInput();
    const charts::ChartFrameStyle& s = charts::kProjectionFrame;
    PaintBox2->draw(
        charts::projectionLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawProjectionLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawProjectionHover(c, w, h, s.r, in); });
}

void TMainForm::PaintBox3Paint() {
    diary::SpanSeries series;
    const charts::DiaryChartInput in = diaryChartInput(series);
    const charts::ChartFrameStyle& s = charts::kDiaryFrame;
    PaintBox3->draw(
        charts::diaryLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawDiaryLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawDiaryHover(c, w, h, s.r, in); });
}

void TMainForm::PaintBox1MouseMove(int x, int y) {
    mousex = x;
    mousey = y;
    PaintBox1Paint();
}

void TMainForm::PaintBox2MouseMove(int x, int y) {
    mousex = x;
    mousey = y;
    PaintBox2Paint();
}

void TMainForm::PaintBox3MouseMove(int x, int y) {
    mousex = x;
    mousey = y;
    PaintBox3Paint();
}

void TMainForm::DrawKurve1(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    charts::drawBmiChart(canvas, width, height, r, l1, l2, l3, mouse, bmiChartInput());
}

void TMainForm::DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    const charts::ProjectionChartInput in = projectionChartInput();
    charts::drawProjectionChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

void TMainForm::DrawKurve3(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    diary::SpanSeries series;
    const charts::DiaryChartInput in = diaryChartInput(series);
    charts::drawDiaryChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

} // namespace welmora
