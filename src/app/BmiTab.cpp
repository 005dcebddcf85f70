/*
 * Keeps height, weight and BMI in step with one another and shows the sentences and the chart that
 * follow from them. A change of one field runs its handler inside runHandler(), which computes the
 * dependent field, the texts that hang on it and, at the end, the chart. The flag donotch lives in
 * the WindowState shared with the energy tab, so writes made by a running handler do not start a
 * second one. A new weight goes out through weightChanged() and comes in from the energy tab
 * through showWeight().
 */
#include "app/BmiTab.h"

#include "app/TabWidgets.h"
#include "calc/Bmi.h"
#include "calc/StartValues.h"
#include "charts/BmiChart.h"
#include "charts/ChartLayout.h"
#include "text/Format.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

namespace welmora {

using namespace tabs;

BmiTab::BmiTab(WindowState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("TabSheet1"));
    QVBoxLayout* v = pageLayout(this);

    QWidget* top = panel(this, "Panel1");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    GrossEd = makeField(top, "GrossEd", NumericField::Type::Float, 0.5, 3, 0.01,
                        calc::start::kHeight, false);
    GewichtEd = makeField(top, "GewichtEd", NumericField::Type::Float, 4, 1000, 1,
                          calc::start::kWeight, false);
    BMIEd = makeField(top, "BMIEd", NumericField::Type::Float, 0, 10000, 1, 0, true);
    auto* row = new QHBoxLayout;
    row->addWidget(texts_.add(label(top, GrossEd), QT_TR_NOOP("Größe in m (z.B. 1,80 m):")));
    row->addWidget(GrossEd);
    row->addSpacing(12);
    row->addWidget(texts_.add(label(top, GewichtEd), QT_TR_NOOP("Gewicht in Kg:")));
    row->addWidget(GewichtEd);
    row->addSpacing(12);
    row->addWidget(texts_.add(label(top, BMIEd), QT_TR_NOOP("Aktueller BMI:")));
    row->addWidget(BMIEd);
    row->addStretch(1);
    grid->addLayout(row, 0, 0);
    QFont bold = font();
    bold.setBold(true);
    GewSollEd = new QLabel(top);
    GewSollEd->setObjectName(QStringLiteral("GewSollEd"));
    GewSollEd->setFont(bold);
    ergebed = new QLabel(top);
    ergebed->setObjectName(QStringLiteral("ergebed"));
    ergebed->setFont(bold);
    grid->addWidget(GewSollEd, 1, 0);
    grid->addWidget(ergebed, 2, 0);
    v->addWidget(top);

    PaintBox1 = new PaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setDesignSize(charts::kBmiDesignSize);
    v->addWidget(PaintBox1, 1);

    // Connected after the fields have their start values, so that building the tab runs no
    // handler.
    connect(GrossEd, &NumericField::changed, this, [this] { GrossEdChange(); });
    connect(GewichtEd, &NumericField::changed, this, [this] { GewichtEdChange(); });
    connect(BMIEd, &NumericField::changed, this, [this] { BMIEdChange(); });
    PaintBox1->setPaintHandler([this] { PaintBox1Paint(); });
    PaintBox1->setMouseMoveHandler([this](int x, int y) { PaintBox1MouseMove(x, y); });
    texts_.apply();
}

void BmiTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts_.apply();
        // The sentences and the chart's texts anew, with the language's
        // numbers, once the fields (which hear of the change after their tab)
        // show theirs in the new locale.
        QMetaObject::invokeMethod(
            this,
            [this] {
                showRange();
                CalcErg();
                // The inputs and the frame style handed to the layer key do not carry the
                // language, so the drawn layer is dropped explicitly before the repaint.
                PaintBox1->invalidate();
                PaintBox1Paint();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

void BmiTab::showRange() {
    const double h = GrossEd->value();
    GewSollEd->setText(
        tr("Ihr Gewicht sollte zwischen %1 Kg und %2 Kg liegen.")
            .arg(fmt::fixed(calc::healthyLow(h), 2), fmt::fixed(calc::healthyHigh(h), 2)));
}

double BmiTab::height() const {
    return GrossEd->value();
}

double BmiTab::weight() const {
    return GewichtEd->value();
}

void BmiTab::readValues(project::Values& values) const {
    values.person.height = GrossEd->value();
    values.person.weight = GewichtEd->value();
}

// With donotch clear, each write runs its handler at once, so a mixed pair shows in between: going
// from 1.80 m and 80 kg to 1.60 m and 60 kg, the BMI passes 80 / 2.56 = 31.25 before it settles at
// 60 / 2.56 = 23.44.
void BmiTab::showValues(const project::Values& values) {
    GrossEd->setValue(values.person.height);
    GewichtEd->setValue(values.person.weight);
}

void BmiTab::showWeight(double weight) {
    GewichtEd->setValue(weight);
}

QStringList BmiTab::reportLines() const {
    return {tr("Größe: %1 m    Gewicht: %2 Kg    BMI: %3")
                .arg(GrossEd->text(), GewichtEd->text(), BMIEd->text()),
            ergebed->text(), GewSollEd->text()};
}

// Each handler runs its work under donotch; an arithmetic failure (the height
// reading 0 while it is retyped gives a result that is not finite) skips the
// rest of its updates. The chart is repainted and the flag cleared on every way
// out.
void BmiTab::runHandler(const std::function<void()>& work) {
    if (state_.donotch)
        return;
    state_.donotch = true;
    const auto done = qScopeGuard([this] {
        // A return inside work leaves that lambda alone, so the guard's paint still comes. It runs
        // before the flag is cleared and so counts as part of the handler.
        PaintBox1Paint();
        state_.donotch = false;
    });
    work();
}

void BmiTab::GrossEdChange() {
    runHandler([this] {
        const double h = GrossEd->value();
        const double bmiValue = calc::bmi(GewichtEd->value(), h);
        if (!std::isfinite(bmiValue))
            return;
        // Written before CalcErg(), which reads the BMI back from the field. 81 kg at 1.80 m give
        // 81 / 3.24 = 25.
        BMIEd->setValue(bmiValue);
        showRange();
        CalcErg();
    });
}

void BmiTab::GewichtEdChange() {
    runHandler([this] {
        // Sent before the check below, so the energy tab gets the weight even while the height
        // yields no BMI.
        emit weightChanged(GewichtEd->value());
        const double bmiValue = calc::bmi(GewichtEd->value(), GrossEd->value());
        if (!std::isfinite(bmiValue))
            return;
        BMIEd->setValue(bmiValue);
        CalcErg();
    });
}

void BmiTab::BMIEdChange() {
    runHandler([this] {
        // The inverse direction: the height stays and the weight gives way. A BMI of 25 at 1.80 m
        // gives 25 * 3.24 = 81 kg.
        const double weight = calc::weightForBmi(BMIEd->value(), GrossEd->value());
        if (!std::isfinite(weight))
            return;
        GewichtEd->setValue(weight);
        CalcErg();
    });
}

void BmiTab::CalcErg() {
    ergebed->setText(calc::bmiCategoryText(BMIEd->value()));
}

charts::BmiChartInput BmiTab::chartInput() const {
    return {GewichtEd->value(), GrossEd->value(), BMIEd->value(), state_.mousex};
}

void BmiTab::PaintBox1Paint() {
    const charts::BmiChartInput in = chartInput();
    const charts::ChartFrameStyle& s = charts::kBmiFrame;
    // The painters refer to the locals in and s, so draw() has to be done with them when it
    // returns.
    PaintBox1->draw(
        charts::bmiLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawBmiLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawBmiHover(c, w, h, s.r, in); });
}

void BmiTab::PaintBox1MouseMove(int x, int y) {
    // The mouse position is shared with the other tabs' charts; it belongs to whichever chart the
    // mouse moved over last.
    state_.mousex = x;
    state_.mousey = y;
    PaintBox1Paint();
}

void BmiTab::DrawKurve1(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                        int l3, bool mouse) {
    // Draws the current inputs with the caller's canvas, size and frame measures instead of
    // PaintBox1 and kBmiFrame.
    charts::drawBmiChart(canvas, width, height, r, l1, l2, l3, mouse, chartInput());
}

} // namespace welmora
