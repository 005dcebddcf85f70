#pragma once
// The first tab: height, weight and BMI linked both ways, the healthy range,
// the category sentence and the BMI chart.
#include "app/TabContext.h"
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

class BmiTab : public QWidget {
    Q_OBJECT
public:
    BmiTab(WindowState& state, QWidget* parent = nullptr);

    double height() const;
    double weight() const;
    // The person's height and weight as the tab shows them, and writing them
    // into the fields (with the fields' notifications).
    void readValues(project::Values& values) const;
    void showValues(const project::Values& values);
    // The printout's lines of this tab.
    QStringList reportLines() const;
    PaintBox* chart() const { return PaintBox1; }

public slots:
    void GrossEdChange();
    void GewichtEdChange();
    void BMIEdChange();
    void CalcErg();
    void PaintBox1Paint();
    void PaintBox1MouseMove(int x, int y);
    void DrawKurve1(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
    // Written by the energy tab's weight field.
    void showWeight(double weight);

protected:
    void changeEvent(QEvent* event) override;

signals:
    // The weight field changed by its handler's hand: the energy tab's weight follows.
    void weightChanged(double weight);

private:
    WindowState& state_;
    TranslatedTexts texts_{"welmora::BmiTab"};
    NumericField* GrossEd = nullptr;
    NumericField* GewichtEd = nullptr;
    NumericField* BMIEd = nullptr;
    QLabel* GewSollEd = nullptr;
    QLabel* ergebed = nullptr;
    PaintBox* PaintBox1 = nullptr;

    charts::BmiChartInput chartInput() const;
    // The healthy range's sentence for the height shown.
    void showRange();
    void runHandler(const std::function<void()>& work);
};

} // namespace welmora
