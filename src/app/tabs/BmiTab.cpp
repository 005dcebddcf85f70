/*
 * Shows the project's height, weight and BMI together with the sentences and the chart that go
 * with them. Typing runs through edit() into a change of the document, while showProject() goes
 * the other way and writes the project's values into the fields; state_.donotch keeps the second
 * from setting off the first. The sentences and the chart wait in heldBack_ while the tab cannot
 * be seen, and showEvent() catches up. The pointer's position lives in state_, outside the tab,
 * and the chart's input is built from it and the project.
 */
#include "app/tabs/BmiTab.h"

#include "app/content/ChartDescription.h"
#include "app/content/ChartInputs.h"
#include "app/content/ProjectWords.h"
#include "app/tabs/TabWidgets.h"
#include "calc/Bmi.h"
#include "project/Rules.h"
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

// The document, its project and its results are kept as references, so they have to outlive the
// tab.
BmiTab::BmiTab(WindowState& state, TabHost& host, project::Document& document, QWidget* parent)
    : QWidget(parent), state_(state), host_(host), doc_(document), project_(document.project()),
      results_(document.results()) {
    setObjectName(QStringLiteral("TabSheet1"));
    QVBoxLayout* v = pageLayout(this);

    QWidget* top = panel(this, "Panel1");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    using project::Field;
    GrossEd = makeField(top, Field::Height, false);
    GewichtEd = makeField(top, Field::Weight, false);
    BMIEd = makeField(top, Field::Bmi, true);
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

    // Connected before the project is first shown below, so donotch has to hold these handlers
    // back already then.
    connect(GrossEd, &NumericField::changed, this, [this] { GrossEdChange(); });
    connect(GewichtEd, &NumericField::changed, this, [this] { GewichtEdChange(); });
    connect(BMIEd, &NumericField::changed, this, [this] { BMIEdChange(); });
    PaintBox1->setPaintHandler([this] { PaintBox1Paint(); });
    PaintBox1->setMouseMoveHandler([this](int x, int y) { PaintBox1MouseMove(x, y); });
    // For the keyboard: the read-out a pointer at x gives on the chart as it is.
    PaintBox1->setReadout(
        [this] {
            return chartwords::readout(
                PaintBox1->size(), charts::kBmiFrame.r,
                [in = chartInput()](charts::Canvas& c, int w, int h, int x) mutable {
                    // Here in is a copy made when the read-out is asked for, so trying out a
                    // position leaves state_.mousex as it is.
                    in.mousex = x;
                    charts::drawBmiHover(c, w, h, charts::kBmiFrame.r, in);
                });
        },
        [this] { return state_.mousex; });
    texts_.add(PaintBox1, QT_TR_NOOP("BMI-Diagramm"), PaintBox1);
    texts_.apply();
    showProject(~0u);
    built_ = true;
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
                // All parts are held, so showEvent() later runs showProject() in full, in the new
                // language.
                if (heldBack_.hold(this, ~0u))
                    return;
                showRange();
                CalcErg();
                PaintBox1->setSummary(chartwords::bmiSummary(project_));
                PaintBox1->invalidate();
                PaintBox1Paint();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

QString BmiTab::rangeText() const {
    return projectwords::healthyRange(results_);
}

void BmiTab::showRange() {
    GewSollEd->setText(rangeText());
}

// Acts on changes to the person or the derived values and ignores others. The fields are written
// even while the tab is hidden; only what follows them is held back.
void BmiTab::showProject(project::Parts parts) {
    using namespace project;
    if (!(parts & (PersonPart | DerivedPart)))
        return;
    {
        // The project's own writes run no handler.
        const FlagSet writing(state_.donotch);
        const QObject* source = doc_.editSource();
        showValue(GrossEd, project_.person().height, source);
        showValue(GewichtEd, project_.person().weight, source);
        showValue(BMIEd, project_.derived().bmi, source);
    }
    // What is computed from the values waits until the tab can be seen.
    if (heldBack_.hold(this, parts))
        return;
    showRange();
    CalcErg();
    PaintBox1->setSummary(chartwords::bmiSummary(project_));
    // Drawn by its next paint, when it is on the screen.
    PaintBox1->invalidate();
}

void BmiTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Nothing held means nothing to catch up on. Otherwise showProject() writes the fields once
    // more and then goes on to the sentences and the chart.
    if (const project::Parts held = heldBack_.take())
        showProject(held);
}

QList<QWidget*> BmiTab::tabOrder() const {
    return {GrossEd, GewichtEd, BMIEd, PaintBox1};
}

// The three fields differ only in the step's name and the rule, a plain function that gets the
// project's values and the typed number.
void BmiTab::edit(NumericField* field, const char* step,
                  void (*rule)(project::Values&, double)) {
    // A handler entered while another writes changes nothing.
    if (state_.donotch)
        return;
    const double typed = field->value();
    if (!doc_.change(field, project::Document::Merge::Typing, valueStep(step),
                     [&](project::Values& v) { rule(v, typed); }))
        // Text that gives no change (say "1,8" for 1,80) still shows the
        // chart as it is.
        PaintBox1->invalidate();
}

void BmiTab::GrossEdChange() {
    // The macro only marks the name for translation and passes it on as written; the literal has
    // to stay inside it for the translation tools to find it.
    edit(GrossEd, QT_TRANSLATE_NOOP("StepName", "Größe"), &project::rules::height);
}

void BmiTab::GewichtEdChange() {
    edit(GewichtEd, QT_TRANSLATE_NOOP("StepName", "Gewicht"), &project::rules::weight);
}

void BmiTab::BMIEdChange() {
    edit(BMIEd, QT_TRANSLATE_NOOP("StepName", "BMI"), &project::rules::bmi);
}

void BmiTab::CalcErg() {
    ergebed->setText(results_.category());
}

// Made afresh on every call, so the tab keeps no chart input that a change of the project could
// leave out of date.
charts::BmiChartInput BmiTab::chartInput() const {
    return chartinputs::bmi(project_, state_.mousex);
}

void BmiTab::PaintBox1Paint() {
    if (!built_)
        return;
    const charts::BmiChartInput in = chartInput();
    const charts::ChartFrameStyle& s = charts::kBmiFrame;
    // The layer comes with a key made from its input and frame, the hover part without one. Both
    // functions hold in by reference, so draw() has to run them before this method returns.
    PaintBox1->draw(
        charts::bmiLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawBmiLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawBmiHover(c, w, h, s.r, in); });
}

void BmiTab::PaintBox1MouseMove(int x, int y) {
    // The position is stored first because PaintBox1Paint() reads it back through chartInput().
    // Only x goes into the chart's input; y is just kept in state_.
    state_.mousex = x;
    state_.mousey = y;
    PaintBox1Paint();
}

void BmiTab::DrawKurve1(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                        int l3, bool mouse) {
    charts::drawBmiChart(canvas, width, height, r, l1, l2, l3, mouse, chartInput());
}

// Uses the same frame as the tab's own paint, on the canvas and at the size the caller gives. The
// input still carries the last pointer position; mouse is passed as false.
void BmiTab::drawChart(charts::Canvas& canvas, int width, int height) {
    const charts::ChartFrameStyle& s = charts::kBmiFrame;
    DrawKurve1(canvas, width, height, s.r, s.l1, s.l2, s.l3, false);
}

} // namespace welmora
