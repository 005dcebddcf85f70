#pragma once
// The second tab: the person (sex, weight, age, activity), basal rate and the
// need range, the planned diet with its projection chart and hints, and the
// target-weight solver (the button route through "Zielgewicht" and the timer
// route from the field of the weight after the diet).
//
// The projection (trajectory, plan rows, weight after the diet) is computed
// once per change of the person or the diet and kept; paints, mouse moves,
// printing and exports only read it.
#include "app/tabs/TabContext.h"
#include "widgets/TranslatedTexts.h"
#include "calc/Energy.h"
#include "calc/Projection.h"

#include <QWidget>

#include <functional>
#include <limits>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace welmora {

namespace charts {
class Canvas;
struct ProjectionChartInput;
} // namespace charts

class DatePicker;
class NumericField;
class PaintBox;
class TWasBerechnenForm;
class TZielForm;

class EnergyTab : public QWidget, public ChartView {
    Q_OBJECT
public:
    EnergyTab(WindowState& state, TabHost& host, project::Document& document,
              QWidget* parent = nullptr);

    void setDialogs(TZielForm* ziel, TWasBerechnenForm* was);

    PaintBox* chart() const override { return PaintBox2; }
    void drawChart(charts::Canvas& canvas, int width, int height) override;
    QList<QWidget*> tabOrder() const;

public slots:
    void Gewicht2EdChange();
    void AlterEdChange();
    void MannCheckClick();
    void FrauCheckClick();
    void GrundEdChange();
    void FettCheckClick();
    void FettEdChange();
    void SportCheckClick();
    void Tat1CheckClick();
    void Tat2CheckClick();
    void Tat3CheckClick();
    void Tat4CheckClick();
    void Tat5CheckClick();
    void CalcGrund();
    double GetGrund(double gew) const;
    double GetKal(double gew) const;
    void GetGrundfs(double& f1, double& f2, double& f3) const;
    void GetKalf(double& fak) const;

    void CalcKalo();
    void ZufuhrEdChange();
    void FixedKaloCheckClick();
    void KaloDefCheckClick();
    void KalorienEdChange();
    void Kalorien2EdChange();

    void ZielBtnClick();
    void GewichtZielEdChange();
    void GewichtZielEdKeyDown(int key);
    void Timer1Timer();
    void ModellComboChange();
    void DiaetBeginnChange();
    void DiaetEndeChange();
    void BedarfBtnClick();

    void PaintBox2Paint();
    void PaintBox2MouseMove(int x, int y);
    void DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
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
    TranslatedTexts texts_{"welmora::EnergyTab"};
    TZielForm* zielForm = nullptr;
    TWasBerechnenForm* wasBerechnenForm = nullptr;

    QRadioButton* MannCheck = nullptr;
    QRadioButton* FrauCheck = nullptr;
    QPushButton* ZielBtn = nullptr;
    NumericField* Gewicht2Ed = nullptr;
    NumericField* AlterEd = nullptr;
    NumericField* GrundEd = nullptr;
    // The body fat measured, for the dynamic model's start.
    QCheckBox* FettCheck = nullptr;
    NumericField* FettEd = nullptr;
    QRadioButton* Tat1Check = nullptr;
    QRadioButton* Tat2Check = nullptr;
    QRadioButton* Tat3Check = nullptr;
    QRadioButton* Tat4Check = nullptr;
    QRadioButton* Tat5Check = nullptr;
    QCheckBox* SportCheck = nullptr;
    NumericField* KalorienEd = nullptr;
    NumericField* Kalorien2Ed = nullptr;
    QRadioButton* FixedKaloCheck = nullptr;
    NumericField* ZufuhrEd = nullptr;
    QRadioButton* KaloDefCheck = nullptr;
    NumericField* KaloDefPro = nullptr;
    NumericField* TageEd = nullptr;
    NumericField* GewichtZielEd = nullptr;
    // The hints about the planned diet, hidden when none applies.
    QLabel* HinweisLabel = nullptr;
    QLabel* HaltenLabel = nullptr;
    QComboBox* ModellCombo = nullptr;
    QPushButton* BedarfBtn = nullptr;
    QLabel* BedarfLabel = nullptr;
    void showMeasuredNeed();
    // Writes the project's values into the tab's controls (no handler runs).
    void showValues();
    QCheckBox* DiaetBeginnCheck = nullptr;
    DatePicker* DiaetBeginnPicker = nullptr;
    // With a dated diet, its end: the first day plus the days; changing one
    // changes the other.
    DatePicker* DiaetEndePicker = nullptr;
    QLabel* DiaetEndeLabel = nullptr;
    void retranslateModels();
    QString holdingText() const;
    PaintBox* PaintBox2 = nullptr;
    // Set once the constructor has shown the project: a tab being built draws
    // no chart, its first paint does.
    bool built_ = false;
    QTimer* Timer1 = nullptr;

    void wireHandlers();
    QRadioButton* levelButton(int level) const;
    // An edit of one of the tab's values as a change of the project, unless a
    // handler is writing (donotch).
    void edit(QObject* source, const char* step, const std::function<void(project::Values&)>& rule);
    void editField(NumericField* field, const char* step,
                   void (*rule)(project::Values&, double));

    charts::ProjectionChartInput projectionChartInput() const;
    // Writes the weight after the diet into GewichtZielEd, unless a target
    // is being typed or asked about there.
    void showProjectedWeight();
    // Draws the projection chart from the kept projection; writes no control.
    void drawProjection();
    void showHints();

    // The solver's three searches for a target weight, with their changes
    // and messages. fixedIntake: the change also switches to a fixed intake.
    bool dynamicModel() const;
    // The end of a dated diet (its first day plus its days); none undated.
    QDate dietEnd() const;
    void keepSearch(double target);
    void periodSearch(double target);
    void durationSearch(double target);
    // The timer route's question is open, and the target it was asked for.
    bool askingTarget_ = false;
    double askedTarget_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace welmora
