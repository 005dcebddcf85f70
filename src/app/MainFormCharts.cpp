// The three chart surfaces: each paint draws its chart into an off-screen image
// of the surface's size and hands it to the surface; a mouse move stores the
// pointer and redraws.
#include "app/MainForm.h"

#include "widgets/DatePicker.h"
#include "app/DietPlanModel.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"
#include "charts/BmiChart.h"
#include "charts/DiaryChart.h"
#include "charts/PainterCanvas.h"
#include "charts/ProjectionChart.h"

#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

namespace welmora {
namespace {

// Draws nothing: used when a surface has no area, so that a drawing's side
// effects (the diet plan) still happen.
class NullCanvas : public charts::Canvas {
public:
    void setBrushColor(const QColor&) override {}
    void setBrushStyle(charts::BrushStyle) override {}
    void setPenColor(const QColor&) override {}
    void setTransparentText(bool) override {}
    void rectangle(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, const QString&) override {}
    int textWidth(const QString&) override { return 0; }
    int textHeight(const QString&) override { return 0; }
};

template <typename Draw> void paintSurface(PaintBox* box, Draw draw) {
    const QSize size = box->size();
    if (size.isEmpty()) {
        NullCanvas canvas;
        draw(canvas, size.width(), size.height());
        box->showImage(QImage());
        return;
    }
    // The buffer of the last drawing is reused while the size stays; a fresh
    // image on every mouse move would cost more than the drawing itself.
    QImage image = box->takeImage();
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        charts::PainterCanvas canvas(painter);
        draw(canvas, size.width(), size.height());
    }
    box->showImage(std::move(image));
}

} // namespace

void TMainForm::PaintBox1Paint() {
    paintSurface(PaintBox1, [this](charts::Canvas& c, int w, int h) {
        DrawKurve1(c, w, h, 30, 5, 4, 2, true);
    });
}

void TMainForm::PaintBox2Paint() {
    paintSurface(PaintBox2, [this](charts::Canvas& c, int w, int h) {
        DrawKurve2(c, w, h, 30, 5, 4, 2, true);
    });
}

void TMainForm::PaintBox3Paint() {
    paintSurface(PaintBox3, [this](charts::Canvas& c, int w, int h) {
        DrawKurve3(c, w, h, 40, 5, 4, 2, true);
    });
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
    const charts::BmiChartInput in{GewichtEd->value(), GrossEd->value(), BMIEd->value(), mousex};
    charts::drawBmiChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

void TMainForm::DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    const charts::ProjectionChartInput in{calc::EnergyModel::of(person()), diet(), mousex};
    charts::ProjectionChartResult result =
        charts::drawProjectionChart(canvas, width, height, r, l1, l2, l3, mouse, in);
    planModel_->setRows(std::move(result.plan));
    // A paint the window system asked for (a dialog moved over the window, an
    // expose) must not replace a target the user has typed and whose delay
    // is still running; every other drawing writes the projected weight.
    if (PaintBox2->inPaintEvent() && Timer1->isActive())
        return;
    // The projection's own write must not start the solver's delay.
    donotch = true;
    GewichtZielEd->setValue(result.finalWeight);
    donotch = false;
    // What the field shows now is the projection's, not a target asked about.
    askedTarget_ = std::numeric_limits<double>::quiet_NaN();
}

void TMainForm::DrawKurve3(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                           int l3, bool mouse) {
    const charts::DiaryChartInput in{
        DateTimePicker2->date(), AnzTag2Ed->value(), ShowKaloCheck->isChecked(),      &data,
        Gewicht2Ed->value(),     ZufuhrEd->value(),  calc::EnergyModel::of(person()), mousex};
    charts::drawDiaryChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

} // namespace welmora
