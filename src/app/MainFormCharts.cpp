// TEMPORARY: chart surfaces without drawing until the chart code lands.
#include "app/MainForm.h"

#include "app/DietPlanModel.h"
#include "app/NumericField.h"
#include "app/PaintBox.h"

namespace welmora {

void TMainForm::PaintBox1Paint() {}

void TMainForm::PaintBox2Paint() {
    const calc::EnergyModel model = calc::EnergyModel::of(person());
    const calc::Diet d = diet();
    const auto traj = calc::trajectory(model, d);
    planModel_->setRows(calc::dietPlan(model, d, traj));
    donotch = true;
    GewichtZielEd->setValue(traj.back());
    donotch = false;
}

void TMainForm::PaintBox3Paint() {}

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

void TMainForm::DrawKurve1(charts::Canvas&, int, int, int, int, int, int, bool) {}
void TMainForm::DrawKurve2(charts::Canvas&, int, int, int, int, int, int, bool) {}
void TMainForm::DrawKurve3(charts::Canvas&, int, int, int, int, int, int, bool) {}

} // namespace welmora
