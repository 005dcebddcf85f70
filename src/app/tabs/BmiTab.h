#pragma once
// The first tab: height, weight and BMI linked both ways, the healthy range,
// the category sentence and the BMI chart. It shows the project and turns the
// user's edits into changes of it.
#include "app/tabs/TabContext.h"
#include "widgets/TranslatedTexts.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace welmora {

namespace charts {
class Canvas;
struct BmiChartInput;
} // namespace charts

class NumericField;
class PaintBox;

class BmiTab : public QWidget, public ChartView {
    Q_OBJECT
public:
    BmiTab(WindowState& state, TabHost& host, project::Document& document,
           QWidget* parent = nullptr);

    PaintBox* chart() const override { return PaintBox1; }
    void drawChart(charts::Canvas& canvas, int width, int height) override;
    // The tab's controls in the order the Tab key visits them.
    QList<QWidget*> tabOrder() const;

public slots:
    void GrossEdChange();
    void GewichtEdChange();
    void BMIEdChange();
    void CalcErg();
    void PaintBox1Paint();
    void PaintBox1MouseMove(int x, int y);
    void DrawKurve1(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
    // Shows the project's values that changed.
    void showProject(welmora::project::Parts parts);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WindowState& state_;
    TabHost& host_;
    project::Document& doc_;
    HeldBack heldBack_;
    const project::Project& project_;
    const project::Results& results_;
    TranslatedTexts texts_{"welmora::BmiTab"};
    NumericField* GrossEd = nullptr;
    NumericField* GewichtEd = nullptr;
    NumericField* BMIEd = nullptr;
    QLabel* GewSollEd = nullptr;
    QLabel* ergebed = nullptr;
    PaintBox* PaintBox1 = nullptr;
    // Set once the constructor has shown the project: a tab being built draws
    // no chart, its first paint does.
    bool built_ = false;

    charts::BmiChartInput chartInput() const;
    // The healthy range's sentence.
    QString rangeText() const;
    void showRange();
    // An edit of one of the tab's fields as a change of the project, unless
    // a handler is already writing (donotch); the chart follows.
    void edit(NumericField* field, const char* step,
              void (*rule)(project::Values&, double));
};

} // namespace welmora
